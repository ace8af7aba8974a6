/*
 * Implements the sequence-diagram document by handing each view duty to the layout and drawing
 * functions, and writes the model out as JSON. Opening reads into a temporary diagram and replaces
 * the held one only when reading succeeds, then marks the target-to-first-reference map stale.
 * Scrolling, the mapping, the overview's view rectangle and dragging limits all pass the held
 * diagram to the DispositionDiagramme functions. Painting and image drawing first merge the
 * display flags taken from the parameters into the drawing context through avecDrapeaux. The
 * kind's description is built once and registered with a factory for empty documents.
 */
#include "diagramme/DocumentDiagramme.h"

#include <utility>

#include "app/Messages.h"
#include "diagramme/DessinDiagramme.h"
#include "diagramme/DispositionDiagramme.h"
#include "diagramme/LectureDiagramme.h"
#include "view/EcrivainJson.h"
#include "view/RegistreTypes.h"

namespace orv {

ResultatOuverture DocumentDiagramme::ouvrir(const std::string& chemin, Surface& mesure) {
    // Reading into a local diagram first means a failed open returns its result with `diagramme`
    // and its file name left as they were.
    Diagramme lu;
    ResultatOuverture resultat = ouvrirDiagramme(chemin, lu, mesure);
    if (!resultat.ok) return resultat;
    diagramme = std::move(lu);
    // Set after the move, so the path the user opened is the name kept, whatever the read gave.
    diagramme.strNomFichier = chemin;
    // The map of first references was built for the previous diagram; clearing the flag makes
    // premiereReference rebuild it for this one on its next use.
    premieresReferencesPretes_ = false;
    return resultat;
}

void DocumentDiagramme::prendreParametresAffichage(const Parametres& p) {
    // Only the flags are kept here; they reach the drawing through avecDrapeaux in peindre and
    // dessinerImage.
    definirDrapeauxAffichage(p.affichageDe(TYPE_DIAGRAMME).drapeaux());
}

std::string DocumentDiagramme::legende() const { return legendeDiagramme(diagramme); }

double DocumentDiagramme::echelleDefilement() const { return echelleDefilementDiagramme(diagramme); }

BarresDefilement DocumentDiagramme::calculerBarres(EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                                   bool bReinitialiser) {
    return calculerBarresDiagramme(diagramme, vue, valeurH, valeurV, bReinitialiser);
}

Mapping DocumentDiagramme::mapping(const EtatVue& vue) const { return mappingDiagramme(diagramme, vue); }

void DocumentDiagramme::calculerRectangleVue(EtatVue& vue) const { calculerRectangleVueDiagramme(diagramme, vue); }

RectL DocumentDiagramme::etendueDeplacementRectVue(const EtatVue& vue, PointL souris) const {
    return etendueDeplacementRectVueDiagramme(diagramme, vue, souris);
}

void DocumentDiagramme::peindre(Surface& surface, const EtatVue& vue, const EtatVue& vueRectangle,
                                const RectL& zonePixels, const ContexteDessin& contexte) {
    // The two view states go first and the surface after them in this call's argument order.
    peindreDiagramme(diagramme, vue, vueRectangle, surface, avecDrapeaux(contexte), zonePixels);
}

// The image frame is always the content rectangle, so a copy holds the whole diagram whatever the
// current scroll position or zoom.
std::optional<CadreImage> DocumentDiagramme::preparerImage() { return cadreContenu(diagramme); }

void DocumentDiagramme::dessinerImage(Surface& surface, const ContexteDessin& contexte) {
    // A printed page keeps the printer's font.
    if (contexte.cible() != CibleDessin::Impression) surface.choisirPolice(policeFenetre());
    // The grid goes first so that every element is drawn over it; both calls share one context
    // with the display flags merged in.
    surface.choisirCouleurTexte(NOIR);
    const ContexteDessin c = avecDrapeaux(contexte);
    AFF_DessinerGrilleDiagramme(diagramme, surface, c);
    dessinerElementsDiagramme(diagramme, surface, c);
}

ProprietesSortie DocumentDiagramme::proprietesSortie() const {
    const Diagramme& d = diagramme;
    ProprietesSortie p;
    // The title takes the title block's label, reference and revision, plus whether the copy mark
    // is shown.
    p.titre = {d.cartouche.strLibelle, d.cartouche.strReference, d.cartouche.strRevision, d.bAfficheCopie};
    // No space follows the hyphen: a label "Ventes" gives the job name "Diagramme -Ventes".
    p.nomTravail = "Diagramme -" + d.cartouche.strLibelle;
    p.hauteurLibelle = d.lHauteurLibelle;
    // The tiling overlap is half the process height as a real: a height of 45 gives 22.5.
    p.recouvrementMosaique = d.lHauteurProcessus / 2.0;
    return p;
}

// ---- JSON -----------------------------------------------------------------------------------------

namespace {

// Each point becomes an object {"x", "y"} in an array; an empty vector gives an empty array.
void ecrirePoints(EcrivainJson& j, const std::vector<PointL>& points) {
    j.debutTableau();
    for (const PointL& p : points) {
        j.debutObjet();
        j.membre("x", p.x);
        j.membre("y", p.y);
        j.finObjet();
    }
    j.finTableau();
}

// Grid points are written in the same {"x", "y"} shape as logical points.
void ecrirePointsGrille(EcrivainJson& j, const std::vector<PointGrille>& points) {
    j.debutTableau();
    for (const PointGrille& p : points) {
        j.debutObjet();
        j.membre("x", p.x);
        j.membre("y", p.y);
        j.finObjet();
    }
    j.finTableau();
}

void ecrirePhase(EcrivainJson& j, const Phase& p) {
    j.debutObjet();
    j.membre("strLibelle", p.strLibelle);
    j.membre("strCommentaire", p.strCommentaire);
    j.membre("lColonne", p.lColonne);
    j.membre("lNbColonnesOccupees", p.lNbColonnesOccupees);
    j.membre("lCouleurFond", p.lCouleurFond);
    j.membre("lCouleurContour", p.lCouleurContour);
    j.finObjet();
}

void ecrireProcessus(EcrivainJson& j, const Processus& p) {
    j.debutObjet();
    j.membre("strLibelle", p.strLibelle);
    j.membre("lX", p.lX);
    j.membre("lY", p.lY);
    j.membre("strCoordonnees", p.strCoordonnees);
    j.membre("lCouleurFond", p.lCouleurFond);
    j.membre("lCouleurContour", p.lCouleurContour);
    j.membre("nLigne", p.nLigne);
    j.membre("lColonne", p.lColonne);
    j.membre("lNbColonnesOccupees", p.lNbColonnesOccupees);
    j.membre("lType", p.lType);
    j.membre("strCommentaire", p.strCommentaire);
    j.membre("nNbReferences", p.nNbReferences);
    j.cle("tReferences");
    ecrireReferences(j, p.tReferences);
    j.membre("bMISA", p.bMISA);
    j.membre("bLOGIGA", p.bLOGIGA);
    j.membre("bToutVisite", p.bToutVisite);
    j.finObjet();
}

// The fields that H links and V links share, in the order of the records.
void ecrireEtiquette(EcrivainJson& j, const LienEtiquete& l) {
    // Writes members only: the caller opens and closes the object, which lets ecrireLienV add its
    // own fields to the same object.
    j.membre("strLibelle", l.strLibelle);
    j.membre("bCondition", l.bCondition);
    j.membre("lLargeurTexte", l.lLargeurTexte);
    j.membre("lHauteurTexte", l.lHauteurTexte);
    j.membre("lXLibelle", l.lXLibelle);
    j.membre("lYLibelle", l.lYLibelle);
    j.membre("fXLibelle", l.fXLibelle);
    j.membre("fYLibelle", l.fYLibelle);
    j.membre("lXPoint", l.lXPoint);
    j.membre("lYPoint", l.lYPoint);
    j.membre("fXPoint", l.fXPoint);
    j.membre("fYPoint", l.fYPoint);
    j.membre("strCommentaire", l.strCommentaire);
    j.cle("URLLien");
    ecrireReference(j, l.URLLien);
}

// The point count is written as stored in the link, next to the arrays, not taken from their size.
void ecrireLienI(EcrivainJson& j, const LienI& l) {
    j.debutObjet();
    j.membre("nNumLienH", l.nNumLienH);
    j.membre("lNbPoints", l.lNbPoints);
    j.cle("tPoints");
    ecrirePoints(j, l.tPoints);
    j.cle("tPointsGrille");
    ecrirePointsGrille(j, l.tPointsGrille);
    j.finObjet();
}

// The label fields come first, then both ends as reals and as integers.
void ecrireLienV(EcrivainJson& j, const LienV& l) {
    j.debutObjet();
    ecrireEtiquette(j, l);
    j.membre("fX1", l.fX1);
    j.membre("fY1", l.fY1);
    j.membre("fX2", l.fX2);
    j.membre("fY2", l.fY2);
    j.membre("lX1", l.lX1);
    j.membre("lY1", l.lY1);
    j.membre("lX2", l.lX2);
    j.membre("lY2", l.lY2);
    j.finObjet();
}

}  // namespace

// The counts (phases, processes, links) are written as the model holds them, before the arrays
// they describe.
void DocumentDiagramme::ecrireJson(EcrivainJson& j) const {
    const Diagramme& d = diagramme;
    j.debutObjet();
    j.membre("type", "DGE");
    j.membre("legende", legendeDiagramme(d));
    j.membre("strNomFichier", d.strNomFichier);
    ecrireCartouche(j, d.cartouche, "Diagramme");
    j.membre("lNbURLDiagramme", d.lNbURLDiagramme);
    j.cle("tURLDiagramme");
    ecrireReferences(j, d.tURLDiagramme);
    j.membre("lLargeurProcessus", d.lLargeurProcessus);
    j.membre("lNbLignesProcessus", d.lNbLignesProcessus);
    j.membre("lCouleurLienH", d.lCouleurLienH);
    j.membre("lCouleurLienV", d.lCouleurLienV);
    j.membre("lNbLignes", d.lNbLignes);
    j.membre("lNbColonnes", d.lNbColonnes);
    j.membre("bAfficheCopie", d.bAfficheCopie);
    j.membre("nNbPhases", d.nNbPhases);
    j.membre("nNbProcessus", d.nNbProcessus);
    j.membre("nNbLiensH", d.nNbLiensH);
    j.membre("nNbLiensI", d.nNbLiensI);
    j.membre("nNbLiensV", d.nNbLiensV);
    j.membre("lHauteurLibelle", d.lHauteurLibelle);
    j.membre("lHauteurProcessus", d.lHauteurProcessus);
    j.membre("lEntreProcessusX", d.lEntreProcessusX);
    j.membre("lEntreProcessusY", d.lEntreProcessusY);
    j.membre("lLargeurColonne", d.lLargeurColonne);
    j.membre("lHauteurLigne", d.lHauteurLigne);
    j.cle("tPhases");
    j.debutTableau();
    for (const Phase& p : d.tPhases) ecrirePhase(j, p);
    j.finTableau();
    j.cle("tProcessus");
    j.debutTableau();
    for (const Processus& p : d.tProcessus) ecrireProcessus(j, p);
    j.finTableau();
    j.cle("tLiensH");
    j.debutTableau();
    // An H link has no fields beyond the shared label fields, so each array entry holds just
    // those.
    for (const LienH& l : d.tLiensH) {
        j.debutObjet();
        ecrireEtiquette(j, l);
        j.finObjet();
    }
    j.finTableau();
    j.cle("tLiensI");
    j.debutTableau();
    for (const LienI& l : d.tLiensI) ecrireLienI(j, l);
    j.finTableau();
    j.cle("tLiensV");
    j.debutTableau();
    for (const LienV& l : d.tLiensV) ecrireLienV(j, l);
    j.finTableau();
    j.finObjet();
}

const DescriptionType& descriptionDiagramme() {
    // A function-local static: built on the first call, and the same object is returned on every
    // later call.
    static const DescriptionType description{
        .extension = "DGE",
        .libelleFiltre = "Diagramme d'enchaînement (*.dge)",
        .motifFiltre = "*.dge",
        .tag = "Diagramme D'Enchaînement",
        .prefixeLegende = "Diagramme d'enchaînement ",
        .rang = 2,
        .parametres =
            {
                .nom = "dlgParametresDiagramme",
                .legende = "Paramètres Diagramme",
                .largeur = 4200,
                .hauteur = 2985,
                .cases =
                    {
                        {ControleAffichage::Coordonnees, "ChkAppliquerCoordonnees", "Affichage des coordonnées ", 120,
                         "Présence des coordonnées Diagramme"},
                        {ControleAffichage::Grille, "chkAppliquerGrille", "Affichage de la grille ", 480,
                         "Présence de la grille Diagramme"},
                        {ControleAffichage::Liens, "chkAppliquerReferences", "Affichage des liens", 840,
                         "Présence des liens Diagramme"},
                    },
                .hautOptions = 1200,
                .cleContenu = "Présence des libellés Diagramme",
                .hautBoutons = 2520,
                .okParDefaut = true,
            },
        .libelleRecherche = "&Diagrammes d'enchaînement",
        .rangRecherche = 2,
    };
    return description;
}

void enregistrerDiagramme() {
    // The factory makes an empty document; it gets its content only through ouvrir.
    enregistrerType(descriptionDiagramme(), [] { return std::make_unique<DocumentDiagramme>(); });
}

}  // namespace orv
