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

std::string cheminFichierParametres() {
    if (!cheminChoisi().empty()) return cheminChoisi();
    // Beside the program, named after it: /opt/orvanne/orvanne -> /opt/orvanne/orvanne.ini.
    std::error_code erreur;
    const std::filesystem::path programme = std::filesystem::read_symlink("/proc/self/exe", erreur);
    if (erreur || programme.empty()) return "Orvanne.ini";
    return (programme.parent_path() / programme.stem()).string() + ".ini";
}

void definirCheminFichierParametres(const std::string& chemin) { cheminChoisi() = chemin; }

}  // namespace orv
