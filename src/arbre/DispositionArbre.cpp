#include "arbre/DispositionArbre.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Echec.h"
#include "app/Messages.h"
#include "docread/Nombres.h"

namespace orv {

namespace {

// The counters of visible missions per level. Levels come from the file (16-bit, possibly 0,
// negative or beyond the largest level announced): every 16-bit level has its counter.
class CompteursNiveaux {
public:
    // Counters for the levels 0 to nbNiveauxMax; other levels are added when met.
    explicit CompteursNiveaux(std::int32_t nbNiveauxMax = 0);
    // Adds 1 to the counter of the level and returns it.
    std::int32_t incrementer(std::int16_t niveau);

private:
    std::int32_t base_ = 0;  // level of compteurs_[0]
    std::vector<std::int32_t> compteurs_;
};

CompteursNiveaux::CompteursNiveaux(std::int32_t nbNiveauxMax)
    : base_(0), compteurs_(static_cast<std::size_t>(std::clamp<std::int32_t>(nbNiveauxMax, 0, 32767)) + 1, 0) {}

std::int32_t CompteursNiveaux::incrementer(std::int16_t niveau) {
    std::int32_t i = std::int32_t(niveau) - base_;
    if (i < 0 || i >= static_cast<std::int32_t>(compteurs_.size())) {
        // A level outside those announced: counters for every 16-bit level from now on.
        std::vector<std::int32_t> tous(65536, 0);
        const std::int32_t decalage = base_ + 32768;
        std::copy(compteurs_.begin(), compteurs_.end(), tous.begin() + decalage);
        compteurs_.swap(tous);
        base_ = -32768;
        i = std::int32_t(niveau) - base_;
    }
    return ++compteurs_[static_cast<std::size_t>(i)];
}


constexpr std::int32_t ENTIER32_MIN = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t ENTIER32_MAX = std::numeric_limits<std::int32_t>::max();

// Scroll values stay within this, whatever the size of the tree.
constexpr double VALEUR_DEFILEMENT_MAX = 30000.0;

// A 64-bit intermediate brought back into a 32-bit field, saturating (positions of a broken
// document stay bounded instead of wrapping).
std::int32_t borne32(std::int64_t v) {
    if (v < ENTIER32_MIN) return ENTIER32_MIN;
    if (v > ENTIER32_MAX) return ENTIER32_MAX;
    return static_cast<std::int32_t>(v);
}

// The number of missions that really exist: the announced count, within the array.
std::int32_t nombreMissions(const Arbre& arbre) {
    return std::max<std::int32_t>(0, std::min(arbre.lNbMissions, arbre.tMissions.taille()));
}

bool indiceValide(const Arbre& arbre, std::int32_t i) { return i >= 1 && i <= nombreMissions(arbre); }

// A link read from a mission: 0 when it leads outside the missions.
std::int32_t lien(const Arbre& arbre, std::int32_t i) { return indiceValide(arbre, i) ? i : 0; }

// The walks visit each mission once in a sound tree; more visits than missions means the links
// loop, and the walk stops there.
Echec bouclage() { return Echec("Les liens entre les missions forment une boucle"); }

bool aDesEnfantsVisibles(const Arbre& arbre, const Mission& m) { return m.bDeploye && lien(arbre, m.lPremierFils) != 0; }

// Sizes the vertical extents of the subtrees to the missions (values already there are kept).
void preparerEtendues(Arbre& arbre) {
    const std::size_t taille = static_cast<std::size_t>(std::max<std::int32_t>(0, arbre.lNbMissions)) + 1;
    if (arbre.tYHautSousArbre.size() != taille) arbre.tYHautSousArbre.resize(taille, 0);
    if (arbre.tYBasSousArbre.size() != taille) arbre.tYBasSousArbre.resize(taille, 0);
    if (arbre.tXDroiteSousArbre.size() != taille) arbre.tXDroiteSousArbre.resize(taille, 0);
}

// Visits the visible subtree of `racine` in depth-first order (a mission before its children,
// children in sibling order). The stack holds, for each depth, the next mission of that depth.
template <class F>
void parcourirVisibles(Arbre& arbre, std::int32_t racine, F&& visiter) {
    if (!indiceValide(arbre, racine)) return;
    const std::int64_t n = nombreMissions(arbre);
    std::int64_t visites = 1;
    visiter(racine);
    std::vector<std::int32_t> pile;
    if (aDesEnfantsVisibles(arbre, arbre.tMissions[racine])) pile.push_back(arbre.tMissions[racine].lPremierFils);
    while (!pile.empty()) {
        const std::int32_t i = pile.back();
        if (++visites > n) throw bouclage();
        visiter(i);
        const Mission& m = arbre.tMissions[i];
        const std::int32_t suivant = lien(arbre, m.lSuivant);
        if (suivant != 0)
            pile.back() = suivant;
        else
            pile.pop_back();
        if (aDesEnfantsVisibles(arbre, m)) pile.push_back(m.lPremierFils);
    }
}

void placer(Arbre& arbre, CompteursNiveaux& compteurs, std::int32_t indice, std::int32_t& nFeuilles,
            std::int32_t& nNiveaux) {
    if (!indiceValide(arbre, indice)) return;
    preparerEtendues(arbre);
    const std::int64_t n = nombreMissions(arbre);
    const std::int64_t pasColonne = std::int64_t(arbre.lLargeurMission) + arbre.lEntreMissionsX;
    const std::int64_t pasLigne = std::int64_t(arbre.lHauteurMission) + arbre.lEntreMissionsY;
    std::vector<std::int32_t>& tHaut = arbre.tYHautSousArbre;
    std::vector<std::int32_t>& tBas = arbre.tYBasSousArbre;
    std::vector<std::int32_t>& tDroite = arbre.tXDroiteSousArbre;

    // A parent waiting for its children: the next child to place, the first and the last
    // placed, and the extent of the children placed so far.
    struct Cadre {
        std::int32_t mission;
        std::int32_t suivant;
        std::int32_t premier;
        std::int32_t dernier;
        std::int32_t haut;
        std::int32_t bas;
        std::int32_t droite;
    };
    std::vector<Cadre> pile;
    std::int64_t visites = 0;

    // Entering a mission: its rank, its column; a leaf or a collapsed mission takes the next
    // row at once. Returns true when the mission waits for its children.
    auto entrer = [&](std::int32_t i) -> bool {
        if (++visites > n) throw bouclage();
        Mission& m = arbre.tMissions[i];
        const std::int32_t c = m.nNiveau;
        m.lRang = compteurs.incrementer(m.nNiveau);
        if (nNiveaux < c + 1) nNiveaux = c + 1;
        m.lX = borne32((std::int64_t(c) - 1) * pasColonne);
        if (aDesEnfantsVisibles(arbre, m)) {
            pile.push_back({i, m.lPremierFils, m.lPremierFils, 0, ENTIER32_MAX, ENTIER32_MIN, m.lX});
            return true;
        }
        m.lY = borne32(std::int64_t(nFeuilles) * pasLigne);
        if (nFeuilles < ENTIER32_MAX) ++nFeuilles;
        tHaut[i] = m.lY;
        tBas[i] = m.lY;
        tDroite[i] = m.lX;
        return false;
    };
    // A mission placed with its subtree: its parent learns about it.
    auto terminer = [&](std::int32_t i) {
        if (pile.empty()) return;
        Cadre& parent = pile.back();
        parent.dernier = i;
        parent.haut = std::min(parent.haut, tHaut[i]);
        parent.bas = std::max(parent.bas, tBas[i]);
        parent.droite = std::max(parent.droite, tDroite[i]);
    };

    if (!entrer(indice)) return;
    while (!pile.empty()) {
        Cadre& cadre = pile.back();
        if (cadre.suivant != 0) {
            const std::int32_t enfant = cadre.suivant;
            cadre.suivant = lien(arbre, arbre.tMissions[enfant].lSuivant);
            if (!entrer(enfant)) terminer(enfant);  // `cadre` may be gone after entrer
        } else {
            const Cadre fini = cadre;
            pile.pop_back();
            Mission& m = arbre.tMissions[fini.mission];
            // Centred between the first and the last child.
            m.lY = versEntier32Borne(arrondir(arbre.tMissions[fini.premier].lY / 2.0 +
                                              arbre.tMissions[fini.dernier].lY / 2.0));
            tHaut[fini.mission] = std::min(fini.haut, m.lY);
            tBas[fini.mission] = std::max(fini.bas, m.lY);
            tDroite[fini.mission] = fini.droite;
            terminer(fini.mission);
        }
    }
}

void deplacer(Arbre& arbre, std::int32_t indice, std::int32_t dx, std::int32_t dy) {
    if (!indiceValide(arbre, indice)) return;
    const std::int64_t n = nombreMissions(arbre);
    std::int64_t visites = 0;
    auto bouger = [&](Mission& m) {
        m.lX = borne32(std::int64_t(m.lX) + dx);
        m.lY = borne32(std::int64_t(m.lY) + dy);
    };
    // The mission itself, then all its descendants (its own siblings stay where they are).
    bouger(arbre.tMissions[indice]);
    ++visites;
    std::vector<std::int32_t> pile;
    if (const std::int32_t f = lien(arbre, arbre.tMissions[indice].lPremierFils)) pile.push_back(f);
    while (!pile.empty()) {
        const std::int32_t i = pile.back();
        pile.pop_back();
        if (++visites > n) throw bouclage();
        Mission& m = arbre.tMissions[i];
        bouger(m);
        if (const std::int32_t s = lien(arbre, m.lSuivant)) pile.push_back(s);
        if (const std::int32_t f = lien(arbre, m.lPremierFils)) pile.push_back(f);
    }
}

// The extreme centre line of the visible leaves: the highest (smallest Y) or the lowest.
// Every leaf counts, one at Y 0 as well. False when there is no leaf to see.
bool extremeFeuilles(Arbre& arbre, std::int32_t racine, bool plusHaut, std::int32_t& extreme) {
    bool trouve = false;
    parcourirVisibles(arbre, racine, [&](std::int32_t i) {
        const Mission& m = arbre.tMissions[i];
        if (aDesEnfantsVisibles(arbre, m)) return;
        if (!trouve || (plusHaut ? m.lY < extreme : m.lY > extreme)) {
            extreme = m.lY;
            trouve = true;
        }
    });
    return trouve;
}

void hauteurDessus(Arbre& arbre, std::int32_t racine, std::int32_t& hauteur) {
    hauteur = 0;
    if (!indiceValide(arbre, racine)) return;
    std::int32_t yMin = 0;
    if (!extremeFeuilles(arbre, racine, true, yMin)) return;
    arbre.lYTravail = yMin;
    hauteur = borne32(std::int64_t(arbre.tMissions[racine].lY) - yMin);
}

void hauteurDessous(Arbre& arbre, std::int32_t racine, std::int32_t& hauteur) {
    hauteur = 0;
    if (!indiceValide(arbre, racine)) return;
    std::int32_t yMax = 0;
    if (!extremeFeuilles(arbre, racine, false, yMax)) return;
    arbre.lYTravail = yMax;
    hauteur = borne32(std::int64_t(yMax) - arbre.tMissions[racine].lY);
}

void mettreAJourEtenduesHorizontales(Arbre& arbre) {
    arbre.lLGaucheArbre = 0;
    arbre.lLDroiteArbre = borne32((std::int64_t(arbre.nNbNiveaux) - 1) *
                                  (std::int64_t(arbre.lLargeurMission) + arbre.lEntreMissionsX));
}

// The zoom ratio z; a view state out of its range counts as the smallest ratio.
double rapportZoom(const EtatVue& vue) {
    const double z = vue.fRapportZoom;
    return (std::isfinite(z) && z > 0.0) ? z : 0.1;
}

std::int32_t etendueZoom(const EtatVue& vue) {
    return 10 + std::clamp(vue.lIndiceZoom, EtatVue::ZOOM_MIN, EtatVue::ZOOM_MAX);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void AFF_DeplacerSousArbre(Arbre& arbre, std::int32_t indice, std::int32_t dx, std::int32_t dy) {
    protegerEnSilence([&] { deplacer(arbre, indice, dx, dy); });
}

void AFF_CalculerHauteurDessus(Arbre& arbre, std::int32_t racine, std::int32_t& hauteur) {
    hauteur = 0;
    protegerEnSilence([&] { hauteurDessus(arbre, racine, hauteur); });
}

void AFF_CalculerHauteurDessous(Arbre& arbre, std::int32_t racine, std::int32_t& hauteur) {
    hauteur = 0;
    protegerEnSilence([&] { hauteurDessous(arbre, racine, hauteur); });
}

void AFF_CalculerArbre(Arbre& arbre, std::int32_t racine, std::int32_t& nHDessus, std::int32_t& nHDessous,
                       std::int32_t& nNbNiveaux, std::int32_t dx, std::int32_t y) {
    nHDessus = 0;
    nHDessous = 0;
    nNbNiveaux = 0;
    if (!indiceValide(arbre, racine)) return;
    // On a failure the layout stops where it got.
    protegerEnSilence([&] {
        CompteursNiveaux compteurs(arbre.lNbNiveauxMax);
        std::int32_t nFeuilles = 0;
        placer(arbre, compteurs, racine, nFeuilles, nNbNiveaux);

        const std::int32_t dy = borne32(std::int64_t(y) - arbre.tMissions[racine].lY);
        deplacer(arbre, racine, dx, dy);
        parcourirVisibles(arbre, racine, [&](std::int32_t i) {
            arbre.tYHautSousArbre[static_cast<std::size_t>(i)] =
                borne32(std::int64_t(arbre.tYHautSousArbre[static_cast<std::size_t>(i)]) + dy);
            arbre.tYBasSousArbre[static_cast<std::size_t>(i)] =
                borne32(std::int64_t(arbre.tYBasSousArbre[static_cast<std::size_t>(i)]) + dy);
            arbre.tXDroiteSousArbre[static_cast<std::size_t>(i)] =
                borne32(std::int64_t(arbre.tXDroiteSousArbre[static_cast<std::size_t>(i)]) + dx);
        });

        arbre.lYTravail = 0;
        hauteurDessus(arbre, racine, nHDessus);
        arbre.lYTravail = 0;
        hauteurDessous(arbre, racine, nHDessous);

        // nNbNiveaux then holds the deepest visible level.
        if (nNbNiveaux > 1) nNbNiveaux -= 1;
    });
}

void disposerArbre(Arbre& arbre) {
    if (!indiceValide(arbre, arbre.nIndDebut)) return;
    AFF_CalculerArbre(arbre, arbre.nIndDebut, arbre.nHDessusArbre, arbre.nHDessousArbre, arbre.nNbNiveaux, 0, 0);
    mettreAJourEtenduesHorizontales(arbre);
}

void redisposerArbre(Arbre& arbre) {
    if (!indiceValide(arbre, arbre.nIndDebut)) return;
    const std::int32_t y = arbre.tMissions[arbre.nIndDebut].lY;
    AFF_CalculerArbre(arbre, arbre.nIndDebut, arbre.nHDessusArbre, arbre.nHDessousArbre, arbre.nNbNiveaux, 0, y);
    mettreAJourEtenduesHorizontales(arbre);
}

// ---------------------------------------------------------------------------------------------

RectL marqueurCommentaireMission(const Arbre& arbre, const Mission& m) {
    const double w = arbre.lLargeurMission, h = arbre.lHauteurMission;
    const std::int16_t v = versEntier16(arbre.lHauteurLibelle / 3.0);
    return {versEntier32(m.lX + w - v), versEntier32(m.lY - h / 2.0), versEntier32(m.lX + w),
            versEntier32(m.lY - h / 2.0 + v)};
}

RectL glypheMission(const Arbre& arbre, const Mission& m) {
    const double w = arbre.lLargeurMission, h = arbre.lHauteurMission;
    return {versEntier32(m.lX + w + 2), versEntier32(m.lY - h / 2.0), versEntier32(m.lX + w + 9),
            versEntier32(m.lY - h / 2.0 + 7)};
}

Mapping mappingArbre(const Arbre& arbre, const EtatVue& vue) {
    Mapping m;
    const double w = arbre.lLargeurMission;
    const double hauteurZone = vue.lHauteurZone;
    if (!vue.bVue) {
        // px = round(x z) + round((w / 2 - origin x) z), py = round(y z) + round(H / 2 - origin y z).
        const double z = rapportZoom(vue);
        const std::int32_t e = etendueZoom(vue);
        m.fenetreOrigine = {0, 0};
        m.fenetreEtendue = {10, 10};
        m.viewportEtendue = {e, e};
        m.viewportOrigine = {versEntier32Borne((w / 2.0 - vue.origine.x) * z),
                             versEntier32Borne(hauteurZone / 2.0 - vue.origine.y * z)};
        return m;
    }
    // Overview: the whole tree fitted into the area, each direction on its own scale.
    const double demiH = hauteurZone / 2.0;
    const std::int64_t demiHArrondi = versEntier32Borne(demiH);
    const std::int64_t h = arbre.lHauteurMission;
    const std::int64_t dessus = std::int64_t(arbre.nHDessusArbre) + h;
    const std::int64_t dessous = std::int64_t(arbre.nHDessousArbre) + h;
    const std::int64_t a = double(dessus) > demiH ? dessus : demiHArrondi;
    const std::int64_t b = double(dessous) > demiH ? dessous : demiHArrondi;
    const std::int64_t haut = double(dessus) > demiH ? -dessus : -demiHArrondi;
    const std::int64_t largeur =
        std::int64_t(arbre.lLDroiteArbre) + arbre.lLGaucheArbre + 2 * std::int64_t(arbre.lLargeurMission);
    m.fenetreOrigine = {versEntier32Borne(-w / 2.0 - arbre.lLGaucheArbre), borne32(haut)};
    m.fenetreEtendue = {std::max<std::int32_t>(1, borne32(largeur)), std::max<std::int32_t>(1, borne32(a + b))};
    m.viewportOrigine = {0, 0};
    m.viewportEtendue = {std::max<std::int32_t>(1, borne32(std::int64_t(vue.lLargeurZone) - 3)),
                         std::max<std::int32_t>(1, borne32(std::int64_t(vue.lHauteurZone) - 3))};
    return m;
}

// ---------------------------------------------------------------------------------------------

BarresArbre calculerBarresArbre(Arbre& arbre, EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                bool bReinitialiser) {
    const double z = rapportZoom(vue);
    const double W = vue.lLargeurFenetre;
    const double H = vue.lHauteurZone;
    const double w = arbre.lLargeurMission;
    const double h = arbre.lHauteurMission;
    const double dessus = arbre.nHDessusArbre;
    const double dessous = arbre.nHDessousArbre;
    const double gauche = arbre.lLGaucheArbre;
    const double droite = arbre.lLDroiteArbre;

    // Scroll scale: the scroll values must stay within 30000.
    const double excedents[] = {std::fabs(-dessus - h + H / (2 * z)), std::fabs(dessous + h - H / (2 * z)), gauche,
                                std::fabs(droite + 2 * w - W / z)};
    const double plusGrand = *std::max_element(std::begin(excedents), std::end(excedents));
    const double r = plusGrand > VALEUR_DEFILEMENT_MAX ? VALEUR_DEFILEMENT_MAX / plusGrand : 1.0;
    arbre.fRapportGestionScrollBars = r;

    BarresArbre barres;

    // A step of at least one unit, so that the arrows always move the view.
    BarreDefilement& v = barres.verticale;
    v.petitPas = std::max<std::int32_t>(1, versEntier32Borne(h * r));
    v.grandPas = H > 2 * h * z ? std::max<std::int32_t>(1, versEntier32Borne((H / z - h) * r)) : v.petitPas;
    v.min = (dessus + h) * z > H / 2 ? versEntier32Borne((-dessus - h + H / (2 * z)) * r) : 0;
    v.max = (dessous + h) * z > H / 2 ? versEntier32Borne((dessous + h - H / (2 * z)) * r) : 0;

    BarreDefilement& hz = barres.horizontale;
    hz.petitPas = std::max<std::int32_t>(1, versEntier32Borne(w * r));
    hz.grandPas = W > 2 * w * z ? std::max<std::int32_t>(1, versEntier32Borne((W / z - w) * r)) : hz.petitPas;
    hz.min = gauche * z > 0 ? versEntier32Borne(-gauche * r) : 0;
    hz.max = (droite + 2 * w) * z > W ? versEntier32Borne((droite + 2 * w - W / z) * r) : 0;

    if (bReinitialiser) {
        valeurH = 0;
        valeurV = 0;
    }
    // As a scroll bar does when it gets its range.
    hz.valeur = std::clamp(valeurH, std::min(hz.min, hz.max), std::max(hz.min, hz.max));
    v.valeur = std::clamp(valeurV, std::min(v.min, v.max), std::max(v.min, v.max));

    vue.origine = {origineDepuisValeurArbre(arbre, hz.valeur), origineDepuisValeurArbre(arbre, v.valeur)};
    return barres;
}

void calculerRectangleVueArbre(const Arbre& arbre, EtatVue& vue) {
    const double z = rapportZoom(vue);
    const double W = vue.lLargeurFenetre;
    const double H = vue.lHauteurZone;
    const double demiW = arbre.lLargeurMission / 2.0;
    const double x = vue.origine.x;
    const double y = vue.origine.y;
    vue.lGaucheVue = versEntier32Borne(x - demiW);
    vue.lHautVue = versEntier32Borne(y - H / (2 * z));
    vue.lDroiteVue = versEntier32Borne(x - demiW + W / z - 2 * z);
    vue.lBasVue = versEntier32Borne(y + H / (2 * z) - 2 * z);
}

double echelleDefilementArbre(const Arbre& arbre) {
    const double r = arbre.fRapportGestionScrollBars;
    return (std::isfinite(r) && r > 0.0) ? r : 1.0;
}

std::int32_t origineDepuisValeurArbre(const Arbre& arbre, std::int32_t valeur) {
    return versEntier32Borne(valeur / echelleDefilementArbre(arbre));
}


}  // namespace orv
