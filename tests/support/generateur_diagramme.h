#pragma once
// Sequence diagram files made on demand, for the tests and the benchmarks: the bytes of valid
// .dge files (Windows-1252), with CR LF line breaks and every tag on its own line, as the suite
// writes them.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace orv::test {

namespace detail_dge {

inline void ligne(std::string& s, const std::string& l) {
    s += l;
    s += "\r\n";
}

// A grid value as the suite writes it: up to three decimals, no trailing zeros.
inline std::string reel(double v) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%.3f", v);
    std::string t = tampon;
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    if (t == "-0") t = "0";
    return t;
}

inline void bloc(std::string& s, const std::string& tag, const std::string& contenu) {
    ligne(s, "<" + tag + ">");
    ligne(s, contenu);
    ligne(s, "<!" + tag + ">");
}

}  // namespace detail_dge

// A diagram of `nbProcessus` processes (at least 2) laid out `colonnes` to a row, with one H
// link (and its I link route) from each process to the next, a V link every tenth process,
// and one phase every five columns. The first process is an entry connector, the last an exit
// connector; some processes have comments, MISA or LOGIGA flags and references.
inline std::string genererDiagramme(std::int32_t nbProcessus, std::int32_t colonnes = 20) {
    using namespace detail_dge;
    if (nbProcessus < 2) nbProcessus = 2;
    if (colonnes < 2) colonnes = 2;
    const std::int32_t lignes = (nbProcessus + colonnes - 1) / colonnes;
    std::string s;
    s.reserve(std::size_t(nbProcessus) * 420 + 1024);
    ligne(s, "<DGE VERSION=2>");
    ligne(s, "<TITLE>");
    bloc(s, "LBD", "Diagramme g\xE9n\xE9r\xE9 de " + std::to_string(nbProcessus) + " processus");
    bloc(s, "REF", "GEN-DGE");
    bloc(s, "REV", "B");
    ligne(s, "<!TITLE>");
    ligne(s, "<PARAM>");
    ligne(s, "<LARPROC=100>");
    ligne(s, "<HAUTPROC=3>");
    ligne(s, "<COLH=8388608>");
    ligne(s, "<COLV=32768>");
    ligne(s, "<NBLIG=" + std::to_string(lignes) + ">");
    ligne(s, "<NBCOL=" + std::to_string(colonnes) + ">");
    ligne(s, "<COPIE=Faux>");
    ligne(s, "<!PARAM>");
    ligne(s, "<BODY>");

    ligne(s, "<PHASE>");
    for (std::int32_t c = 1; c <= colonnes; c += 5) {
        const std::int32_t n = std::min<std::int32_t>(5, colonnes - c + 1);
        ligne(s, "<ID COL=" + std::to_string(c) + " NBCOL=" + std::to_string(n) + " COLF=14745599 COLC=8388608>");
        bloc(s, "LIB", "Phase " + std::to_string(c / 5 + 1));
        ligne(s, "<!ID>");
    }
    ligne(s, "<!PHASE>");

    auto colonne = [&](std::int32_t i) { return i % colonnes + 1; };
    auto rangee = [&](std::int32_t i) { return i / colonnes + 1; };

    ligne(s, "<PROCESS>");
    for (std::int32_t i = 0; i < nbProcessus; ++i) {
        const std::int32_t type = i == 0 ? 2 : (i == nbProcessus - 1 ? 3 : 1);
        std::string l = "<ID NTYPE=" + std::to_string(type) + " LIG=" + std::to_string(rangee(i)) +
                        " COL=" + std::to_string(colonne(i)) + " NBCOL=1 COLF=" +
                        (i % 3 == 0 ? "16777215" : "12648447") + " COLC=" + (i % 4 == 0 ? "0" : "8388608");
        if (i % 9 == 4) l += " MISA=Vrai";
        if (i % 11 == 5) l += " LOGIGA=Vrai";
        ligne(s, l + ">");
        bloc(s, "LIB", type == 2 ? "D\xE9" "but" : type == 3 ? "Fin" : "Traiter la demande " + std::to_string(i));
        if (i % 7 == 3) bloc(s, "COM", "Commentaire du processus " + std::to_string(i));
        if (i % 5 == 2) {
            ligne(s, "<URL>");
            ligne(s, "<FILE=proc" + std::to_string(i) + ".lgm TYPE=LOGIGRAMME>");
            bloc(s, "LIEN", "PRINCIPAL");
            bloc(s, "REF", "L-" + std::to_string(i));
            bloc(s, "LIB", "Logigramme " + std::to_string(i));
            ligne(s, "<!FILE>");
            ligne(s, "<FILE=http://intranet/doc" + std::to_string(i) + ".html TYPE=WEB>");
            bloc(s, "REF", "W-" + std::to_string(i));
            bloc(s, "LIB", "Page " + std::to_string(i));
            ligne(s, "<!FILE>");
            ligne(s, "<!URL>");
        }
        ligne(s, "<!ID>");
    }
    ligne(s, "<!PROCESS>");

    // One H link from each process to the next: its label above the gap, its anchor on the route.
    const double largeur = 100.0 / 150.0;  // a process's width in columns
    ligne(s, "<LIENH>");
    for (std::int32_t i = 0; i + 1 < nbProcessus; ++i) {
        const double x = colonne(i) - 1 + largeur, y = rangee(i) - 1;
        std::string l = "<ID LX=" + reel(x + 0.02) + " LY=" + reel(y - 0.45) + " PX=" + reel(x + 0.08) +
                        " PY=" + reel(y);
        if (i % 6 == 1) l += " COND=Vrai";
        ligne(s, l + ">");
        bloc(s, "LIB", "Flux " + std::to_string(i));
        if (i % 6 == 1) bloc(s, "LIBCOND", "si accord");
        if (i % 8 == 5) bloc(s, "COM", "Commentaire du flux " + std::to_string(i));
        if (i % 10 == 7) {
            ligne(s, "<URL>");
            ligne(s, "<FILE=flux" + std::to_string(i) + ".lgm TYPE=LOGIGRAMME>");
            ligne(s, "<!URL>");
        }
        ligne(s, "<!ID>");
    }
    ligne(s, "<!LIENH>");

    ligne(s, "<LIENI>");
    for (std::int32_t i = 0; i + 1 < nbProcessus; ++i) {
        const double x = colonne(i) - 1 + largeur, y = rangee(i) - 1;
        std::string l = "<ID NUM=" + std::to_string(i + 1) + " 1X=" + reel(x) + " 1Y=" + reel(y);
        if (colonne(i + 1) > colonne(i)) {
            l += " 2X=" + reel(colonne(i + 1) - 1);
        } else {
            // Down to the next row, then back to its first column.
            l += " 2X=" + reel(x + 0.15) + " 3Y=" + reel(y + 0.5) + " 4X=-0.15 5Y=" + reel(y + 1) + " 6X=0";
        }
        ligne(s, l + ">");
        ligne(s, "<!ID>");
    }
    ligne(s, "<!LIENI>");

    ligne(s, "<LIENV>");
    for (std::int32_t i = 0; i + colonnes < nbProcessus; i += 10) {
        const double x = colonne(i) - 1 + largeur / 2, y = rangee(i) - 1;
        ligne(s, "<ID LX=" + reel(x + 0.05) + " LY=" + reel(y + 0.35) + " PX=" + reel(x) + " PY=" + reel(y + 0.5) +
                     " X1=" + reel(x) + " Y1=" + reel(y + 0.3) + " Y2=" + reel(y + 0.7) + ">");
        bloc(s, "LIB", "Retour " + std::to_string(i));
        ligne(s, "<!ID>");
    }
    ligne(s, "<!LIENV>");

    ligne(s, "<!BODY>");
    ligne(s, "<!DGE>");
    return s;
}

}  // namespace orv::test
