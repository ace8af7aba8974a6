#include "app/Parametres.h"

#include <filesystem>
#include <system_error>

namespace orv {

namespace {
std::string& cheminChoisi() {
    static std::string chemin;
    return chemin;
}
}  // namespace

Parametres& parametres() {
    static Parametres valeurs;
    return valeurs;
}

AffichageType& Parametres::affichageDe(DocumentKind kind) {
    const auto it = affichage.find(kind.extension());
    if (it != affichage.end()) return it->second;
    return affichage.emplace(std::string(kind.extension()), AffichageType{}).first->second;
}

const AffichageType& Parametres::affichageDe(DocumentKind kind) const {
    const auto it = affichage.find(kind.extension());
    if (it != affichage.end()) return it->second;
    static const AffichageType defauts;
    return defauts;
}

std::string cheminFichierParametres() {
    if (!cheminChoisi().empty()) return cheminChoisi();
    // Beside the program, named after the program's title: /opt/orvanne/orvanne -> /opt/orvanne/Orvanne.ini
    // (the viewer and the command-line tool beside it share it).
    std::error_code erreur;
    const std::filesystem::path programme = std::filesystem::read_symlink("/proc/self/exe", erreur);
    if (erreur || programme.empty()) return "Orvanne.ini";
    return (programme.parent_path() / "Orvanne.ini").string();
}

void definirCheminFichierParametres(const std::string& chemin) { cheminChoisi() = chemin; }

}  // namespace orv
