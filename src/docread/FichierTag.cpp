// Reading a document file: the whole file is read once into memory (its size checked first),
// then handed out line by line, each line decoded from Windows-1252.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/Echec.h"
#include "docread/GrandesPages.h"
#include "docread/Tag.h"
#include "docread/TexteInterne.h"

namespace orv {

namespace {

Echec echecSysteme(const std::error_code& code) {
    if (code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory)
        return Echec::fichierIntrouvable();
    if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted)
        return Echec::permissionRefusee();
    if (code == std::errc::filename_too_long) return Echec("Nom de fichier incorrect");
    return Echec("Erreur d'accès au fichier");
}

Echec tropVolumineux() { return Echec("Fichier trop volumineux."); }

}  // namespace

FichierTag FichierTag::ouvrir(const std::string& chemin) {
    namespace fs = std::filesystem;
    if (chemin.empty()) throw Echec::fichierIntrouvable();

    std::error_code code;
    const fs::path p(chemin);
    const fs::file_status etat = fs::status(p, code);
    if (code || !fs::exists(etat)) throw code ? echecSysteme(code) : Echec::fichierIntrouvable();
    if (fs::is_directory(etat)) throw Echec::permissionRefusee();
    // Devices, pipes and sockets are never documents, and reading them could block or never end.
    if (!fs::is_regular_file(etat)) throw Echec("Ce chemin ne désigne pas un fichier ordinaire.");

    const std::uintmax_t taille = fs::file_size(p, code);
    if (code) throw echecSysteme(code);
    if (taille > TAILLE_MAXIMALE) throw tropVolumineux();

    std::ifstream flux(p, std::ios::binary);
    if (!flux) {
        const int erreur = errno;
        throw echecSysteme(std::error_code(erreur ? erreur : EACCES, std::generic_category()));
    }

    // Read in pieces up to the limit: the file may have grown since its size was taken.
    std::string octets;
    octets.reserve(static_cast<std::size_t>(taille));
    conseillerGrandesPages(octets.data(), octets.capacity());
    constexpr std::size_t MORCEAU = 1 << 20;
    std::string morceau(MORCEAU, '\0');
    while (flux) {
        flux.read(morceau.data(), static_cast<std::streamsize>(MORCEAU));
        const auto lus = static_cast<std::size_t>(flux.gcount());
        if (lus == 0) break;
        if (octets.size() + lus > TAILLE_MAXIMALE) throw tropVolumineux();
        octets.append(morceau.data(), lus);
    }
    if (flux.bad()) throw Echec("Erreur d'accès au fichier");
    return FichierTag(std::move(octets));
}

void reserverPourLaSuite(std::string& texte, const FichierTag& fichier) {
    const std::size_t voulu = texte.size() + fichier.restant();
    if (texte.capacity() >= voulu) return;
    // Decoded text can outgrow the bytes it came from: when a later block finds the room short,
    // the room at least doubles, so that many blocks never copy the text over and over.
    texte.reserve(std::max(voulu, 2 * texte.capacity()));
    conseillerGrandesPages(texte.data(), texte.capacity());
}

FichierTag::FichierTag(std::string octets) : octets_(std::move(octets)) {}

std::string FichierTag::lireLigne() {
    std::string ligne;
    lireLigne(ligne);
    return ligne;
}

void FichierTag::lireLigne(std::string& ligne) {
    ligne.clear();
    ajouterLigne(ligne);
}

std::string_view FichierTag::ajouterLigne(std::string& texte) {
    const std::size_t taille = octets_.size();
    const std::size_t avant = texte.size();
    if (position_ >= taille) return std::string_view(texte).substr(avant);
    const char* d = octets_.data();
    const std::size_t debut = position_;
    const void* cr = std::memchr(d + debut, '\r', taille - debut);
    const std::size_t fin = cr ? std::size_t(static_cast<const char*>(cr) - d) : taille;
    position_ = fin;
    if (fin < taille) {
        ++position_;
        if (position_ < taille && d[position_] == '\n') ++position_;
    }
    // A line of ASCII bytes (the usual case) is its own UTF-8: copied as it is.
    const std::string_view octets(d + debut, fin - debut);
    if (interne::estAscii(octets))
        texte.append(octets);
    else
        interne::ajouterCp1252EnUtf8(texte, octets);
    return std::string_view(texte).substr(avant);
}

}  // namespace orv
