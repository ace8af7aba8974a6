#pragma once
// Functional tree files made on demand, for the tests and the benchmarks: the bytes of valid
// .abf files (Windows-1252), with CR LF line breaks and every tag on its own line, as the suite
// writes them.

#include <cstdint>
#include <string>
#include <vector>

namespace orv::test {

namespace detail {

inline void ajouterLigne(std::string& s, const std::string& ligne) {
    s += ligne;
    s += "\r\n";
}

inline void ajouterEnTete(std::string& s, const std::string& libelle) {
    ajouterLigne(s, "<ABF VERSION=2>");
    ajouterLigne(s, "<TITLE>");
    ajouterLigne(s, "<LBF>");
    ajouterLigne(s, libelle);
    ajouterLigne(s, "<!LBF>");
    ajouterLigne(s, "<REF>");
    ajouterLigne(s, "GEN-01");
    ajouterLigne(s, "<!REF>");
    ajouterLigne(s, "<REV>");
    ajouterLigne(s, "A");
    ajouterLigne(s, "<!REV>");
    ajouterLigne(s, "<!TITLE>");
    ajouterLigne(s, "<PARAM>");
    ajouterLigne(s, "<HAUMIS=3>");
    ajouterLigne(s, "<LARMIS=150>");
    ajouterLigne(s, "<COPIE=Faux>");
    ajouterLigne(s, "<!PARAM>");
    ajouterLigne(s, "<BODY>");
}

inline void ajouterPied(std::string& s) {
    ajouterLigne(s, "<!BODY>");
    ajouterLigne(s, "<!ABF>");
}

// One mission; `i` (0-based, in file order) chooses its colours, comment and references.
inline void ajouterMission(std::string& s, std::int32_t i, const std::string& numero, std::int32_t niveau) {
    static const char* const contours[] = {"0", "255", "32768", "8388608"};
    static const char* const fonds[] = {"16777215", "12648447", "14737632", "13434828"};
    ajouterLigne(s, "<ID NUM=" + numero + " COL=" + std::to_string(niveau) + " COLC=" + contours[i % 4] +
                        " COLF=" + fonds[i % 4] + ">");
    ajouterLigne(s, "<LIB>");
    ajouterLigne(s, "Mission " + numero);
    ajouterLigne(s, "<!LIB>");
    if (i % 7 == 3) {
        ajouterLigne(s, "<COM>");
        ajouterLigne(s, "Commentaire de la mission " + numero);
        ajouterLigne(s, "<!COM>");
    }
    if (i % 5 == 2) {
        ajouterLigne(s, "<URL>");
        ajouterLigne(s, "<FILE=proc" + std::to_string(i) + ".lgm TYPE=LOGIGRAMME>");
        ajouterLigne(s, "<LIEN>");
        ajouterLigne(s, "PRINCIPAL");
        ajouterLigne(s, "<!LIEN>");
        ajouterLigne(s, "<REF>");
        ajouterLigne(s, "L-" + std::to_string(i));
        ajouterLigne(s, "<!REF>");
        ajouterLigne(s, "<LIB>");
        ajouterLigne(s, "Logigramme " + numero);
        ajouterLigne(s, "<!LIB>");
        ajouterLigne(s, "<!FILE>");
        ajouterLigne(s, "<FILE=http://intranet/doc" + std::to_string(i) + ".html TYPE=WEB>");
        ajouterLigne(s, "<REF>");
        ajouterLigne(s, "W-" + std::to_string(i));
        ajouterLigne(s, "<!REF>");
        ajouterLigne(s, "<LIB>");
        ajouterLigne(s, "Page " + numero);
        ajouterLigne(s, "<!LIB>");
        ajouterLigne(s, "<!FILE>");
        ajouterLigne(s, "<!URL>");
    }
    ajouterLigne(s, "<!ID>");
}

}  // namespace detail

// A balanced tree of `nbMissions` missions (at least 1) under the root "0": each mission has up
// to `largeur` children, filled level by level; levels in COL= (the root at 1).
inline std::string genererArbre(std::int32_t nbMissions, std::int32_t largeur = 10) {
    if (nbMissions < 1) nbMissions = 1;
    if (largeur < 1) largeur = 1;
    std::vector<std::string> numeros(static_cast<std::size_t>(nbMissions));
    std::vector<std::int32_t> niveaux(static_cast<std::size_t>(nbMissions));
    numeros[0] = "0";
    niveaux[0] = 1;
    std::string s;
    s.reserve(static_cast<std::size_t>(nbMissions) * 90 + 512);
    detail::ajouterEnTete(s, "Arbre g\xE9n\xE9r\xE9 de " + std::to_string(nbMissions) + " missions");
    // Mission i (0-based) has the children i * largeur + 1 ... i * largeur + largeur.
    for (std::int32_t i = 0; i < nbMissions; ++i) {
        if (i > 0) {
            const std::int32_t parent = (i - 1) / largeur;
            const std::int32_t rang = (i - 1) % largeur + 1;
            const std::string& p = numeros[static_cast<std::size_t>(parent)];
            numeros[static_cast<std::size_t>(i)] = (p == "0" ? std::string() : p + ".") + std::to_string(rang);
            niveaux[static_cast<std::size_t>(i)] = niveaux[static_cast<std::size_t>(parent)] + 1;
        }
        detail::ajouterMission(s, i, numeros[static_cast<std::size_t>(i)], niveaux[static_cast<std::size_t>(i)]);
    }
    detail::ajouterPied(s);
    return s;
}

// The root "0" with the children 1 to n: one sibling chain n long.
inline std::string genererChaine(std::int32_t n) {
    std::string s;
    s.reserve(static_cast<std::size_t>(n + 1) * 60 + 512);
    detail::ajouterEnTete(s, "Cha\xEEne de " + std::to_string(n) + " missions");
    detail::ajouterMission(s, 0, "0", 1);
    for (std::int32_t i = 1; i <= n; ++i) detail::ajouterMission(s, i, std::to_string(i), 2);
    detail::ajouterPied(s);
    return s;
}

// A tree `profondeur` levels deep: 1, 1.1, 1.1.1, ... each the only child of the one before.
// Its numbers grow with the depth, so the file grows as the square of the depth (about 2.7 MB
// for 1 000 levels, 10 MB for 2 000, 23 MB for 3 000).
inline std::string genererProfond(std::int32_t profondeur) {
    std::string s;
    detail::ajouterEnTete(s, "Arbre profond de " + std::to_string(profondeur) + " niveaux");
    std::string numero = "1";
    for (std::int32_t i = 0; i < profondeur; ++i) {
        if (i > 0) numero += ".1";
        detail::ajouterMission(s, i, numero, i + 1);
    }
    detail::ajouterPied(s);
    return s;
}

}  // namespace orv::test
