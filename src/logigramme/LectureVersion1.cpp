#include "logigramme/LectureVersion1.h"

#include <algorithm>

#include "app/Echec.h"
#include "docread/Nombres.h"
#include "logigramme/LecteurSequentiel.h"
#include "logigramme/LectureLogigramme.h"

namespace orv {

namespace {

// A text of the first format: its double quotes were written as 'dbquote'.
std::string texteVersion1(LecteurSequentiel& l) { return STR_Remplacer(l.lireTexte(), "'dbquote'", "\"", true); }

// A count of records: not negative, and within what the viewer holds.
std::int32_t lireNombreEnregistrements(LecteurSequentiel& l, const char* quoi) {
    const std::int32_t n = l.lireEntier32(std::string("le nombre de ") + quoi);
    if (n < 0) throw Echec(std::string("Nombre de ") + quoi + " négatif : " + std::to_string(n));
    verifierNombreElements(n, quoi);
    return n;
}

// The single reference of an element of the first format: one entry always, counted only
// when the link is not empty.
void lienVersion1(const std::string& lien, ListeReferences& references, std::int16_t& nombre) {
    references.vider();
    references.redimensionner(1);
    if (!lien.empty()) {
        references[1].strFichier = majuscules(lien);
        references[1].strFichierEcrit = lien;
        references[1].bDejaVisite = false;
        nombre = 1;
    } else {
        nombre = 0;
    }
}

// The values that open a flow record of either sort: its label, the places of the label and of
// its point, its condition flag (`flux` names the flow in a failure: "du flux vertical 3").
template <class Flux>
void debutFlux(LecteurSequentiel& l, const std::string& flux, Flux& f) {
    f.strLibelle = texteVersion1(l);
    f.strLibelleSimple = f.strLibelle;
    f.fXLibelle = float(l.lireReel());
    f.fYLibelle = float(l.lireReel());
    f.fXPoint = float(l.lireReel());
    f.fYPoint = float(l.lireReel());
    f.bCondition = l.lireDrapeau("la condition " + flux);
}

// The values that close a flow record of either sort: its comment and its link.
template <class Flux>
void finFlux(LecteurSequentiel& l, Flux& f) {
    f.strCommentaire = texteVersion1(l);
    f.strFichierEcrit = l.lireTexte();
    f.strFichier = majuscules(f.strFichierEcrit);
}

template <class Flux>
void libelleFlux(Flux& f, Surface& mesure) {
    if (f.strLibelle.empty()) return;
    const TailleL t = mesurerLibelleFlux(mesure, f.strLibelle);
    f.lLargeurTexte = t.cx;
    f.lHauteurTexte = t.cy;
    separerLibelleVersion1(f.strLibelle, f.bCondition, f.strLibelleSimple, f.strLibelleCondition);
}

template <class Flux>
void positionsFlux(const Logigramme& lg, Flux& f) {
    f.lXLibelle = versLogique(f.fXLibelle, lg.lLargeurColonne, "LX");
    f.lYLibelle = versLogique(f.fYLibelle, lg.lHauteurLigne, "LY");
    f.lXPoint = versLogique(f.fXPoint, lg.lLargeurColonne, "PX");
    f.lYPoint = versLogique(f.fYPoint, lg.lHauteurLigne, "PY");
}

ResultatOuverture lire(LecteurSequentiel& l, Logigramme& lg, Surface& mesure) {
    // Title, grid, sizes and colours.
    lg.cartouche.strLibelle = texteVersion1(l);
    lg.cartouche.strReference = texteVersion1(l);
    lg.cartouche.strRevision = texteVersion1(l);
    const double lignes = l.lireReel();
    verifierNombreLignes(lignes);
    lg.lNbLignes = versEntier32(lignes, "le nombre de lignes");
    lg.lNbColonnes = l.lireEntier32("le nombre de colonnes");
    lg.lLargeurActeur = l.lireEntier32("la largeur des acteurs");
    lg.lLargeurTache = l.lireEntier32("la largeur des tâches");
    lg.lNbLignesTache = l.lireEntier32("la hauteur des tâches");
    lg.lCouleurFluxH = l.lireEntier32("la couleur des flux horizontaux");
    lg.lCouleurFluxHAssocie = l.lireEntier32("la couleur des flux à document associé");
    lg.lCouleurFluxV = l.lireEntier32("la couleur des flux verticaux");
    calculerTaillesDerivees(lg, mesure);
    verifierEtendueLogigramme(lg);

    // Actors: every row has one; the records fill the rows they name.
    preparerActeurs(lg);
    const std::int16_t nbActeurs = l.lireEntier16("le nombre d'acteurs");
    for (std::int32_t k = 1; k <= nbActeurs; ++k) {
        const std::string acteur = " de l'acteur " + std::to_string(k);
        const std::int32_t ligne = l.lireEntier32("la ligne" + acteur);
        if (!lg.tActeurs.contient(ligne))
            throw Echec("Acteur " + std::to_string(k) + " : la ligne " + std::to_string(ligne) +
                        " n'existe pas (le logigramme compte " + std::to_string(lg.lNbLignes) + " lignes).");
        Acteur a;
        a.strLibelle = texteVersion1(l);
        a.lCouleurContour = l.lireEntier32("la couleur du contour" + acteur);
        a.lCouleurFond = l.lireEntier32("la couleur du fond" + acteur);
        a.lType = l.lireEntier32("le type" + acteur);
        a.strCommentaire = texteVersion1(l);
        lienVersion1(l.lireTexte(), a.tReferences, a.nNbReferences);
        lg.tActeurs[ligne] = std::move(a);
    }

    // Tasks, read one after the other: the count is only a promise.
    lg.lNbTaches = lireNombreEnregistrements(l, "tâches");
    lg.tTaches.vider();
    lg.tTaches.elements().reserve(std::size_t(std::min<std::int32_t>(lg.lNbTaches, 65536)));
    for (std::int32_t k = 1; k <= lg.lNbTaches; ++k) {
        Tache t;
        const std::string tache = " de la tâche " + std::to_string(k);
        t.lColonne = l.lireEntier16("la colonne" + tache);
        t.lLigne = l.lireEntier32("la ligne" + tache);
        if (t.lLigne < 0)
            throw Echec("Tâche " + std::to_string(k) + " : numéro de ligne négatif (" + std::to_string(t.lLigne) + ").");
        t.strLibelle = texteVersion1(l);
        t.lType = l.lireEntier32("le type" + tache);
        t.strCommentaire = texteVersion1(l);
        lienVersion1(l.lireTexte(), t.tReferences, t.nNbReferences);
        placerTache(lg, t);
        lg.tTaches.ajouter(std::move(t));
    }

    // Horizontal flows.
    lg.lNbFluxH = lireNombreEnregistrements(l, "flux horizontaux");
    lg.tFluxH.vider();
    for (std::int32_t k = 1; k <= lg.lNbFluxH; ++k) {
        FluxH f;
        const std::string flux = "du flux horizontal " + std::to_string(k);
        debutFlux(l, flux, f);
        f.bDocumentAssocie = l.lireDrapeau("le document associé " + flux);
        finFlux(l, f);
        positionsFlux(lg, f);
        libelleFlux(f, mesure);
        lg.tFluxH.ajouter(std::move(f));
    }

    // Polylines: a staircase of alternating horizontal and vertical segments.
    lg.lNbFluxI = lireNombreEnregistrements(l, "tracés de flux");
    lg.tFluxI.vider();
    for (std::int32_t k = 1; k <= lg.lNbFluxI; ++k) {
        FluxI f;
        f.lNumFluxH = l.lireEntier16("le flux du tracé " + std::to_string(k));
        f.lNbPoints = l.lireEntier16("le nombre de points du tracé " + std::to_string(k));
        float v[7];
        for (float& x : v) x = float(l.lireReel());
        const PointGrille points[6] = {{v[0], v[1]}, {v[2], v[1]}, {v[2], v[3]},
                                       {v[4], v[3]}, {v[4], v[5]}, {v[6], v[5]}};
        f.tPointsGrille.redimensionner(6);
        f.tPoints.redimensionner(6);
        for (std::int32_t i = 1; i <= 6; ++i) {
            f.tPointsGrille[i] = points[i - 1];
            f.tPoints[i] = {versLogique(points[i - 1].x, lg.lLargeurColonne, "x" + std::to_string((i + 2) / 2)),
                            versLogique(points[i - 1].y, lg.lHauteurLigne, "y" + std::to_string((i + 1) / 2))};
        }
        lg.tFluxI.ajouter(std::move(f));
    }

    // Vertical flows.
    lg.lNbFluxV = lireNombreEnregistrements(l, "flux verticaux");
    lg.tFluxV.vider();
    for (std::int32_t k = 1; k <= lg.lNbFluxV; ++k) {
        FluxV f;
        debutFlux(l, "du flux vertical " + std::to_string(k), f);
        f.fX1 = float(l.lireReel());
        f.fX2 = f.fX1;
        f.fY1 = float(l.lireReel());
        f.fY2 = float(l.lireReel());
        finFlux(l, f);
        positionsFlux(lg, f);
        f.lX1 = versLogique(f.fX1, lg.lLargeurColonne, "X1");
        f.lY1 = versLogique(f.fY1, lg.lHauteurLigne, "Y1");
        f.lX2 = versLogique(f.fX2, lg.lLargeurColonne, "X1");
        f.lY2 = versLogique(f.fY2, lg.lHauteurLigne, "Y2");
        libelleFlux(f, mesure);
        lg.tFluxV.ajouter(std::move(f));
    }

    ResultatOuverture r;
    r.ok = true;
    return r;
}

// The text that follows the version line: the remaining lines of the file, as they were.
std::string resteDuFichier(FichierTag& fichier) {
    std::string reste;
    while (!fichier.finAtteinte()) {
        reste += fichier.lireLigne();
        reste += "\r\n";
    }
    return reste;
}

}  // namespace

void separerLibelleVersion1(const std::string& libelle, bool bCondition, std::string& simple, std::string& condition) {
    simple = libelle;
    condition.clear();
    const std::size_t fermante = libelle.find(')');
    if (!bCondition || libelle.empty() || fermante != libelle.size() - 1) return;
    // A label that ends with ")" without any "(" is shown as it is.
    const std::size_t ouvrante = libelle.find('(');
    if (ouvrante == std::string::npos || ouvrante > fermante) return;
    simple = libelle.substr(0, ouvrante);
    condition = libelle.substr(ouvrante + 1, fermante - ouvrante - 1);
}

ResultatOuverture LireContenuFichierVer1(FichierTag& fichier, Logigramme& logigramme, Surface& mesure) {
    LecteurSequentiel lecteur(resteDuFichier(fichier));
    return lire(lecteur, logigramme, mesure);
}

}  // namespace orv
