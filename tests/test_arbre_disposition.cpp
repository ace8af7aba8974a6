// Layout of the functional tree and its coordinate system: positions, extents, the mapping of
// the drawing area, the scroll bars and the view origin.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "arbre/Arbre.h"
#include "arbre/DispositionArbre.h"
#include "platform/SurfaceQt.h"
#include "view/EtatVue.h"
#include "view/Mapping.h"
#include "view/Surface.h"

using namespace orv;

namespace {

// Box 100 × 44, 28 between levels, 14 between boxes: a column every 128, a row every 58.
constexpr std::int32_t W_MISSION = 100;
constexpr std::int32_t H_MISSION = 44;
constexpr std::int32_t GX = 28;
constexpr std::int32_t GY = 14;
constexpr std::int32_t COLONNE = W_MISSION + GX;
constexpr std::int32_t LIGNE = H_MISSION + GY;

// Builds a tree in memory; missions are linked by their indices as the reader links them.
class Constructeur {
public:
    Constructeur() {
        arbre.lLargeurMission = W_MISSION;
        arbre.lHauteurMission = H_MISSION;
        arbre.lEntreMissionsX = GX;
        arbre.lEntreMissionsY = GY;
        arbre.lHauteurLibelle = GY;
        dernierEnfant_.push_back(0);
    }

    // Adds a mission under `parent` (0 for the root) after its last child; returns its index.
    std::int32_t ajouter(std::int32_t parent, int niveau, bool deploye = true) {
        Mission m;
        m.nNiveau = static_cast<std::int16_t>(niveau);
        m.lRang = niveau;
        m.bDeploye = deploye;
        m.lParent = parent;
        arbre.tMissions.ajouter(std::move(m));
        const std::int32_t i = arbre.tMissions.taille();
        arbre.lNbMissions = i;
        if (niveau > arbre.lNbNiveauxMax) arbre.lNbNiveauxMax = niveau;
        dernierEnfant_.push_back(0);
        if (parent != 0) {
            const std::int32_t precedent = dernierEnfant_[static_cast<std::size_t>(parent)];
            if (precedent == 0) {
                arbre.tMissions[parent].lPremierFils = i;
            } else {
                arbre.tMissions[precedent].lSuivant = i;
                arbre.tMissions[i].lPrecedent = precedent;
            }
            dernierEnfant_[static_cast<std::size_t>(parent)] = i;
        }
        return i;
    }

    Arbre arbre;

private:
    std::vector<std::int32_t> dernierEnfant_;
};

Mission& M(Arbre& a, std::int32_t i) { return a.tMissions[i]; }

// A surface that only converts points through its mapping, with saved states, to check the
// two conversion procedures; it can be told to fail.
class SurfaceConversion : public Surface {
public:
    Mapping mapping;
    std::vector<Mapping> pile;
    bool echouer = false;

    int sauver() override {
        pile.push_back(mapping);
        return int(pile.size());
    }
    void restaurer(int niveau = -1) override {
        if (niveau < 0) niveau = int(pile.size());
        if (niveau < 1 || niveau > int(pile.size())) return;
        mapping = pile[static_cast<std::size_t>(niveau - 1)];
        pile.resize(static_cast<std::size_t>(niveau - 1));
    }
    void definirFenetre(PointL o, TailleL e) override {
        mapping.fenetreOrigine = o;
        mapping.fenetreEtendue = e;
    }
    void definirViewport(PointL o, TailleL e) override {
        mapping.viewportOrigine = o;
        mapping.viewportEtendue = e;
    }
    PointL versPhysique(PointL p) const override {
        if (echouer) throw Echec("Surface indisponible");
        return mapping.versPhysique(p);
    }
    PointL versLogique(PointL p) const override {
        if (echouer) throw Echec("Surface indisponible");
        return mapping.versLogique(p);
    }
    Plume choisirPlume(const Plume& p) override { return p; }
    Brosse choisirBrosse(const Brosse& b) override { return b; }
    Police choisirPolice(const Police& p) override { return p; }
    Police police() const override { return {}; }
    Couleur choisirCouleurTexte(Couleur c) override { return c; }
    void definirFondTransparent(bool) override {}
    void definirModeInversion(bool) override {}
    void ligne(PointL, PointL) override {}
    void rectangle(const RectL&) override {}
    void rectangleArrondi(const RectL&, std::int32_t, std::int32_t) override {}
    void polygone(const std::vector<PointL>&) override {}
    void ellipse(const RectL&) override {}
    void ecrireTexte(PointL, const std::string&) override {}
    std::int32_t dessinerTexte(const std::string&, RectL&, unsigned) override { return 0; }
    TailleL mesurerTexte(const std::string&) const override { return {}; }
    void clipRectangle(const RectL&) override {}
    void clipPolygone(const std::vector<PointL>&) override {}
    void supprimerClip() override {}
};

// Collects the failure reports for the duration of a test.
class Rapports {
public:
    Rapports() {
        ancien_ = installerGestionnaireEchecs(
            [this](const std::string& t, const std::string& d) { titres.push_back(t), descriptions.push_back(d); });
    }
    ~Rapports() { installerGestionnaireEchecs(ancien_); }
    std::vector<std::string> titres, descriptions;

private:
    GestionnaireEchecs ancien_;
};

EtatVue vueNormale(std::int32_t largeur, std::int32_t hauteur, std::int32_t zoom = 0, PointL origine = {}) {
    EtatVue v;
    v.changerZoom(zoom);
    v.origine = origine;
    v.lLargeurFenetre = largeur;
    v.lLargeurZone = largeur;
    v.lHauteurZone = hauteur;
    return v;
}

// A root with n leaves.
Arbre racineEtFeuilles(int n) {
    Constructeur c;
    const std::int32_t r = c.ajouter(0, 1);
    for (int i = 0; i < n; ++i) c.ajouter(r, 2);
    return std::move(c.arbre);
}

// The realistic tree:
//   R (level 1)
//   ├ A: A1, A2, A3
//   ├ B (collapsed): B1, B2
//   └ C: C1, C2
struct ArbreTroisNiveaux {
    Arbre a;
    std::int32_t R, A, A1, A2, A3, B, B1, B2, C, C1, C2;
    ArbreTroisNiveaux() {
        Constructeur c;
        R = c.ajouter(0, 1);
        A = c.ajouter(R, 2);
        A1 = c.ajouter(A, 3);
        A2 = c.ajouter(A, 3);
        A3 = c.ajouter(A, 3);
        B = c.ajouter(R, 2, false);
        B1 = c.ajouter(B, 3);
        B2 = c.ajouter(B, 3);
        C = c.ajouter(R, 2);
        C1 = c.ajouter(C, 3);
        C2 = c.ajouter(C, 3);
        a = std::move(c.arbre);
    }
};

double secondesDepuis(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layout

TEST(DispositionArbre, RacineAvecDeuxFeuilles) {
    // Even row (58): both heights are half a row. Odd row (59): the parent's centre
    // line rounds half to even (29.5 gives 30), so the two heights differ by one.
    struct Cas {
        std::int32_t gy, dessus, dessous;
    };
    for (const Cas& cas : {Cas{14, 29, 29}, Cas{15, 30, 29}}) {
        SCOPED_TRACE(cas.gy);
        Arbre a = racineEtFeuilles(2);
        a.lEntreMissionsY = cas.gy;
        disposerArbre(a);
        const std::int32_t ligne = H_MISSION + cas.gy;
        EXPECT_EQ(M(a, 1).lY, 0);
        EXPECT_EQ(M(a, 1).lX, 0);
        EXPECT_EQ(M(a, 2).lX, COLONNE);
        EXPECT_EQ(M(a, 3).lX, COLONNE);
        EXPECT_EQ(M(a, 3).lY - M(a, 2).lY, ligne);
        EXPECT_EQ(M(a, 2).lY, -cas.dessus);
        EXPECT_EQ(a.nHDessusArbre, cas.dessus);
        EXPECT_EQ(a.nHDessousArbre, cas.dessous);
        EXPECT_EQ(a.nNbNiveaux, 2);
        EXPECT_EQ(a.lLGaucheArbre, 0);
        EXPECT_EQ(a.lLDroiteArbre, COLONNE);
        EXPECT_EQ(M(a, 1).lRang, 1);
        EXPECT_EQ(M(a, 2).lRang, 1);
        EXPECT_EQ(M(a, 3).lRang, 2);
    }
}

TEST(DispositionArbre, RacineSeule) {
    Arbre a = racineEtFeuilles(0);
    M(a, 1).lX = 999;
    M(a, 1).lY = -999;
    disposerArbre(a);
    EXPECT_EQ(M(a, 1).lX, 0);
    EXPECT_EQ(M(a, 1).lY, 0);
    EXPECT_EQ(a.nHDessusArbre, 0);
    EXPECT_EQ(a.nHDessousArbre, 0);
    EXPECT_EQ(a.nNbNiveaux, 1);
    EXPECT_EQ(a.lLDroiteArbre, 0);
    ASSERT_EQ(a.tYHautSousArbre.size(), 2u);
    EXPECT_EQ(a.tYHautSousArbre[1], 0);
    EXPECT_EQ(a.tYBasSousArbre[1], 0);
}

TEST(DispositionArbre, ArbreATroisNiveauxAvecMissionRepliee) {
    ArbreTroisNiveaux t;
    Arbre& a = t.a;
    // Positions left by an earlier layout below the collapsed mission.
    M(a, t.B1).lX = 1000, M(a, t.B1).lY = 500, M(a, t.B1).lRang = 7;
    M(a, t.B2).lX = 1000, M(a, t.B2).lY = 600, M(a, t.B2).lRang = 8;
    disposerArbre(a);

    // Rows before the move: A1 0, A2 58, A3 116, B 174, C1 232, C2 290; A 58, C 261,
    // R round(29 + 130.5) = 160; then everything moves up by 160.
    struct Attendu {
        std::int32_t i, x, y, rang;
    };
    const Attendu attendus[] = {
        {t.R, 0, 0, 1},
        {t.A, COLONNE, -102, 1},
        {t.A1, 2 * COLONNE, -160, 1},
        {t.A2, 2 * COLONNE, -102, 2},
        {t.A3, 2 * COLONNE, -44, 3},
        {t.B, COLONNE, 14, 2},
        {t.C, COLONNE, 101, 3},
        {t.C1, 2 * COLONNE, 72, 4},
        {t.C2, 2 * COLONNE, 130, 5},
        // Not visible: not placed, ranks kept, but moved with their subtree.
        {t.B1, 1000, 500 - 160, 7},
        {t.B2, 1000, 600 - 160, 8},
    };
    for (const Attendu& e : attendus) {
        SCOPED_TRACE(e.i);
        EXPECT_EQ(M(a, e.i).lX, e.x);
        EXPECT_EQ(M(a, e.i).lY, e.y);
        EXPECT_EQ(M(a, e.i).lRang, e.rang);
    }
    EXPECT_EQ(a.nHDessusArbre, 160);
    EXPECT_EQ(a.nHDessousArbre, 130);
    EXPECT_EQ(a.nNbNiveaux, 3);
    EXPECT_EQ(a.lLDroiteArbre, 2 * COLONNE);

    // Vertical extents of the visible subtrees.
    struct Etendue {
        std::int32_t i, haut, bas;
    };
    for (const Etendue& e : {Etendue{t.R, -160, 130}, Etendue{t.A, -160, -44}, Etendue{t.B, 14, 14},
                             Etendue{t.C, 72, 130}, Etendue{t.A2, -102, -102}}) {
        SCOPED_TRACE(e.i);
        EXPECT_EQ(a.tYHautSousArbre[static_cast<std::size_t>(e.i)], e.haut);
        EXPECT_EQ(a.tYBasSousArbre[static_cast<std::size_t>(e.i)], e.bas);
    }
}

TEST(DispositionArbre, ReplierReduitLesEtenduesEtDeplierLesRetablit) {
    ArbreTroisNiveaux t;
    Arbre& a = t.a;
    disposerArbre(a);
    const Arbre avant = a;

    // C holds the lowest leaves.
    M(a, t.C).bDeploye = false;
    redisposerArbre(a);
    EXPECT_EQ(M(a, t.R).lY, 0);
    EXPECT_EQ(a.nHDessusArbre, 145);
    EXPECT_EQ(a.nHDessousArbre, 87);
    EXPECT_EQ(M(a, t.C).lY, 87);
    EXPECT_EQ(M(a, t.C).lRang, 3);
    EXPECT_EQ(a.lLDroiteArbre, 2 * COLONNE);  // A still shows level 3

    // A then holds the deepest level alone.
    M(a, t.A).bDeploye = false;
    redisposerArbre(a);
    EXPECT_EQ(a.nNbNiveaux, 2);
    EXPECT_EQ(a.lLDroiteArbre, COLONNE);
    EXPECT_EQ(a.nHDessusArbre, 58);
    EXPECT_EQ(a.nHDessousArbre, 58);

    M(a, t.A).bDeploye = true;
    M(a, t.C).bDeploye = true;
    redisposerArbre(a);
    for (std::int32_t i = 1; i <= a.lNbMissions; ++i) {
        SCOPED_TRACE(i);
        if (i == t.B1 || i == t.B2) continue;  // hidden: moved along with B, never re-placed
        EXPECT_EQ(M(a, i).lX, avant.tMissions[i].lX);
        EXPECT_EQ(M(a, i).lY, avant.tMissions[i].lY);
        EXPECT_EQ(M(a, i).lRang, avant.tMissions[i].lRang);
    }
    EXPECT_EQ(a.nHDessusArbre, avant.nHDessusArbre);
    EXPECT_EQ(a.nHDessousArbre, avant.nHDessousArbre);
    EXPECT_EQ(a.lLDroiteArbre, avant.lLDroiteArbre);
}

TEST(DispositionArbre, LaRedispositionLaisseLaRacineEnPlace) {
    ArbreTroisNiveaux t;
    Arbre& a = t.a;
    disposerArbre(a);
    M(a, t.R).lY = 500;
    M(a, t.C).bDeploye = false;
    redisposerArbre(a);
    EXPECT_EQ(M(a, t.R).lX, 0);
    EXPECT_EQ(M(a, t.R).lY, 500);
    EXPECT_EQ(M(a, t.A1).lY, 500 - 145);
    EXPECT_EQ(a.nHDessusArbre, 145);
    EXPECT_EQ(a.nHDessousArbre, 87);
}

TEST(DispositionArbre, DeplacementHorizontalEtFeuilleAYZero) {
    // The root asked at Y 29 puts the highest leaf exactly at 0: it still counts as the
    // highest leaf.
    Arbre a = racineEtFeuilles(2);
    std::int32_t dessus = -1, dessous = -1, niveaux = -1;
    AFF_CalculerArbre(a, 1, dessus, dessous, niveaux, 40, 29);
    EXPECT_EQ(M(a, 2).lY, 0);
    EXPECT_EQ(M(a, 3).lY, 58);
    EXPECT_EQ(M(a, 1).lY, 29);
    EXPECT_EQ(dessus, 29);
    EXPECT_EQ(dessous, 29);
    EXPECT_EQ(niveaux, 2);
    EXPECT_EQ(M(a, 1).lX, 40);
    EXPECT_EQ(M(a, 2).lX, COLONNE + 40);
    EXPECT_EQ(a.tYHautSousArbre[1], 0);
    EXPECT_EQ(a.tYBasSousArbre[1], 58);

    // The same with the lowest leaf at 0.
    AFF_CalculerArbre(a, 1, dessus, dessous, niveaux, 0, -29);
    EXPECT_EQ(M(a, 3).lY, 0);
    EXPECT_EQ(dessus, 29);
    EXPECT_EQ(dessous, 29);
}

TEST(DispositionArbre, LeRateauNeChangePasLaDisposition) {
    ArbreTroisNiveaux t1, t2;
    // The rake is a display flag of the view: the model laid out is the same either way.
    disposerArbre(t1.a);
    disposerArbre(t2.a);
    for (std::int32_t i = 1; i <= t1.a.lNbMissions; ++i) {
        EXPECT_EQ(M(t1.a, i).lX, M(t2.a, i).lX);
        EXPECT_EQ(M(t1.a, i).lY, M(t2.a, i).lY);
        EXPECT_EQ(M(t1.a, i).lRang, M(t2.a, i).lRang);
    }
    EXPECT_EQ(t1.a.nHDessusArbre, t2.a.nHDessusArbre);
    EXPECT_EQ(t1.a.nHDessousArbre, t2.a.nHDessousArbre);
    EXPECT_EQ(t1.a.lLDroiteArbre, t2.a.lLDroiteArbre);
}

TEST(DispositionArbre, NiveauxHorsDesBornesDuFichier) {
    // Levels of a broken file: 0, negative, extremes of 16 bits, beyond the announced maximum.
    for (int niveau : {0, -5, 32767, -32768, 9}) {
        SCOPED_TRACE(niveau);
        Constructeur c;
        const std::int32_t r = c.ajouter(0, 1);
        const std::int32_t x = c.ajouter(r, niveau);
        const std::int32_t y = c.ajouter(r, niveau);
        c.arbre.lNbNiveauxMax = 2;
        disposerArbre(c.arbre);
        Arbre& a = c.arbre;
        EXPECT_EQ(M(a, x).lRang, niveau == 1 ? 2 : 1);
        EXPECT_EQ(M(a, y).lRang, niveau == 1 ? 3 : 2);
        EXPECT_EQ(M(a, x).lX, (niveau - 1) * COLONNE);
        EXPECT_EQ(a.nHDessusArbre, 29);
        EXPECT_EQ(a.nNbNiveaux, std::max(niveau, 1));  // the deepest level seen, the root's at least
    }
}

TEST(DispositionArbre, ModelesCassesSansPlantageNiBoucle) {
    // No mission; a root out of range: nothing changes.
    {
        Arbre vide;
        vide.nHDessusArbre = 7;
        disposerArbre(vide);
        redisposerArbre(vide);
        EXPECT_EQ(vide.nHDessusArbre, 7);
        Arbre a = racineEtFeuilles(2);
        a.nIndDebut = 4;
        disposerArbre(a);
        a.nIndDebut = 0;
        redisposerArbre(a);
        std::int32_t d = 1, e = 1, n = 1;
        AFF_CalculerArbre(a, -3, d, e, n, 0, 0);
        EXPECT_EQ(d, 0);
        EXPECT_EQ(n, 0);
        AFF_DeplacerSousArbre(a, 99, 1, 1);
    }
    // Links out of range end the chains; loops in the links stop the walk.
    struct Cas {
        const char* nom;
        void (*casser)(Arbre&);
    };
    const Cas cas[] = {
        {"suivant hors limites", [](Arbre& a) { a.tMissions[3].lSuivant = 1000; }},
        {"premier fils hors limites", [](Arbre& a) { a.tMissions[2].lPremierFils = -4; }},
        {"boucle de freres", [](Arbre& a) { a.tMissions[3].lSuivant = 2; }},
        {"fils vers la racine", [](Arbre& a) { a.tMissions[2].lPremierFils = 1; }},
        {"fils vers lui-meme", [](Arbre& a) { a.tMissions[3].lPremierFils = 3; }},
        {"compte superieur au tableau", [](Arbre& a) { a.lNbMissions = 50; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Arbre a = racineEtFeuilles(2);
        c.casser(a);
        disposerArbre(a);
        redisposerArbre(a);
        AFF_DeplacerSousArbre(a, 1, 5, 5);
        std::int32_t h = 0;
        AFF_CalculerHauteurDessus(a, 1, h);
        AFF_CalculerHauteurDessous(a, 1, h);
    }
    // An out-of-range link only ends its chain: the rest is laid out normally.
    Arbre a = racineEtFeuilles(2);
    a.tMissions[3].lSuivant = 1000;
    disposerArbre(a);
    EXPECT_EQ(a.nHDessusArbre, 29);
    EXPECT_EQ(a.nHDessousArbre, 29);
}

TEST(DispositionArbre, GrandsArbresSansRecursionEnTempsLineaire) {
    // A chain of 100 000 siblings.
    {
        Arbre a = racineEtFeuilles(100000);
        const auto t0 = std::chrono::steady_clock::now();
        disposerArbre(a);
        M(a, 1).bDeploye = false;
        redisposerArbre(a);
        M(a, 1).bDeploye = true;
        redisposerArbre(a);
        EXPECT_LT(secondesDepuis(t0), 1.0);
        // Rows 0 to 99 999 × 58 = 5 799 942; the root at their middle, 2 899 971.
        EXPECT_EQ(a.nHDessusArbre, 2899971);
        EXPECT_EQ(a.nHDessousArbre, 2899971);
        EXPECT_EQ(M(a, 100001).lY, 2899971);
        EXPECT_EQ(M(a, 100001).lRang, 100000);
        EXPECT_EQ(a.tYBasSousArbre[1], 2899971);
    }
    // A tree 100 000 deep (levels wrap as 16-bit values would in such a file).
    {
        Constructeur c;
        std::int32_t parent = 0;
        for (int i = 1; i <= 100000; ++i) parent = c.ajouter(parent, static_cast<std::int16_t>(i));
        Arbre& a = c.arbre;
        const auto t0 = std::chrono::steady_clock::now();
        disposerArbre(a);
        AFF_DeplacerSousArbre(a, 1, 3, 4);
        redisposerArbre(a);
        EXPECT_LT(secondesDepuis(t0), 1.0);
        EXPECT_EQ(a.nHDessusArbre, 0);
        EXPECT_EQ(a.nHDessousArbre, 0);
        EXPECT_EQ(M(a, 100000).lY, 4);  // the single leaf, at the root's Y
        EXPECT_EQ(a.nNbNiveaux, 32767);
        EXPECT_EQ(M(a, 100000).lX, (std::int16_t(100000) - 1) * COLONNE);
    }
}

TEST(DispositionArbre, HauteursAuDelaDe16Bits) {
    // 2 000 visible leaves: 57 971 above and below the root.
    Arbre a = racineEtFeuilles(2000);
    disposerArbre(a);
    EXPECT_EQ(a.nHDessusArbre, 57971);
    EXPECT_EQ(a.nHDessousArbre, 57971);
    EXPECT_EQ(M(a, 2).lY, -57971);
    EXPECT_EQ(M(a, 2001).lY, 57971);

    // It scrolls like a small one: the scale keeps the values within 30000, and the far end of
    // the vertical bar shows the lowest box with a margin of h / 2.
    EtatVue v = vueNormale(300, 300);
    BarresArbre b = calculerBarresArbre(a, v, 0, 1000000, false);
    const double r = 30000.0 / (57971 + 44 - 150);
    EXPECT_DOUBLE_EQ(a.fRapportGestionScrollBars, r);
    EXPECT_EQ(b.verticale.max, 30000);
    EXPECT_EQ(b.verticale.min, -30000);
    EXPECT_EQ(b.verticale.valeur, 30000);
    EXPECT_EQ(b.verticale.petitPas, 23);  // 44 × r
    EXPECT_EQ(v.origine.y, 57865);
    const PointL bas = mappingArbre(a, v).versPhysique({0, 57971 + H_MISSION / 2});
    EXPECT_EQ(bas.y, 300 - H_MISSION / 2);
}

// ---------------------------------------------------------------------------------------------
// Mapping

TEST(MappingArbre, VueNormaleSelonLaFormule) {
    Arbre a = racineEtFeuilles(2);
    disposerArbre(a);
    for (std::int32_t zoom = EtatVue::ZOOM_MIN; zoom <= EtatVue::ZOOM_MAX; ++zoom) {
        SCOPED_TRACE(zoom);
        EtatVue v = vueNormale(640, 481, zoom, {30, -17});
        const Mapping m = mappingArbre(a, v);
        EXPECT_EQ(m.fenetreEtendue, (TailleL{10, 10}));
        EXPECT_EQ(m.viewportEtendue, (TailleL{10 + zoom, 10 + zoom}));
        EXPECT_EQ(m.fenetreOrigine, (PointL{0, 0}));
        const double z = v.fRapportZoom;
        const PointL origine{std::int32_t(std::nearbyint((50.0 - 30) * z)),
                             std::int32_t(std::nearbyint(481 / 2.0 + 17 * z))};
        EXPECT_EQ(m.viewportOrigine, origine);
        for (std::int32_t x : {-1000, -51, -7, 0, 3, 15, 25, 128, 4321}) {
            const PointL p = m.versPhysique({x, x / 2});
            EXPECT_EQ(p.x, std::int32_t(std::nearbyint(x * (10 + zoom) / 10.0)) + origine.x);
            EXPECT_EQ(p.y, std::int32_t(std::nearbyint((x / 2) * (10 + zoom) / 10.0)) + origine.y);
        }
    }
    // w / 2 and H / 2 are halves, not integer divisions: w 101, H 303 at zoom 1 (z 1.1).
    a.lLargeurMission = 101;
    Mapping m = mappingArbre(a, vueNormale(640, 303, 1));
    EXPECT_EQ(m.viewportOrigine.x, 56);   // 50.5 × 1.1 = 55.55
    EXPECT_EQ(m.viewportOrigine.y, 152);  // 151.5, half to even
    m = mappingArbre(a, vueNormale(640, 301, 0));
    EXPECT_EQ(m.viewportOrigine.x, 50);   // 50.5, half to even
    EXPECT_EQ(m.viewportOrigine.y, 150);  // 150.5, half to even
}

TEST(MappingArbre, LargeurDUneBoiteAuxPasExtremes) {
    Arbre a = racineEtFeuilles(2);
    disposerArbre(a);
    struct Cas {
        std::int32_t zoom, largeurPixels;
    };
    for (const Cas& c : {Cas{10, 200}, Cas{-9, 10}, Cas{0, 100}, Cas{19, 290}}) {
        SCOPED_TRACE(c.zoom);
        EtatVue v = vueNormale(640, 480, c.zoom);
        const Mapping m = mappingArbre(a, v);
        const Mission& f = M(a, 2);
        EXPECT_EQ(m.versPhysique({f.lX + W_MISSION, f.lY}).x - m.versPhysique({f.lX, f.lY}).x, c.largeurPixels);
    }
    EtatVue v;
    v.changerZoom(10);
    EXPECT_FLOAT_EQ(v.fRapportZoom, 2.0f);
    v.changerZoom(-9);
    EXPECT_FLOAT_EQ(v.fRapportZoom, 0.1f);
}

TEST(MappingArbre, AllerRetourPixelLogiqueAChaquePasEtEnVueGenerale) {
    ArbreTroisNiveaux t;
    disposerArbre(t.a);
    std::vector<Mapping> mappings;
    for (std::int32_t zoom = EtatVue::ZOOM_MIN; zoom <= EtatVue::ZOOM_MAX; ++zoom)
        mappings.push_back(mappingArbre(t.a, vueNormale(500, 400, zoom, {77, -33})));
    EtatVue generale = vueNormale(500, 400, 0, {77, -33});
    generale.bVue = true;
    mappings.push_back(mappingArbre(t.a, generale));
    generale.lLargeurZone = 41;  // squeezed: both scales below 1
    mappings.push_back(mappingArbre(t.a, generale));

    for (std::size_t k = 0; k < mappings.size(); ++k) {
        SCOPED_TRACE(k);
        const Mapping& m = mappings[k];
        for (std::int32_t u = -600; u <= 600; u += 7) {
            // A pixel goes to the logical point drawn nearest to it, and back.
            if (m.echelleX() <= 1.0 && m.echelleY() <= 1.0) {
                const PointL px{u, -u / 3};
                EXPECT_EQ(m.versPhysique(m.versLogique(px)), px);
            }
            // A logical point comes back from its pixel when pixels are finer than units.
            if (m.echelleX() >= 1.0 && m.echelleY() >= 1.0) {
                const PointL p{u, u / 2};
                EXPECT_EQ(m.versLogique(m.versPhysique(p)), p);
            }
        }
    }
}

TEST(MappingArbre, VueGeneraleEtireUnArbreHautEtEtroit) {
    Arbre a = racineEtFeuilles(50);  // 2 levels, 2 842 units tall
    disposerArbre(a);
    EtatVue v = vueNormale(800, 600);
    v.bVue = true;
    const Mapping m = mappingArbre(a, v);
    const std::int32_t haut = -(a.nHDessusArbre + H_MISSION), bas = a.nHDessousArbre + H_MISSION;
    EXPECT_EQ(m.fenetreOrigine, (PointL{-50, haut}));
    EXPECT_EQ(m.fenetreEtendue, (TailleL{COLONNE + 2 * W_MISSION, bas - haut}));
    EXPECT_EQ(m.viewportEtendue, (TailleL{797, 597}));
    // The logical extent touches both edges: stretched across, squeezed down.
    EXPECT_EQ(m.versPhysique({-W_MISSION / 2, haut}), (PointL{0, 0}));
    EXPECT_EQ(m.versPhysique({COLONNE + 3 * W_MISSION / 2, bas}), (PointL{797, 597}));
    EXPECT_GT(m.echelleX(), 2.0);
    EXPECT_LT(m.echelleY(), 0.25);

    // A tree lower than the area: each half is H / 2 (rounded, halves to even).
    Arbre seule = racineEtFeuilles(0);
    disposerArbre(seule);
    v.lHauteurZone = 303;
    const Mapping ms = mappingArbre(seule, v);
    EXPECT_EQ(ms.fenetreOrigine, (PointL{-50, -152}));
    EXPECT_EQ(ms.fenetreEtendue, (TailleL{2 * W_MISSION, 304}));
    EXPECT_EQ(ms.viewportEtendue, (TailleL{797, 300}));
}

TEST(MappingArbre, ConversionsSurUneSurfaceQt) {
    ArbreTroisNiveaux t;
    disposerArbre(t.a);
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    SurfaceQt dc(&painter);
    for (bool generale : {false, true}) {
        for (std::int32_t zoom = EtatVue::ZOOM_MIN; zoom <= EtatVue::ZOOM_MAX; ++zoom) {
            SCOPED_TRACE(zoom);
            EtatVue v = vueNormale(320, 240, zoom, {90, -25});
            v.bVue = generale;
            const Mapping m = mappingArbre(t.a, v);
            // The surface converts as the mapping the layout computes, both ways.
            EtatSauve etat(dc);
            appliquerMapping(dc, m);
            for (std::int32_t i = 1; i <= t.a.lNbMissions; ++i) {
                const Mission& mi = M(t.a, i);
                const PointL p = dc.versPhysique({mi.lX, mi.lY});
                EXPECT_EQ(p, m.versPhysique({mi.lX, mi.lY}));
                EXPECT_EQ(dc.versLogique(p), m.versLogique(p));
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Scroll bars, view origin, view rectangle

TEST(DefilementArbre, UnArbreQuiTientDansLaFenetre) {
    Arbre a = racineEtFeuilles(3);
    disposerArbre(a);
    EtatVue v = vueNormale(800, 600, 0, {5, 5});
    const BarresArbre b = calculerBarresArbre(a, v, 12, -40, false);
    EXPECT_EQ(b.horizontale.min, 0);
    EXPECT_EQ(b.horizontale.max, 0);
    EXPECT_EQ(b.verticale.min, 0);
    EXPECT_EQ(b.verticale.max, 0);
    EXPECT_EQ(b.horizontale.valeur, 0);
    EXPECT_EQ(b.verticale.valeur, 0);
    EXPECT_EQ(a.fRapportGestionScrollBars, 1.0);
    EXPECT_EQ(v.origine, (PointL{0, 0}));
    EXPECT_EQ(b.horizontale.petitPas, W_MISSION);
    EXPECT_EQ(b.horizontale.grandPas, 800 - W_MISSION);
    EXPECT_EQ(b.verticale.petitPas, H_MISSION);
    EXPECT_EQ(b.verticale.grandPas, 600 - H_MISSION);
}

TEST(DefilementArbre, BornesEtPasAuxBordsDeLArbre) {
    // 20 leaves: 551 above and below the root; levels 1 and 2 (lLDroiteArbre 128).
    Arbre a = racineEtFeuilles(20);
    disposerArbre(a);
    ASSERT_EQ(a.nHDessusArbre, 551);
    struct Cas {
        std::int32_t zoom, largeur, hauteur;
        BarreDefilement h, v;
    };
    const Cas cas[] = {
        {0, 300, 300, {0, 28, 100, 200, 0}, {-445, 445, 44, 256, 0}},
        {0, 400, 300, {0, 0, 100, 300, 0}, {-445, 445, 44, 256, 0}},
        {10, 300, 300, {0, 178, 100, 100, 0}, {-520, 520, 44, 106, 0}},
        // A window lower than two rows: the large step is the small step.
        {0, 300, 80, {0, 28, 100, 200, 0}, {-555, 555, 44, 44, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.zoom * 1000 + c.largeur);
        EtatVue v = vueNormale(c.largeur, c.hauteur, c.zoom);
        const BarresArbre b = calculerBarresArbre(a, v, 0, 0, true);
        const BarreDefilement* paires[][2] = {{&b.horizontale, &c.h}, {&b.verticale, &c.v}};
        for (auto& p : paires) {
            EXPECT_EQ(p[0]->min, p[1]->min);
            EXPECT_EQ(p[0]->max, p[1]->max);
            EXPECT_EQ(p[0]->petitPas, p[1]->petitPas);
            EXPECT_EQ(p[0]->grandPas, p[1]->grandPas);
        }
    }

    // The far ends leave w / 2 beyond the deepest level and h / 2 beyond the extreme boxes.
    EtatVue v = vueNormale(300, 300);
    BarresArbre b = calculerBarresArbre(a, v, 10000, 10000, false);
    EXPECT_EQ(b.horizontale.valeur, 28);
    EXPECT_EQ(b.verticale.valeur, 445);
    Mapping m = mappingArbre(a, v);
    EXPECT_EQ(m.versPhysique({COLONNE + W_MISSION, 551 + H_MISSION / 2}), (PointL{300 - 50, 300 - 22}));
    b = calculerBarresArbre(a, v, -10000, -10000, false);
    EXPECT_EQ(b.verticale.valeur, -445);
    m = mappingArbre(a, v);
    EXPECT_EQ(m.versPhysique({0, -551 - H_MISSION / 2}), (PointL{50, 22}));
    // Values inside the ranges are kept; the reset brings them back to 0.
    b = calculerBarresArbre(a, v, 7, -100, false);
    EXPECT_EQ(b.horizontale.valeur, 7);
    EXPECT_EQ(b.verticale.valeur, -100);
    EXPECT_EQ(v.origine.y, -100);
    b = calculerBarresArbre(a, v, 7, -100, true);
    EXPECT_EQ(b.horizontale.valeur, 0);
    EXPECT_EQ(b.verticale.valeur, 0);
    EXPECT_EQ(v.origine.x, 0);
}

TEST(DefilementArbre, EchelleDUnArbreLargeEtDUnArbreHaut) {
    // 300 levels deep: lLDroiteArbre 299 × 128 = 38 272.
    Constructeur c;
    std::int32_t parent = 0;
    for (int i = 1; i <= 300; ++i) parent = c.ajouter(parent, i);
    Arbre& a = c.arbre;
    disposerArbre(a);
    ASSERT_EQ(a.lLDroiteArbre, 38272);
    EtatVue v = vueNormale(472, 300);
    BarresArbre b = calculerBarresArbre(a, v, 30000, 0, false);
    const double r = 30000.0 / (38272 + 200 - 472);
    EXPECT_DOUBLE_EQ(a.fRapportGestionScrollBars, r);
    EXPECT_EQ(b.horizontale.max, 30000);
    EXPECT_EQ(b.horizontale.valeur, 30000);
    EXPECT_EQ(v.origine.x, 38000);
    EXPECT_EQ(b.horizontale.petitPas, 79);  // 100 × 0.789...
    EXPECT_EQ(b.verticale.max, 0);
    // The origin of a scroll value.
    EXPECT_EQ(origineDepuisValeurArbre(a, 15000), 19000);
}

TEST(DefilementArbre, RectangleDeVue) {
    Arbre a = racineEtFeuilles(2);
    a.lLargeurMission = 101;
    a.lEntreMissionsY = 15;
    EXPECT_DOUBLE_EQ(echelleDefilementArbre(a), 1.0);

    EtatVue v = vueNormale(500, 301, 10, {200, -40});  // z = 2
    calculerRectangleVueArbre(a, v);
    EXPECT_EQ(v.lGaucheVue, 150);  // 200 - 50.5 = 149.5, half to even
    EXPECT_EQ(v.lHautVue, -115);   // -40 - 75.25
    EXPECT_EQ(v.lDroiteVue, 396);  // 149.5 + 250 - 4 = 395.5
    EXPECT_EQ(v.lBasVue, 31);      // -40 + 75.25 - 4
}
