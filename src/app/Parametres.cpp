/*
 * Holds this run's preferences in one static object and works out where the settings file lives. A
 * path set by definirCheminFichierParametres wins over everything else. Otherwise the program's
 * folder is read from /proc/self/exe and tested for write access, and cheminFichierParametresPour
 * chooses between that folder and the user's configuration folder, taken from $XDG_CONFIG_HOME or
 * $HOME. Display values of a kind are looked up by the kind's extension.
 */
#include "app/Parametres.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace orv {

namespace {
// The path chosen by definirCheminFichierParametres; an empty value means none was chosen, so
// choosing an empty path is the same as choosing none.
std::string& cheminChoisi() {
    static std::string chemin;
    return chemin;
}

// The value of an environment variable, empty when it is not set.
std::string variable(const char* nom) {
    const char* valeur = std::getenv(nom);
    return valeur ? std::string(valeur) : std::string();
}

// The user's home folder: $HOME, or the one the user database gives.
std::string dossierPersonnel() {
    std::string home = variable("HOME");
    if (!home.empty()) return home;
    // Used only when $HOME is unset or empty; an unknown user or one without a home folder gives
    // an empty result.
    if (const passwd* entree = getpwuid(getuid()); entree && entree->pw_dir) return entree->pw_dir;
    return {};
}
}  // namespace

Parametres& parametres() {
    static Parametres valeurs;
    return valeurs;
}

AffichageType& Parametres::affichageDe(DocumentKind kind) {
    const auto it = affichage.find(kind.extension());
    if (it != affichage.end()) return it->second;
    // The first call for a kind inserts its default values, so later changes through the returned
    // reference persist. References into a std::map stay valid when other kinds are inserted.
    return affichage.emplace(std::string(kind.extension()), AffichageType{}).first->second;
}

const AffichageType& Parametres::affichageDe(DocumentKind kind) const {
    const auto it = affichage.find(kind.extension());
    if (it != affichage.end()) return it->second;
    // Never inserts: every kind without an entry shares this one default-built value.
    static const AffichageType defauts;
    return defauts;
}

std::string dossierProgramme() {
    std::error_code erreur;
    // A failed read leaves `erreur` set, so the function returns empty rather than throwing.
    const std::filesystem::path programme = std::filesystem::read_symlink("/proc/self/exe", erreur);
    if (erreur || programme.empty()) return {};
    return programme.parent_path().string();
}

std::string cheminFichierParametresPour(const std::string& programme, bool programmeInscriptible,
                                        const std::string& xdgConfigHome, const std::string& home) {
    // With no program folder the bare file name is returned, which the system resolves against the
    // working folder.
    if (programme.empty()) return NOM_FICHIER_PARAMETRES;
    if (programmeInscriptible) return (std::filesystem::path(programme) / NOM_FICHIER_PARAMETRES).string();
    // A relative $XDG_CONFIG_HOME is not to be used: the default then applies.
    std::filesystem::path configuration;
    // Example: a folder "/opt/o/bin" that cannot be written, no $XDG_CONFIG_HOME and a home of
    // "/home/u" give "/home/u/.config/orvanne/Orvanne.ini". With neither variable usable, the
    // program folder is returned even though it cannot be written.
    if (!xdgConfigHome.empty() && std::filesystem::path(xdgConfigHome).is_absolute())
        configuration = xdgConfigHome;
    else if (!home.empty())
        configuration = std::filesystem::path(home) / ".config";
    else
        return (std::filesystem::path(programme) / NOM_FICHIER_PARAMETRES).string();
    return (configuration / "orvanne" / NOM_FICHIER_PARAMETRES).string();
}

std::string cheminFichierParametres() {
    if (!cheminChoisi().empty()) return cheminChoisi();
    const std::string programme = dossierProgramme();
    // An empty folder counts as not writable, and cheminFichierParametresPour then returns the
    // bare name.
    const bool inscriptible = !programme.empty() && access(programme.c_str(), W_OK) == 0;
    return cheminFichierParametresPour(programme, inscriptible, variable("XDG_CONFIG_HOME"), dossierPersonnel());
}

std::string cheminFichierParametresProgramme() {
    const std::string programme = dossierProgramme();
    if (programme.empty()) return NOM_FICHIER_PARAMETRES;
    return (std::filesystem::path(programme) / NOM_FICHIER_PARAMETRES).string();
}

void definirCheminFichierParametres(const std::string& chemin) { cheminChoisi() = chemin; }

bool cheminFichierParametresChoisi() { return !cheminChoisi().empty(); }

}  // namespace orv
