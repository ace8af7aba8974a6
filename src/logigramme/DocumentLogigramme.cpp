/*
 * Implements the flowchart document view on top of its single model member `logigramme`. Opening
 * reads into a fresh model and swaps it in only on success. Scrolling, mapping, painting and the
 * view rectangle forward that model to the free functions of the layout and drawing modules. The
 * actors pane shares one width, `largeurPanneau`, between painting and hit testing, so a click
 * lands on the actor drawn under it. The whole-picture methods size and draw the chart with the
 * actors column at its left. The JSON writer dumps the model in a fixed key order, and
 * registration ties the kind's description to a factory.
 */
#include "logigramme/DocumentLogigramme.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/Messages.h"
#include "docread/Nombres.h"
#include "logigramme/DessinLogigramme.h"
#include "logigramme/DispositionLogigramme.h"
#include "logigramme/LectureLogigramme.h"
#include "navigation/Acces.h"
#include "view/EcrivainJson.h"
#include "view/RegistreTypes.h"

namespace orv {

// The file is read into a local model so that a failed open leaves the chart already shown
// untouched.
ResultatOuverture DocumentLogigramme::ouvrir(const std::string& chemin, Surface& mesure) {
    Logigramme lu;
    ResultatOuverture resultat = ouvrirLogigramme(chemin, lu, mesure);
    if (!resultat.ok) return resultat;
    // The cached first links index the previous chart's targets; clearing them here makes the
    // first later need rebuild them for the new chart.
    logigramme = std::move(lu);
    premiersLiens_.reset();
    return resultat;
}

void DocumentLogigramme::prendreParametresAffichage(const Parametres& p) {
    // Only the display flags stored for the flowchart kind are taken from the parameters.
    definirDrapeauxAffichage(p.affichageDe(TYPE_LOGIGRAMME).drapeaux());
}

std::string DocumentLogigramme::legende() const { return legendeLogigramme(logigramme); }

double DocumentLogigramme::echelleDefilement() const { return echelleDefilementLogigramme(logigramme); }

// The `vertical` flag is ignored: both bars share one scroll scale, so the same conversion serves
// both axes.
std::int32_t DocumentLogigramme::origineDepuisValeur(bool, std::int32_t valeur) const {
    return origineDepuisValeurLogigramme(logigramme, valeur);
}

BarresDefilement DocumentLogigramme::calculerBarres(EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                                    bool bReinitialiser) {
    return calculerBarresLogigramme(logigramme, vue, valeurH, valeurV, bReinitialiser);
}

Mapping DocumentLogigramme::mapping(const EtatVue& vue) const { return mappingLogigramme(logigramme, vue); }

void DocumentLogigramme::calculerRectangleVue(EtatVue& vue) const { calculerRectangleVueLogigramme(logigramme, vue); }

RectL DocumentLogigramme::etendueDeplacementRectVue(const EtatVue& vue, PointL souris) const {
    return etendueDeplacementRectVueLogigramme(logigramme, vue, souris);
}

void DocumentLogigramme::peindre(Surface& surface, const EtatVue& vue, const EtatVue& vueRectangle,
                                 const RectL& zonePixels, const ContexteDessin& contexte) {
    // The contexte passed down is the one returned by `avecDrapeaux`, as in every drawing method
    // of this class.
    dessinerVueLogigramme(logigramme, vue, vueRectangle, surface, avecDrapeaux(contexte), zonePixels);
}


// ---- The actors pane ---------------------------------------------------------------------------

std::int32_t DocumentLogigramme::largeurPanneau(const EtatVue& vue) const {
    return largeurColonneActeurs(logigramme, vue);
}

void DocumentLogigramme::peindrePanneau(Surface& surface, const EtatVue& vue, const RectL& zonePixels,
                                        const ContexteDessin& contexte) {
    // The pane is drawn as high as the drawing area and as wide as `largeurPanneau`, the same W
    // that `survolerPanneau` hits against.
    dessinerPanneauActeurs(logigramme, vue, surface, avecDrapeaux(contexte), zonePixels, largeurPanneau(vue),
                           vue.lHauteurZone);
}

Survol DocumentLogigramme::survolerPanneau(PointL pixel, const EtatVue& vue, Surface& mesure) {
    // An empty Survol is returned whenever the pixel does not convert to the pane's logical plane
    // or no actor lies there.
    Survol s;
    const std::int32_t W = largeurPanneau(vue);
    std::int32_t x = 0, y = 0;
    if (!AFF_CalculerCoordonneesLogiquesActeurs(mesure, logigramme, vue, W, vue.lHauteurZone, pixel.x, x, pixel.y, y))
        return s;
    const std::int32_t indice = RechercherActeurClic(logigramme, vue, W, x, y);
    // The search's result is used only after checking the actor table holds that index, so a miss
    // returns the empty Survol.
    if (!logigramme.tActeurs.contient(indice)) return s;
    const Acteur& a = logigramme.tActeurs[indice];
    s.element = indice;
    s.sorte = SORTE_ACTEUR;
    s.texteStatut = a.strLibelle;
    s.texteStatutVue = a.strLibelle;
    // Only an actor with exactly one reference, stored at index 1, gets a direct target. Outside
    // version 1 files its status becomes "Accéder : type - reference - label", with the reference
    // part skipped when empty: type "T", reference "", label "L" gives "Accéder : T - L".
    if (a.nNbReferences == 1 && a.tReferences.contient(1)) {
        const Reference& r = a.tReferences[1];
        s.cible = r.strFichier;
        if (!logigramme.bLogigrammeVersion1) {
            s.texteStatut = "Accéder : " + r.strType;
            if (!r.strReference.empty()) s.texteStatut += " - " + r.strReference;
            s.texteStatut += " - " + r.strLibelle;
        }
    }
    // A pointer over the actor's comment takes priority over the link pointer, so the hand shows
    // only off the comment.
    if (GES_RechercherCommentaireActeurClic(logigramme, vue, W, x, y, indice)) {
        s.surCommentaire = true;
        s.commentaire = a.strCommentaire;
    } else if (a.nNbReferences > 0 && (!vue.bVue || !s.cible.empty())) {
        // In the overview only an actor that leads somewhere shows the link pointer.
        s.forme = FormePointeur::Main;
    }
    return s;
}

// ---- The whole picture ------------------------------------------------------------------------------

std::optional<CadreImage> DocumentLogigramme::preparerImage() {
    const Logigramme& l = logigramme;
    CadreImage cadre;
    // The picture is refused when either size comes out zero or negative.
    const bool pret = protegerEnSilence(false, [&] {
        const double w = l.lLargeurTache, h = l.lHauteurTache, gx = l.lEntreTachesX, gy = l.lEntreTachesY;
        // Width is one column step per column plus one more task width plus the actors column.
        // Example: 3 columns, task 100, gap 20, actors 150 gives 3 x 120 + 100 + 150 = 610.
        cadre.largeur = versEntier32(double(l.lNbColonnes) * (w + gx) + w + l.lLargeurColonneActeurs);
        cadre.hauteur = versEntier32(double(l.lNbLignes) * (h + gy) + h);
        // The origin starts half a task and half a gap left of the first task, then a whole actors
        // column further left: with the numbers above, -50 - 10 - 150 = -210.
        cadre.origine = {versEntier32(-w / 2.0 - gx / 2.0 - l.lLargeurColonneActeurs), versEntier32(-h - gy / 2.0)};
        return cadre.largeur > 0 && cadre.hauteur > 0;
    });
    if (!pret) return std::nullopt;
    return cadre;
}

void DocumentLogigramme::dessinerImage(Surface& surface, const ContexteDessin& contexteDonne) {
    const ContexteDessin contexte = avecDrapeaux(contexteDonne);
    // A printed page keeps the printer's font.
    if (contexte.cible() != CibleDessin::Impression) surface.choisirPolice(policeFenetre());
    surface.choisirCouleurTexte(NOIR);
    surface.definirFondTransparent(true);
    DessinerLogigramme(logigramme, surface, contexte);
    // The actors column at the left of the chart: its x runs from the picture's left edge. The
    // picture has room for the column as wide as the window shows it; a printed page draws it
    // at its width from the file whatever the zoom.
    const std::int32_t place = logigramme.lLargeurColonneActeurs;
    const bool impression = contexte.vue && contexte.vue->bImpressionEnCours;
    // The room left for the column always follows `place`; only the drawn width switches to the
    // stable width while printing.
    const std::int32_t W = impression ? logigramme.lLargeurColonneActeursStable : place;
    // The same left edge as the origin that `preparerImage` computes, so the column sits flush
    // with the picture's left border.
    const std::int32_t gauche =
        versEntier32Borne(-logigramme.lLargeurTache / 2.0 - logigramme.lEntreTachesX / 2.0 - place);
    // The column's background is drawn for all `lNbLignes` rows first, then the actors over it.
    AFF_DessinerColonneActeursImpression(logigramme, surface, logigramme.lNbLignes, contexte, W, gauche);
    AFF_DessinerActeurs(logigramme, surface, contexte, W, gauche);
}

ProprietesSortie DocumentLogigramme::proprietesSortie() const {
    const Logigramme& l = logigramme;
    ProprietesSortie p;
    p.titre = {l.cartouche.strLibelle, l.cartouche.strReference, l.cartouche.strRevision, l.bAfficheCopie};
    p.nomTravail = "Logigramme -" + l.cartouche.strLibelle;
    p.hauteurLibelle = l.lHauteurLibelle;
    // Mosaic pages overlap by half a task height.
    p.recouvrementMosaique = l.lHauteurTache / 2.0;
    return p;
}

// ---- JSON -------------------------------------------------------------------------------------------

namespace {

// A single-precision value of the file as the shortest decimal, of 6 to 9 significant digits,
// that reads back the same.
double reel(float f) {
    // A non-finite value is written as 0.
    if (!std::isfinite(f)) return 0.0;
    // A whole number below a million is exact as a double and is returned unchanged, without a
    // text round trip.
    if (std::fabs(f) < 1e6f && f == std::trunc(f)) return double(f);  // its own text at 6 digits
    char texte[32];
    // Other values go through their shortest decimal text: 0.1f becomes the double 0.1 rather than
    // its exact binary value 0.100000001490116. If parsing fails, `d` keeps its 0.
    const char* fin = ecrireReelCourt(texte, texte + sizeof texte, f, 6, 9);
    double d = 0;
    std::from_chars(texte, fin, d);
    return d;
}

void ecrireActeur(EcrivainJson& j, const Acteur& a) {
    j.debutObjet();
    j.membre("strLibelle", a.strLibelle);
    j.membre("lCouleurContour", a.lCouleurContour);
    j.membre("lCouleurFond", a.lCouleurFond);
    j.membre("lType", a.lType);
    j.membre("strCommentaire", a.strCommentaire);
    // The stored count is written as it is, next to the reference list, without being checked
    // against the list's length.
    j.membre("nNbReferences", std::int32_t(a.nNbReferences));
    j.cle("tReferences");
    ecrireReferences(j, a.tReferences);
    j.membre("bToutVisite", a.bToutVisite);
    j.membre("bEncadre", a.bEncadre);
    j.membre("nLongueurEncadre", std::int32_t(a.nLongueurEncadre));
    j.membre("lCouleurEncadre", a.lCouleurEncadre);
    j.finObjet();
}

void ecrireTache(EcrivainJson& j, const Tache& t) {
    j.debutObjet();
    j.membre("strLibelle", t.strLibelle);
    j.membre("lType", t.lType);
    // Both the coordinates text and the integer position and grid cell are written, exactly as
    // held.
    j.membre("strCoordonnees", t.strCoordonnees);
    j.membre("lX", t.lX);
    j.membre("lY", t.lY);
    j.membre("lColonne", t.lColonne);
    j.membre("lLigne", t.lLigne);
    j.membre("strCommentaire", t.strCommentaire);
    j.membre("nNbReferences", std::int32_t(t.nNbReferences));
    j.cle("tReferences");
    ecrireReferences(j, t.tReferences);
    j.membre("bToutVisite", t.bToutVisite);
    j.membre("bNaturePresente", t.bNaturePresente);
    j.membre("lNature", t.lNature);
    j.membre("strNature", t.strNature);
    j.finObjet();
}

// The fields that horizontal and vertical flows share, up to their link.
template <class Flux>
void ecrireChampsFlux(EcrivainJson& j, const Flux& f) {
    // Horizontal and vertical flows both begin with these four keys in this order, so their JSON
    // objects line up field by field.
    j.membre("strLibelleCondition", f.strLibelleCondition);
    j.membre("strLibelleSimple", f.strLibelleSimple);
    j.membre("strLibelle", f.strLibelle);
    j.membre("bCondition", f.bCondition);
}

template <class Flux>
void ecrireSuiteFlux(EcrivainJson& j, const Flux& f) {
    // Label and point positions are written both as rounded floats and as integers, exactly as
    // held.
    j.membre("lLargeurTexte", f.lLargeurTexte);
    j.membre("lHauteurTexte", f.lHauteurTexte);
    j.membre("fXLibelle", reel(f.fXLibelle));
    j.membre("fYLibelle", reel(f.fYLibelle));
    j.membre("lXLibelle", f.lXLibelle);
    j.membre("lYLibelle", f.lYLibelle);
    j.membre("fXPoint", reel(f.fXPoint));
    j.membre("fYPoint", reel(f.fYPoint));
    j.membre("lXPoint", f.lXPoint);
    j.membre("lYPoint", f.lYPoint);
    j.membre("strCommentaire", f.strCommentaire);
    j.membre("strFichier", f.strFichier);
    j.membre("strTypeLien", f.strTypeLien);
    j.membre("strLibelleLien", f.strLibelleLien);
    j.membre("strReferenceLien", f.strReferenceLien);
    j.membre("bVisite", f.bVisite);
}

void ecrireFluxH(EcrivainJson& j, const FluxH& f) {
    j.debutObjet();
    ecrireChampsFlux(j, f);
    // The horizontal flow's associated-document flag goes between the shared fields and the rest,
    // which fixes its key's place in the object.
    j.membre("bDocumentAssocie", f.bDocumentAssocie);
    ecrireSuiteFlux(j, f);
    j.finObjet();
}

void ecrireFluxV(EcrivainJson& j, const FluxV& f) {
    j.debutObjet();
    ecrireChampsFlux(j, f);
    ecrireSuiteFlux(j, f);
    // A vertical flow then appends both ends, as floats and then as integers.
    j.membre("fX1", reel(f.fX1));
    j.membre("fY1", reel(f.fY1));
    j.membre("fX2", reel(f.fX2));
    j.membre("fY2", reel(f.fY2));
    j.membre("lX1", f.lX1);
    j.membre("lY1", f.lY1);
    j.membre("lX2", f.lX2);
    j.membre("lY2", f.lY2);
    j.finObjet();
}

void ecrireFluxI(EcrivainJson& j, const FluxI& f) {
    j.debutObjet();
    j.membre("lNumFluxH", f.lNumFluxH);
    // The stored point count is written as is; the two arrays below follow their own lists'
    // lengths.
    j.membre("lNbPoints", f.lNbPoints);
    j.cle("tPointsGrille");
    j.debutTableau();
    // Grid points are floats written through `reel`; the integer points are written unrounded.
    for (const PointGrille& p : f.tPointsGrille) {
        j.debutObjet();
        j.membre("x", reel(p.x));
        j.membre("y", reel(p.y));
        j.finObjet();
    }
    j.finTableau();
    j.cle("tPoints");
    j.debutTableau();
    for (const PointL& p : f.tPoints) {
        j.debutObjet();
        j.membre("x", p.x);
        j.membre("y", p.y);
        j.finObjet();
    }
    j.finTableau();
    j.finObjet();
}

template <class T, class F>
void ecrireListe(EcrivainJson& j, const char* nom, const Liste<T>& liste, F&& ecrire) {
    // The key and its array are always written, so an empty list gives `[]` rather than a missing
    // key.
    j.cle(nom);
    j.debutTableau();
    for (const T& e : liste) ecrire(j, e);
    j.finTableau();
}

}  // namespace

void DocumentLogigramme::ecrireJson(EcrivainJson& j) const {
    const Logigramme& l = logigramme;
    j.debutObjet();
    // The type tag matches TYPE_LOGIGRAMME's code. Each list below keeps its stored count member
    // beside it.
    j.membre("type", "LGM");
    j.membre("legende", legendeLogigramme(l));
    j.membre("strNomFichier", l.strNomFichier);
    ecrireCartouche(j, l.cartouche, "Logigramme");
    j.membre("nNbURLLogigramme", std::int32_t(l.nNbURLLogigramme));
    j.cle("tURLLogigramme");
    ecrireReferences(j, l.tURLLogigramme);
    j.membre("bAfficheCopie", l.bAfficheCopie);
    j.membre("lLargeurActeur", l.lLargeurActeur);
    j.membre("lLargeurTache", l.lLargeurTache);
    j.membre("lNbLignesTache", l.lNbLignesTache);
    j.membre("lCouleurFluxH", l.lCouleurFluxH);
    j.membre("lCouleurFluxHAssocie", l.lCouleurFluxHAssocie);
    j.membre("lCouleurFluxV", l.lCouleurFluxV);
    j.membre("lCouleurFluxVInterneOutils", l.lCouleurFluxVInterneOutils);
    j.membre("lNbLignes", l.lNbLignes);
    j.membre("lNbColonnes", l.lNbColonnes);
    j.membre("lNbTaches", l.lNbTaches);
    j.membre("lNbFluxH", l.lNbFluxH);
    j.membre("lNbFluxI", l.lNbFluxI);
    j.membre("lNbFluxV", l.lNbFluxV);
    j.membre("bLogigrammeVersion1", l.bLogigrammeVersion1);
    j.membre("lHauteurLibelle", l.lHauteurLibelle);
    j.membre("lHauteurTache", l.lHauteurTache);
    j.membre("lEntreTachesX", l.lEntreTachesX);
    j.membre("lEntreTachesY", l.lEntreTachesY);
    j.membre("lLargeurColonne", l.lLargeurColonne);
    j.membre("lHauteurLigne", l.lHauteurLigne);
    j.membre("lHauteurActeur", l.lHauteurActeur);
    j.membre("lLargeurColonneActeurs", l.lLargeurColonneActeurs);
    j.membre("lLargeurColonneActeursStable", l.lLargeurColonneActeursStable);
    ecrireListe(j, "tActeurs", l.tActeurs, ecrireActeur);
    ecrireListe(j, "tTaches", l.tTaches, ecrireTache);
    ecrireListe(j, "tFluxH", l.tFluxH, ecrireFluxH);
    ecrireListe(j, "tFluxI", l.tFluxI, ecrireFluxI);
    ecrireListe(j, "tFluxV", l.tFluxV, ecrireFluxV);
    j.finObjet();
}

const DescriptionType& descriptionLogigramme() {
    // A function-local static is built once, on the first call; every caller gets the same object.
    static const DescriptionType description{
        .extension = "LGM",
        .libelleFiltre = "Logigramme (*.lgm)",
        .motifFiltre = "*.lgm",
        .tag = "Logigramme",
        .prefixeLegende = "Logigramme ",
        .rang = 1,
        .parametres =
            {
                .nom = "dlgParametresLogigramme",
                .legende = "Paramètres Logigramme",
                .largeur = 4170,
                .hauteur = 2985,
                .cases =
                    {
                        {ControleAffichage::Coordonnees, "ChkAppliquerCoordonnees", "Affichage des coordonnées ", 120,
                         "Présence des coordonnées Logigramme"},
                        {ControleAffichage::Grille, "chkAppliquerGrille", "Affichage de la grille ", 480,
                         "Présence de la grille Logigramme"},
                        {ControleAffichage::Liens, "chkAppliquerReferences", "Affichage des liens", 840,
                         "Présence des liens Logigramme"},
                    },
                .hautOptions = 1200,
                .cleContenu = "Présence des libellés Logigramme",
                .hautBoutons = 2520,
                .okParDefaut = true,
                // Its "Annuler" forgets that a content option was chosen.
                .annulerOublieChoix = true,
            },
        .libelleRecherche = "&Logigrammes",
        .rangRecherche = 3,
    };
    return description;
}

void enregistrerLogigramme() {
    // The factory makes a fresh, empty DocumentLogigramme for each document; `ouvrir` then fills
    // it.
    enregistrerType(descriptionLogigramme(), [] { return std::make_unique<DocumentLogigramme>(); });
}

}  // namespace orv
