// Reading a document file: the whole file is read once into memory (its size checked first),
// then handed out line by line, each line decoded from Windows-1252.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/Avancement.h"
#include "app/Echec.h"
#include "docread/GrandesPages.h"
#include "docread/Tag.h"
#include "docread/TexteInterne.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv {

namespace {

// The system's description of a failure, followed by the path as it was given.
Echec echecSysteme(const std::error_code& code, const std::string& chemin) {
    std::string texte;
    if (code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory)
        texte = Echec::fichierIntrouvable().description();
    else if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted)
        texte = Echec::permissionRefusee().description();
    else if (code == std::errc::filename_too_long)
        texte = "Nom de fichier incorrect";
    else
        texte = "Erreur d'accès au fichier";
    return Echec(texte + " : " + chemin);
}

Echec tropVolumineux(const std::string& chemin) { return Echec("Fichier trop volumineux : " + chemin); }

// A carriage return in d[debut, fin) that no line feed follows (d holds `taille` bytes): a line
// ended by a lone CR, which the gathered text writes as CR LF.
bool retourSeul(const char* d, std::size_t debut, std::size_t fin, std::size_t taille) {
    std::size_t i = debut;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; i + 16 <= fin && i + 17 <= taille; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 1));
        if (_mm_movemask_epi8(_mm_andnot_si128(_mm_cmpeq_epi8(b, lf), _mm_cmpeq_epi8(a, cr))) != 0) return true;
    }
#endif
    for (; i < fin; ++i)
        if (d[i] == '\r' && (i + 1 >= taille || d[i + 1] != '\n')) return true;
    return false;
}

}  // namespace

FichierTag FichierTag::ouvrir(const std::string& chemin) {
    namespace fs = std::filesystem;
    // Every failure names the file as it was given.
    if (chemin.empty()) throw Echec::fichierIntrouvable();

    std::error_code code;
    const fs::path p(chemin);
    const fs::file_status etat = fs::status(p, code);
    if (code || !fs::exists(etat))
        throw echecSysteme(code ? code : std::make_error_code(std::errc::no_such_file_or_directory), chemin);
    if (fs::is_directory(etat)) throw echecSysteme(std::make_error_code(std::errc::permission_denied), chemin);
    // Devices, pipes and sockets are never documents, and reading them could block or never end.
    if (!fs::is_regular_file(etat)) throw Echec("Ce chemin ne désigne pas un fichier ordinaire : " + chemin);

    const std::uintmax_t taille = fs::file_size(p, code);
    if (code) throw echecSysteme(code, chemin);
    if (taille > TAILLE_MAXIMALE) throw tropVolumineux(chemin);

    std::ifstream flux(p, std::ios::binary);
    if (!flux) {
        const int erreur = errno;
        throw echecSysteme(std::error_code(erreur ? erreur : EACCES, std::generic_category()), chemin);
    }

    // Read in pieces up to the limit: the file may have grown since its size was taken.
    std::string octets;
    octets.reserve(static_cast<std::size_t>(taille));
    conseillerGrandesPages(octets.data(), octets.capacity());
    constexpr std::size_t MORCEAU = 1 << 20;
    std::string morceau(MORCEAU, '\0');
    // Taking the bytes is the first part of an opening, the elements read in runs the rest.
    etapeAvancement(0, ETAPE_FICHIER_LU);
    while (flux) {
        pointDeControle(octets.size(), static_cast<std::uint64_t>(taille));
        flux.read(morceau.data(), static_cast<std::streamsize>(MORCEAU));
        const auto lus = static_cast<std::size_t>(flux.gcount());
        if (lus == 0) break;
        if (octets.size() + lus > TAILLE_MAXIMALE) throw tropVolumineux(chemin);
        octets.append(morceau.data(), lus);
    }
    if (flux.bad()) throw Echec("Erreur d'accès au fichier : " + chemin);
    etapeAvancement(ETAPE_FICHIER_LU, ETAPE_ELEMENTS_LUS);
    return FichierTag(std::move(octets));
}

void finDeFichierAtteinte() { throw Echec("Tentative de lecture au-delà de la fin du fichier"); }

void reserverPourLaSuite(std::string& texte, const FichierTag& fichier) {
    const std::size_t voulu = texte.size() + fichier.restant();
    if (texte.capacity() >= voulu) return;
    // Decoded text can outgrow the bytes it came from: when a later block finds the room short,
    // the room at least doubles, so that many blocks never copy the text over and over.
    texte.reserve(std::max(voulu, 2 * texte.capacity()));
    conseillerGrandesPages(texte.data(), texte.capacity());
}

FichierTag::FichierTag(std::string octets) : octets_(std::move(octets)) {
    // Decided once for the whole file: a file without any carriage return ends its lines at
    // line feeds (as written on Unix); otherwise a line feed alone stays inside its line.
    if (!octets_.empty() && std::memchr(octets_.data(), '\r', octets_.size()) == nullptr) finLigne_ = '\n';
}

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
    const void* cr = std::memchr(d + debut, finLigne_, taille - debut);
    const std::size_t fin = cr ? std::size_t(static_cast<const char*>(cr) - d) : taille;
    position_ = fin;
    if (fin < taille) {
        ++position_;
        if (finLigne_ == '\r' && position_ < taille && d[position_] == '\n') ++position_;
    }
    // A line of ASCII bytes (the usual case) is its own UTF-8: copied as it is.
    const std::string_view octets(d + debut, fin - debut);
    if (interne::estAscii(octets))
        texte.append(octets);
    else
        interne::ajouterCp1252EnUtf8(texte, octets);
    return std::string_view(texte).substr(avant);
}

std::string_view FichierTag::ajouterLignesJusquA(std::string& texte, std::initializer_list<std::string_view> fins,
                                                 bool exactement) {
    const std::size_t taille = octets_.size();
    if (position_ >= taille) return std::string_view(texte).substr(texte.size());
    const char* d = octets_.data();
    const std::size_t debut = position_;

    // One line at a time for ends that could meet a line break or that decoding changes.
    const auto ligneParLigne = [&]() {
        std::string_view ligne;
        while (!finAtteinte()) {
            texte += SAUT_LIGNE;
            ligne = ajouterLigne(texte);
            bool finBloc = false;
            for (std::string_view f : fins)
                finBloc = finBloc || (exactement ? ligne == f : interne::chercher(ligne, f) != std::string_view::npos);
            if (finBloc) break;
        }
        return ligne;
    };
    for (std::string_view f : fins)
        if (f.empty() || !interne::estAscii(f) || f.find_first_of("\r\n") != std::string_view::npos)
            return ligneParLigne();

    // The end of the block's last line: the earliest line that ends it.
    const std::string_view reste(d + debut, taille - debut);
    const char finLigne = finLigne_;
    const bool unix = finLigne == '\n';
    // Where the line ends when fin f at q ends the block; npos when it does not.
    const auto finDeLigne = [&](std::size_t q, std::string_view f) {
        if (!exactement) {
            const void* cr = std::memchr(reste.data() + q, finLigne, reste.size() - q);
            return cr ? std::size_t(static_cast<const char*>(cr) - reste.data()) : reste.size();
        }
        // A whole line: after a line break (CR LF or a lone CR; LF in a file without CR) and
        // before the next one.
        const bool debutLigne = q == 0 || reste[q - 1] == finLigne ||
                                (!unix && q >= 2 && reste[q - 1] == '\n' && reste[q - 2] == '\r');
        const std::size_t apres = q + f.size();
        return debutLigne && (apres == reste.size() || reste[apres] == finLigne) ? apres : std::string_view::npos;
    };
    std::size_t fin = std::string_view::npos;
    // Each end is searched in windows that double in size, every end in each window, so that
    // the search never runs far beyond the block it ends (an end missing from the file costs no
    // more than one look).
    for (std::size_t debutFenetre = 0, fenetre = 256; fin == std::string_view::npos; fenetre *= 2) {
        const std::size_t limite = std::min(reste.size(), debutFenetre + fenetre);
        const std::string_view vue = reste.substr(0, limite);
        for (std::string_view f : fins) {
            // An end may straddle the windows' border.
            const std::size_t depuis = debutFenetre >= f.size() ? debutFenetre - (f.size() - 1) : 0;
            for (std::size_t q = interne::chercher(vue, f, depuis); q != std::string_view::npos && q < fin;
                 q = interne::chercher(vue, f, q + 1)) {
                const std::size_t e = finDeLigne(q, f);
                if (e != std::string_view::npos) {
                    fin = e;
                    break;
                }
            }
        }
        if (fin == std::string_view::npos && limite == reste.size()) fin = reste.size();
        debutFenetre = limite;
    }
    std::size_t suite;  // where the next line starts
    if (fin < reste.size()) {
        suite = fin + 1;
        if (!unix && suite < reste.size() && reste[suite] == '\n') ++suite;
    } else {
        // The file's final line break makes no empty line.
        suite = reste.size();
        if (unix) {
            if (fin >= 1 && reste[fin - 1] == '\n') fin -= 1;
        } else if (fin >= 2 && reste[fin - 2] == '\r' && reste[fin - 1] == '\n') {
            fin -= 2;
        } else if (fin >= 1 && reste[fin - 1] == '\r') {
            fin -= 1;
        }
    }
    if (!unix && retourSeul(d, debut, debut + fin, taille)) return ligneParLigne();

    texte += SAUT_LIGNE;
    const std::size_t avant = texte.size();
    if (unix) {
        // The lines are joined with CR LF in the gathered text, whatever ended them in the file.
        std::string_view lignes = reste.substr(0, fin);
        for (;;) {
            const std::size_t lf = lignes.find('\n');
            interne::ajouterCp1252EnUtf8(texte, lignes.substr(0, lf));
            if (lf == std::string_view::npos) break;
            texte += SAUT_LIGNE;
            lignes.remove_prefix(lf + 1);
        }
    } else {
        interne::ajouterCp1252EnUtf8(texte, reste.substr(0, fin));
    }
    position_ = debut + suite;
    // The last line starts after the last line break appended.
    const void* cr = ::memrchr(texte.data() + avant, '\r', texte.size() - avant);
    const std::size_t derniere = cr ? std::size_t(static_cast<const char*>(cr) - texte.data()) + 2 : avant;
    return std::string_view(texte).substr(derniere);
}

}  // namespace orv
