#pragma once
// Flowchart files made on demand, for the tests and the benchmarks: the bytes of valid .lgm
// files (Windows-1252, CR LF line breaks, every tag on its own line, as the suite writes them).

#include <cstdint>
#include <string>

namespace orv::test {

namespace detail_lgm {

inline void ligne(std::string& s, const std::string& l) {
    s += l;
    s += "\r\n";
}

inline std::string nombre(double v) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.6g", v);
    return texte;
}

}  // namespace detail_lgm

// A flowchart of `nbTaches` tasks on `nbLignes` lanes, filled column after column (task k, from
// 0, in column k / nbLignes + 1 and row k % nbLignes + 1). Every lane has a named actor (some
// with a comment, references, a frame, or a tool lane); one task in 13 is a connector, the
// others have kinds of work, comments and references now and then. Each task but the last of a
// lane has a horizontal flow to the next task of its lane, drawn by one polyline (with a bend
// for one in five), labelled and conditional now and then; one column in four has a vertical
// flow between its first two lanes.
inline std::string genererLogigramme(std::int32_t nbTaches, std::int32_t nbLignes = 20) {
    using detail_lgm::ligne;
    using detail_lgm::nombre;
    if (nbLignes < 1) nbLignes = 1;
    if (nbTaches < 0) nbTaches = 0;
    const std::int32_t nbColonnes = (nbTaches + nbLignes - 1) / nbLignes;
    std::string s;
    s.reserve(std::size_t(nbTaches) * 260 + 4096);
    ligne(s, "<LGM VERSION=2.0>");
    ligne(s, "<TITLE>");
    ligne(s, "<LBG>");
    ligne(s, "Logigramme g\xE9n\xE9r\xE9 de " + std::to_string(nbTaches) + " t\xE2" "ches");
    ligne(s, "<!LBG>");
    ligne(s, "<REF>");
    ligne(s, "LG-GEN-" + std::to_string(nbTaches));
    ligne(s, "<!REF>");
    ligne(s, "<REV>");
    ligne(s, "A");
    ligne(s, "<!REV>");
    ligne(s, "<!TITLE>");
    ligne(s, "<PARAM>");
    ligne(s, "<LARAC=100>");
    ligne(s, "<LARTA=120>");
    ligne(s, "<HAUTA=3>");
    ligne(s, "<COLH=8388608>");
    ligne(s, "<COLA=32768>");
    ligne(s, "<COLV=128>");
    ligne(s, "<COLVIO=8421376>");
    ligne(s, "<NBLIG=" + std::to_string(nbLignes) + ">");
    ligne(s, "<NBCOL=" + std::to_string(nbColonnes) + ">");
    ligne(s, "<COPIE=Faux>");
    ligne(s, "<!PARAM>");
    ligne(s, "<BODY>");

    ligne(s, "<ACTEUR>");
    for (std::int32_t r = 1; r <= nbLignes; ++r) {
        const bool outils = r % 7 == 0;
        ligne(s, "<ID LIG=" + std::to_string(r) + " COLC=" + (r % 2 ? "8388608" : "0") +
                     " COLF=" + (r % 3 ? "16777164" : "13434828") + " NTYPE=" + (outils ? "6" : "1") +
                     " BPRESENT=" + (r % 5 == 1 ? "1" : "0") + " NLONGUEUR=" + std::to_string(nbColonnes) +
                     " COLACTENCADRE=255>");
        ligne(s, "<LIB>");
        ligne(s, "Acteur " + std::to_string(r));
        ligne(s, "<!LIB>");
        if (r % 3 == 1) {
            ligne(s, "<COM>");
            ligne(s, "R\xF4le de l'acteur " + std::to_string(r));
            ligne(s, "<!COM>");
        }
        if (r % 4 == 2) {
            ligne(s, "<URL>");
            ligne(s, "<FILE=roles/acteur" + std::to_string(r) + ".html TYPE=WEB>");
            ligne(s, "<REF>");
            ligne(s, "ROLE-" + std::to_string(r));
            ligne(s, "<!REF>");
            ligne(s, "<LIB>");
            ligne(s, "Fiche de poste");
            ligne(s, "<!LIB>");
            ligne(s, "<!FILE>");
            ligne(s, "<!URL>");
        }
        ligne(s, "<!ID>");
    }
    ligne(s, "<!ACTEUR>");

    ligne(s, "<TACHE>");
    for (std::int32_t k = 0; k < nbTaches; ++k) {
        const std::int32_t c = k / nbLignes + 1, r = k % nbLignes + 1;
        const std::int32_t type = k % 13 == 5 ? 2 : (k % 13 == 11 ? 3 : 1);
        const bool nature = type == 1 && k % 3 != 0;
        std::string id = "<ID COL=" + std::to_string(c) + " LIG=" + std::to_string(r) + " NTYPE=" +
                         std::to_string(type) + " BPRESENT=" + (nature ? "1" : "0");
        if (nature) id += " LTYPE=" + std::to_string(k % 5);
        ligne(s, id + ">");
        if (type == 1) {
            ligne(s, "<LIB>");
            ligne(s, "Traiter l'\xE9tape " + std::to_string(k + 1) + " du dossier");
            ligne(s, "<!LIB>");
            if (k % 6 == 1) {
                ligne(s, "<COM>");
                ligne(s, "Commentaire de la t\xE2" "che " + std::to_string(k + 1));
                ligne(s, "<!COM>");
            }
        }
        if (type != 1 || k % 9 == 4) {
            ligne(s, "<URL>");
            ligne(s, "<FILE=suite/lg" + std::to_string(k) + ".lgm TYPE=LOGIGRAMME>");
            ligne(s, "<REF>");
            ligne(s, "LG-" + std::to_string(k));
            ligne(s, "<!REF>");
            ligne(s, "<LIB>");
            ligne(s, "Suite " + std::to_string(k));
            ligne(s, "<!LIB>");
            ligne(s, "<!FILE>");
            ligne(s, "<!URL>");
        }
        ligne(s, "<!ID>");
    }
    ligne(s, "<!TACHE>");

    // Flows between neighbours of a lane: flow j from task k to task k + nbLignes.
    std::string fluxH, fluxI;
    std::int32_t j = 0;
    const double largeur = 120.0 / 180.0;  // a task's width in column units
    for (std::int32_t k = 0; k + nbLignes < nbTaches; ++k) {
        ++j;
        const std::int32_t c = k / nbLignes + 1, r = k % nbLignes + 1;
        const double x1 = c - 1 + largeur, x2 = c, y = r - 1;
        const bool coude = k % 5 == 3 && r < nbLignes;
        const bool libelle = k % 4 == 0;
        const bool condition = k % 8 == 0;
        // The associated-document flag stands last, right before ">".
        std::string id = "<ID COND=" + std::string(condition ? "Vrai" : "Faux") + " LX=" + nombre(x1 + 0.05) +
                         " LY=" + nombre(y - 0.45) + " PX=" + nombre((x1 + x2) / 2) + " PY=" + nombre(y) +
                         " DOCA=" + (k % 11 == 0 ? "Vrai" : "Faux") + ">";
        detail_lgm::ligne(fluxH, id);
        if (libelle) {
            detail_lgm::ligne(fluxH, "<LIB>");
            detail_lgm::ligne(fluxH, "Dossier " + std::to_string(k + 1));
            detail_lgm::ligne(fluxH, "<!LIB>");
        }
        if (condition) {
            detail_lgm::ligne(fluxH, "<LIBCOND>");
            detail_lgm::ligne(fluxH, "complet");
            detail_lgm::ligne(fluxH, "<!LIBCOND>");
        }
        detail_lgm::ligne(fluxH, "<!ID>");
        if (coude)
            detail_lgm::ligne(fluxI, "<ID NUM=" + std::to_string(j) + " X1=" + nombre(x1) + " Y1=" + nombre(y) +
                                         " X2=" + nombre((x1 + x2) / 2) + " Y3=" + nombre(y + 0.3) +
                                         " X4=" + nombre(x2) + ">");
        else
            detail_lgm::ligne(fluxI,
                              "<ID NUM=" + std::to_string(j) + " X1=" + nombre(x1) + " Y1=" + nombre(y) + " X2=" + nombre(x2) + ">");
        detail_lgm::ligne(fluxI, "<!ID>");
    }
    ligne(s, "<FLXH>");
    s += fluxH;
    ligne(s, "<!FLXH>");
    ligne(s, "<FLXI>");
    s += fluxI;
    ligne(s, "<!FLXI>");

    ligne(s, "<FLXV>");
    for (std::int32_t c = 1; c <= nbColonnes && nbLignes >= 2; c += 4) {
        const double x = c - 1 + largeur / 2;
        ligne(s, "<ID COND=Faux LX=" + nombre(x + 0.05) + " LY=0.3 PX=" + nombre(x) + " PY=0.5 X1=" + nombre(x) +
                     " Y1=0.35 Y2=0.65>");
        ligne(s, "<LIB>");
        ligne(s, "Avis " + std::to_string(c));
        ligne(s, "<!LIB>");
        ligne(s, "<!ID>");
    }
    ligne(s, "<!FLXV>");
    ligne(s, "<!BODY>");
    ligne(s, "<!LGM>");
    return s;
}

}  // namespace orv::test
