#pragma once
// Helpers shared by the readers' sources: characters of a UTF-8 text and case folding.
// A character is a lead byte with the continuation bytes that follow it, so that a cut made
// at a character boundary never splits a multi-byte sequence.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace orv::interne {

// Lower case of the letters that `majuscules` raises, for comparisons that ignore case.
std::string minusculesPourComparer(std::string_view texte);
// motif is not empty and occurs in texte, the letter case of both ignored (as when both are
// folded by minusculesPourComparer), without copying texte.
bool contientSansCasse(std::string_view texte, std::string_view motif);

// The first occurrence of motif in texte at or after `depuis`, as std::string_view::find finds
// it, sixteen bytes at a time: the readers search many short tags in long texts.
std::size_t chercher(std::string_view texte, std::string_view motif, std::size_t depuis = 0);
// The same with the letter case of ASCII letters ignored (motif all ASCII).
std::size_t chercherSansCasseAscii(std::string_view texte, std::string_view motif, std::size_t depuis = 0);

// Calls f(ligne) for each line of a gathered block that contains motif (ASCII; letter case
// ignored when sansCasse), in order. The block's lines are joined by CR LF and none holds a
// CR, as the gathering loops write them: the block is searched whole, not line by line. An
// empty motif is in no line.
template <bool sansCasse, class F>
void pourChaqueLigneAvec(std::string_view bloc, std::string_view motif, F&& f) {
    if (motif.empty()) return;
    const char* d = bloc.data();
    std::size_t depuis = 0;  // always the start of a line
    while (depuis < bloc.size()) {
        const std::size_t p = sansCasse ? chercherSansCasseAscii(bloc, motif, depuis) : chercher(bloc, motif, depuis);
        if (p == std::string_view::npos) return;
        const void* avant = ::memrchr(d + depuis, '\r', p - depuis);
        const std::size_t debut = avant ? std::size_t(static_cast<const char*>(avant) - d) + 2 : depuis;
        const void* apres = std::memchr(d + p, '\r', bloc.size() - p);
        const std::size_t fin = apres ? std::size_t(static_cast<const char*>(apres) - d) : bloc.size();
        f(bloc.substr(debut, fin - debut));
        depuis = fin + 2;
    }
}

// No byte of t is 0x80 or more.
bool estAscii(std::string_view t);

// The UTF-8 form of Windows-1252 bytes, appended to sortie.
void ajouterCp1252EnUtf8(std::string& sortie, std::string_view octets);

// The byte position of the character after the one at i (t.size() at the end).
std::size_t caractereSuivant(std::string_view t, std::size_t i);

// The byte position n characters after i, stopping at the end; `avances` receives the
// number of characters actually passed.
std::size_t avancer(std::string_view t, std::size_t i, std::size_t n, std::size_t* avances = nullptr);

// The byte position of the n-th last character of t (t.size() for n = 0), t holding more than
// n characters.
std::size_t reculer(std::string_view t, std::size_t n);

// The number of characters of t.
std::size_t nbCaracteres(std::string_view t);

}  // namespace orv::interne
