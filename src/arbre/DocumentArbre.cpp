/*
 * Presents the functional tree as a document view. Opening reads into a temporary tree that
 * replaces `arbre` only when the read succeeds. Most view methods hand `arbre` to the layout,
 * drawing and reading helpers. The whole-picture output is a three-call sequence: preparerImage
 * saves the root's position and lays the tree out again for export, dessinerImage draws that
 * layout, and terminerImage puts the root back and lays the tree out for the window. The file also
 * writes every field of the tree as JSON, and builds and registers the kind's description.
 */
#include "arbre/DocumentArbre.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "app/Echec.h"
#include "app/Messages.h"
#include "arbre/DessinArbre.h"
#include "arbre/DispositionArbre.h"
#include "arbre/InteractionArbre.h"
#include "arbre/LectureArbre.h"
#include "docread/Nombres.h"
#include "navigation/Acces.h"
#include "recherche/TableRecherche.h"
#include "view/EcrivainJson.h"
#include "view/Outils.h"
#include "view/RegistreTypes.h"

namespace orv {

ResultatOuverture DocumentArbre::ouvrir(const std::string& chemin, Surface& mesure) {
    Arbre lu;
    // Reading into a local tree means a failed open leaves the tree on display untouched.
    ResultatOuverture resultat = ouvrirArbre(chemin, lu, mesure);
    // When the result is not ok, `arbre` keeps its previous content.
    if (!resultat.ok) return resultat;
    arbre = std::move(lu);
    arbre.strNomFichier = chemin;
    return resultat;
}

void DocumentArbre::reprendreEtat(const DocumentVue& ancien) {
    // Only a previous tree document hands over its states; any other kind of view is ignored.
    const auto* precedent = dynamic_cast<const DocumentArbre*>(&ancien);
    if (!precedent) return;
    // Missions are matched by their numbers (the first of a number written twice).
    std::unordered_map<std::string_view, bool> deployees;
    // The count is clamped at zero so that a negative mission count cannot turn into a huge
    // size_t.
    deployees.reserve(std::size_t(std::max<std::int32_t>(0, precedent->arbre.lNbMissions)));
    // The keys are views into the previous document's numbers, which stay alive for this call.
    // try_emplace keeps the state of a number's first occurrence.
    for (const Mission& m : precedent->arbre.tMissions) deployees.try_emplace(m.strNumero, m.bDeploye);
    bool change = false;
    for (Mission& m : arbre.tMissions) {
        const auto trouve = deployees.find(m.strNumero);
        if (trouve != deployees.end() && trouve->second != m.bDeploye) {
            m.bDeploye = trouve->second;
            change = true;
        }
    }
    // The layout is redone only when some expanded state actually changed.
    if (change) redisposerArbre(arbre);
}

void DocumentArbre::prendreParametresAffichage(const Parametres& p) {
    definirDrapeauxAffichage(p.affichageDe(TYPE_ARBRE).drapeaux());
}

std::string DocumentArbre::legende() const { return legendeArbre(arbre); }

double DocumentArbre::echelleDefilement() const { return echelleDefilementArbre(arbre); }

// Both axes use the same conversion, so the direction flag is ignored.
std::int32_t DocumentArbre::origineDepuisValeur(bool, std::int32_t valeur) const {
    return origineDepuisValeurArbre(arbre, valeur);
}

BarresDefilement DocumentArbre::calculerBarres(EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                               bool bReinitialiser) {
    return calculerBarresArbre(arbre, vue, valeurH, valeurV, bReinitialiser);
}

Mapping DocumentArbre::mapping(const EtatVue& vue) const { return mappingArbre(arbre, vue); }

void DocumentArbre::calculerRectangleVue(EtatVue& vue) const { calculerRectangleVueArbre(arbre, vue); }

RectL DocumentArbre::etendueDeplacementRectVue(const EtatVue& vue, PointL souris) const {
    // The vertical limits take the tree's extent above and below plus one box height, but never
    // less than half the zone. For example, with zone height 600 and extent above 200, 200 is not
    // over 300, so the top becomes -300.
    const double w = arbre.lLargeurMission, h = arbre.lHauteurMission;
    const double H = vue.lHauteurZone;
    const double dessus = double(arbre.nHDessusArbre) + h, dessous = double(arbre.nHDessousArbre) + h;
    const double T = dessus > H / 2 ? -dessus : -arrondir(H / 2);
    const double B = dessous > H / 2 ? dessous : arrondir(H / 2);
    RectL r;
    // The horizontal range runs from half a box left of the leftmost column to one and a half
    // boxes right of the rightmost. Each limit is made relative by adding the pointer and
    // subtracting the matching edge of the current view.
    r.gauche = versEntier32Borne(-w / 2 - arbre.lLGaucheArbre + souris.x - vue.lGaucheVue);
    r.haut = versEntier32Borne(T + souris.y - vue.lHautVue);
    r.droite = versEntier32Borne(arbre.lLDroiteArbre + 3 * w / 2 + souris.x - vue.lDroiteVue);
    r.bas = versEntier32Borne(B + souris.y - vue.lBasVue);
    return r;
}

void DocumentArbre::peindre(Surface& surface, const EtatVue& vue, const EtatVue& vueRectangle,
                            const RectL& zonePixels, const ContexteDessin& contexte) {
    dessinerVueArbre(arbre, vue, vueRectangle, surface, avecDrapeaux(contexte), zonePixels);
}

// ---- The whole picture ----------------------------------------------------------------------------

std::optional<CadreImage> DocumentArbre::preparerImage() {
    // The flag is cleared first so that a preparation refused on a missing root leaves
    // terminerImage with nothing to restore.
    imagePreparee_ = false;
    const std::int32_t racine = arbre.nIndDebut;
    if (!arbre.tMissions.contient(racine)) return std::nullopt;
    // The root's window position is saved before the layout below moves it.
    racineAvantImage_ = {arbre.tMissions[racine].lX, arbre.tMissions[racine].lY};
    // The flag is set before laying out, so the root is restored even when this layout fails.
    imagePreparee_ = true;
    // As the copy does: the tree laid out again from the first column, the root at Y 0.
    CadreImage cadre;
    const bool dispose = protegerEnSilence(false, [&] {
        const double w = arbre.lLargeurMission, h = arbre.lHauteurMission, gx = arbre.lEntreMissionsX;
        const std::int32_t niveauRacine = arbre.tMissions[racine].nNiveau;
        std::int32_t dessus = 0, dessous = 0, niveaux = 0;
        // The root's column is placed so that level 1 sits at X 0. With w 100 and gx 20, a root of
        // level 1 starts at 0 and a root of level 0 starts at 120.
        AFF_CalculerArbre(arbre, racine, dessus, dessous, niveaux, versEntier32((1.0 - niveauRacine) * (w + gx)), 0);
        // This is the number of columns from the root's level to the deepest one.
        const double n = double(niveaux) - niveauRacine + 1;
        // Each side gets half a box of margin. With 3 columns, w 100 and gx 20, the width is 2·120
        // + 200 = 440.
        cadre.largeur = versEntier32((n - 1) * (w + gx) + 2 * w);
        cadre.hauteur = versEntier32(double(dessus) + dessous + 2 * h);
        // The origin lies half a box left of the first column and one box above the subtree's top,
        // matching the margins in width and height.
        cadre.origine = {versEntier32(-w / 2), versEntier32(-double(dessus) - h)};
        // A frame with no width or height counts as a failed layout, so no image is offered.
        return cadre.largeur > 0 && cadre.hauteur > 0;
    });
    if (!dispose) return std::nullopt;
    return cadre;
}

void DocumentArbre::dessinerImage(Surface& surface, const ContexteDessin& contexte) {
    // A printed page keeps the printer's font.
    if (contexte.cible() != CibleDessin::Impression) surface.choisirPolice(policeFenetre());
    surface.choisirCouleurTexte(NOIR);
    // Drawing starts from the root, using whatever layout preparerImage left.
    AFF_DessinerArbre(arbre, surface, arbre.nIndDebut, avecDrapeaux(contexte));
}

void DocumentArbre::terminerImage() {
    // This runs only after preparerImage saved a position. Clearing the flag makes a second call
    // do nothing.
    if (!imagePreparee_) return;
    imagePreparee_ = false;
    protegerEnSilence([&] {
        const std::int32_t racine = arbre.nIndDebut;
        if (!arbre.tMissions.contient(racine)) return;
        // The root gets its saved coordinates back before the layout is rebuilt from it for the
        // window.
        arbre.tMissions[racine].lX = racineAvantImage_.x;
        arbre.tMissions[racine].lY = racineAvantImage_.y;
        redisposerArbre(arbre);
    });
}

ProprietesSortie DocumentArbre::proprietesSortie() const {
    ProprietesSortie p;
    p.titre = {arbre.cartouche.strLibelle, arbre.cartouche.strReference, arbre.cartouche.strRevision, arbre.bAfficheCopie};
    // The job name is a fixed prefix followed by the caption's label.
    p.nomTravail = "Arbre fonctionnel -" + arbre.cartouche.strLibelle;
    p.paysage = false;
    p.hauteurLibelle = arbre.lHauteurLibelle;
    // Tiles overlap by half a mission's height.
    p.recouvrementMosaique = arbre.lHauteurMission / 2.0;
    p.facteurCopie = 40.0;
    p.limiteCopie = false;
    return p;
}

// ---- JSON -----------------------------------------------------------------------------------------

namespace {

// Writes one mission as an object with every field, in a fixed order. The references are written
// as a nested value under their key.
void ecrireMission(EcrivainJson& j, const Mission& m) {
    j.debutObjet();
    j.membre("strNumero", m.strNumero);
    j.membre("lX", m.lX);
    j.membre("lY", m.lY);
    j.membre("strLibelle", m.strLibelle);
    j.membre("lPrecedent", m.lPrecedent);
    j.membre("lSuivant", m.lSuivant);
    j.membre("lParent", m.lParent);
    j.membre("lPremierFils", m.lPremierFils);
    // The level is written as a 32-bit integer.
    j.membre("nNiveau", std::int32_t(m.nNiveau));
    j.membre("lRang", m.lRang);
    j.membre("lCouleurContour", m.lCouleurContour);
    j.membre("lCouleurFond", m.lCouleurFond);
    j.membre("strCommentaire", m.strCommentaire);
    j.cle("tReferences");
    ecrireReferences(j, m.tReferences);
    j.membre("lNbReferences", m.lNbReferences);
    j.membre("lIndiceLogigrammePrincipal", m.lIndiceLogigrammePrincipal);
    j.membre("bDeploye", m.bDeploye);
    j.membre("bToutVisite", m.bToutVisite);
    j.finObjet();
}

}  // namespace

// Writes the whole tree as one object tagged "ABF", with the caption, the title block, the sizes
// and every mission in list order.
void DocumentArbre::ecrireJson(EcrivainJson& j) const {
    const Arbre& a = arbre;
    j.debutObjet();
    j.membre("type", "ABF");
    j.membre("legende", legendeArbre(a));
    j.membre("strNomFichier", a.strNomFichier);
    ecrireCartouche(j, a.cartouche, "Arbre");
    j.membre("bAfficheCopie", a.bAfficheCopie);
    j.cle("tURLArbre");
    ecrireReferences(j, a.tURLArbre);
    j.membre("nNbURLArbre", a.nNbURLArbre);
    j.membre("lNbLignesMission", a.lNbLignesMission);
    j.membre("lLargeurMission", a.lLargeurMission);
    j.membre("lHauteurLibelle", a.lHauteurLibelle);
    j.membre("lHauteurMission", a.lHauteurMission);
    j.membre("lEntreMissionsX", a.lEntreMissionsX);
    j.membre("lEntreMissionsY", a.lEntreMissionsY);
    j.membre("lNbMissions", a.lNbMissions);
    j.membre("lNbNiveauxMax", a.lNbNiveauxMax);
    j.membre("nIndDebut", a.nIndDebut);
    j.cle("tMissions");
    j.debutTableau();
    for (const Mission& m : a.tMissions) ecrireMission(j, m);
    j.finTableau();
    j.membre("nHDessusArbre", a.nHDessusArbre);
    j.membre("nHDessousArbre", a.nHDessousArbre);
    j.membre("nNbNiveaux", a.nNbNiveaux);
    j.membre("lLGaucheArbre", a.lLGaucheArbre);
    j.membre("lLDroiteArbre", a.lLDroiteArbre);
    j.finObjet();
}

const DescriptionType& descriptionArbre() {
    // The static is built once, on the first call, and the same object is returned on every call.
    static const DescriptionType description{
        .extension = "ABF",
        .libelleFiltre = "Arbre Fonctionnel (*.abf)",
        .motifFiltre = "*.abf",
        .tag = "Arbre Fonctionnel",
        .prefixeLegende = "Arbre fonctionnel ",
        .rang = 3,
        .parametres =
            {
                .nom = "dlgParametresArbre",
                .legende = "Paramètres Arbre Fonctionnel",
                .largeur = 4185,
                .hauteur = 3225,
                .cases =
                    {
                        {CONTROLE_RATEAU, "chkAppliquerRateau", "Affichage en rateau", 120, "Tracé Rateau Arbre"},
                        {ControleAffichage::Coordonnees, "ChkAppliquerCoordonnees", "Affichage des coordonnées", 480,
                         "Présence des coordonnées Arbre"},
                        {ControleAffichage::Liens, "chkAppliquerReferences", "Affichage des liens", 840,
                         "Présence des liens Arbre"},
                        // Keeping the expanded state changes nothing that is drawn.
                        {CONTROLE_ARCHITECTURE, "chkAppliquerArchitecture", "Sauvegarde de l'architecture de l'arbre",
                         2400, "Sauvegarde architecture Arbre", false},
                    },
                .hautOptions = 1200,
                .cleContenu = "Présence des libellés Arbre",
                .hautBoutons = 2760,
                .okParDefaut = false,
            },
        .libelleRecherche = "Ar&bres Fonctionnels",
        .rangRecherche = 1,
    };
    return description;
}

void enregistrerArbre() {
    // The factory gives each opened tree a new, empty document.
    enregistrerType(descriptionArbre(), [] { return std::make_unique<DocumentArbre>(); });
}

}  // namespace orv
