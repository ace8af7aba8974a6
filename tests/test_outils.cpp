// The drawing toolkit: link font, centred writers, strip fill, text width, reference tests.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <string>
#include <vector>

#include "view/EcrivainJson.h"
#include "view/Outils.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

// The recorder's fixed metric: 6 units per character, line height = font height + 3 (14 for
// the default font of height 11).
constexpr int LARGEUR_CAR = 6;
constexpr int CY = 14;

EtatVue ecran() { return EtatVue{}; }
EtatVue copie(bool couleur) {
    EtatVue v;
    v.bExportationEnCours = true;
    v.bCopieEnCours = true;
    v.bImpressionCouleur = couleur;
    return v;
}
EtatVue impression(bool couleur) {
    EtatVue v;
    v.bImpressionEnCours = true;
    v.bImpressionCouleur = couleur;
    return v;
}

// Writes "Lien" between the pair and "Après" after it; returns the two recorded lines.
std::vector<std::string> ecrireLien(const EtatVue& vue, bool visite, std::optional<Police>* creeeVue = nullptr,
                                    const std::optional<Police>& policeImpression = std::nullopt) {
    SurfaceEnregistreuse s;
    s.choisirPolice(policeFenetre());
    std::optional<Police> precedente, creee;
    AFF_InstallerFontURL(s, vue, precedente, creee, visite, policeImpression);
    s.ecrireTexte({0, 0}, "Lien");
    if (creeeVue) *creeeVue = creee;
    EXPECT_EQ(AFF_LibererFontURL(s, vue, precedente, creee), 0);
    s.ecrireTexte({0, 20}, "Après");
    EXPECT_EQ(s.police(), policeFenetre());
    return s.lignes();
}

// Texts written by a writer: "x,y \"text\"" each.
std::vector<std::string> textes(const SurfaceEnregistreuse& s) {
    std::vector<std::string> r;
    for (const auto& l : s.lignesContenant("texte ")) {
        const auto fin = l.find('"', l.find('"') + 1);
        r.push_back(l.substr(6, fin + 1 - 6));
    }
    return r;
}

// A measuring surface with its own metric (12 units per character, lines 20 high), to show
// where a writer takes its measures.
class MesureLarge : public SurfaceEnregistreuse {
public:
    TailleL mesurerTexte(const std::string& t) const override {
        return {std::int32_t(12 * versCodePoints(t).size()), 20};
    }
};

Reference ref(const std::string& fichier, bool visite) {
    Reference r;
    r.strFichier = fichier;
    r.bDejaVisite = visite;
    return r;
}

ListeReferences liste(std::initializer_list<Reference> refs) {
    ListeReferences l;
    for (const auto& r : refs) l.ajouter(r);
    return l;
}

}  // namespace

TEST(PoliceLien, CouleurEtSoulignementSelonLeMode) {
    struct Cas {
        const char* nom;
        EtatVue vue;
        bool visite;
        const char* couleur;
    };
    const Cas cas[] = {
        {"écran, non visité", ecran(), false, "#0000FF"},
        {"écran, visité", ecran(), true, "#8000FF"},
        {"copie en couleur", copie(true), false, "#0000FF"},
        {"copie sans couleur", copie(false), true, "#000000"},
        {"impression en couleur", impression(true), true, "#8000FF"},
        {"impression sans couleur", impression(false), false, "#000000"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto l = ecrireLien(c.vue, c.visite);
        ASSERT_EQ(l.size(), 2u);
        EXPECT_NE(l[0].find("police=Arial,11,gras,souligné"), std::string::npos) << l[0];
        EXPECT_NE(l[0].find(std::string("couleur=") + c.couleur), std::string::npos) << l[0];
        // After the release: the previous font, in black.
        EXPECT_NE(l[1].find("police=Arial,11,gras couleur=#000000"), std::string::npos) << l[1];
    }
}

TEST(PoliceLien, EnImpressionLaPoliceDuTravailEstChoisieEtRienNEstCree) {
    Police lienImpression = policeEnPoints("Arial", 8.25, true);
    lienImpression.hauteur = 40;
    lienImpression.souligne = true;
    std::optional<Police> creee;
    const auto l = ecrireLien(impression(true), false, &creee, lienImpression);
    EXPECT_FALSE(creee.has_value());
    EXPECT_NE(l[0].find("police=Arial,40,gras,souligné couleur=#0000FF"), std::string::npos) << l[0];

    // On the screen the created font is the current one underlined.
    ecrireLien(ecran(), false, &creee);
    ASSERT_TRUE(creee.has_value());
    Police attendue = policeFenetre();
    attendue.souligne = true;
    EXPECT_EQ(*creee, attendue);
}

TEST(PoliceLien, LaLiberationSansPoliceInstalleeRemetSeulementLeNoir) {
    SurfaceEnregistreuse s;
    s.choisirCouleurTexte(rgb(1, 2, 3));
    std::optional<Police> precedente, creee;
    EXPECT_EQ(AFF_LibererFontURL(s, ecran(), precedente, creee), 0);
    s.ecrireTexte({0, 0}, "x");
    EXPECT_NE(s.lignes()[0].find("couleur=#000000"), std::string::npos);
}

TEST(ReferencesCibles, CompteDesCiblesNonVides) {
    const auto l = liste({ref("A.LGM", false), ref("", false), ref("B.DGE", false)});
    EXPECT_EQ(OUT_CompterURLFichier(3, l), 2);
    EXPECT_EQ(OUT_CompterURLFichier(2, l), 1);
    EXPECT_EQ(OUT_CompterURLFichier(0, l), 0);
    EXPECT_EQ(OUT_CompterURLFichier(4, l), 0);  // beyond the list: a failure, 0
    EXPECT_EQ(OUT_CompterURLFichier(-1, l), 0);
}

TEST(ReferencesCibles, ToutVisite) {
    struct Cas {
        const char* nom;
        ListeReferences l;
        std::int32_t n;
        bool attendu;
    };
    const Cas cas[] = {
        {"liste vide", liste({}), 0, false},
        {"n nul", liste({ref("A", true)}), 0, false},
        {"toutes visitées", liste({ref("A", true), ref("B", true)}), 2, true},
        {"la première non visitée", liste({ref("A", false), ref("B", true)}), 2, false},
        {"la dernière non visitée", liste({ref("A", true), ref("B", false)}), 2, false},
        {"les n premières visitées", liste({ref("A", true), ref("B", false)}), 1, true},
        {"n au-delà de la liste", liste({ref("A", true)}), 3, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(OUT_ToutVisite(c.n, c.l), c.attendu);
    }
}

TEST(LargeurTexte, MesureEtDepassement) {
    SurfaceEnregistreuse s;
    EXPECT_EQ(OUT_LargeurTexte(s, "abc"), 3 * LARGEUR_CAR);
    EXPECT_EQ(OUT_LargeurTexte(s, "é"), LARGEUR_CAR);  // one character, two bytes
    EXPECT_EQ(OUT_LargeurTexte(s, ""), 0);
    // Wider than a 16-bit value: 0.
    EXPECT_EQ(OUT_LargeurTexte(s, std::string(6000, 'x')), 0);
}

TEST(TexteCentre, UneLigneGardeLePrefixeQuiTientEtRienDAutre) {
    SurfaceEnregistreuse s, mesure;
    // "Plan de" is 42 wide and fits in 50; "Plan de charge" (84) does not.
    const RectL boite{100, 10, 150, 10 + CY + 1};
    EXPECT_TRUE(AFF_EcrireTexteCentre(s, "Plan de charge", boite, mesure, ecran()));
    EXPECT_EQ(textes(s), (std::vector<std::string>{"104,10 \"Plan de\""}));
}

TEST(TexteCentre, DecoupageEnLignes) {
    struct Cas {
        const char* nom;
        std::string texte;
        RectL boite;
        std::vector<std::string> attendu;
    };
    const Cas cas[] = {
        // Two lines: the prefix that fits, then the rest centred.
        {"deux lignes", "Plan de charge", {100, 10, 150, 10 + 2 * CY}, {"104,10 \"Plan de\"", "107,24 \"charge\""}},
        // A text that fits is written whole, blanks and all.
        {"tout tient", "Plan de", {0, 0, 60, CY}, {"9,0 \"Plan de\""}},
        // Trimmed before writing.
        {"rogné", "  Plan de  ", {0, 0, 60, CY}, {"9,0 \"Plan de\""}},
        // A word wider than the box starts left of it, centred on it (84 in 40: x = 100 - 22).
        {"mot trop large", "Ordonnancement", {100, 0, 140, CY}, {"78,0 \"Ordonnancement\""}},
        // The first word too wide, then the rest on the next line.
        {"premier mot trop large", "Ordonnancement de", {100, 0, 140, 2 * CY},
         {"78,0 \"Ordonnancement\"", "114,14 \"de\""}},
        // Halves round to even: (41 - 12) / 2 = 14.5 gives 14.
        {"arrondi au pair", "ab", {0, 0, 41, CY}, {"14,0 \"ab\""}},
        // Line count: floor((height + cy / 2) / cy): 20 holds one line, 21 two.
        {"hauteur 20: une ligne", "aa bb", {0, 0, 20, 20}, {"4,0 \"aa\""}},
        {"hauteur 21: deux lignes", "aa bb", {0, 0, 20, 21}, {"4,0 \"aa\"", "4,14 \"bb\""}},
        // A box lower than half a line holds no line.
        {"boîte trop basse", "aa", {0, 0, 20, 6}, {}},
        {"texte vide", "", {0, 0, 20, CY}, {}},
        // More lines than the text needs: each piece is written once.
        {"boîte haute", "aa bb", {0, 0, 20, 5 * CY}, {"4,0 \"aa\"", "4,14 \"bb\""}},
        // Line breaks end lines as on the screen, whatever their form; an empty line takes its
        // place and nothing is written on it.
        {"saut de ligne", "Ordre de\r\nfabrication", {0, 0, 200, 2 * CY},
         {"76,0 \"Ordre de\"", "67,14 \"fabrication\""}},
        {"sauts LF et CR", "a\nb\rc", {0, 0, 20, 3 * CY}, {"7,0 \"a\"", "7,14 \"b\"", "7,28 \"c\""}},
        {"ligne vide", "a\r\n\r\nb", {0, 0, 20, 3 * CY}, {"7,0 \"a\"", "7,28 \"b\""}},
        {"saut et coupure", "Ordre de\r\nfabrication du lot", {0, 0, 70, 3 * CY},
         {"11,0 \"Ordre de\"", "2,14 \"fabrication\"", "17,28 \"du lot\""}},
        {"saut au-delà de la boîte", "Ordre de\r\nfabrication", {0, 0, 200, CY}, {"76,0 \"Ordre de\""}},
        // A word wider than the box between others: alone on its line, centred on the box.
        {"mot trop large au milieu", "de Ordonnancement de", {100, 0, 140, 3 * CY},
         {"114,0 \"de\"", "78,14 \"Ordonnancement\"", "114,28 \"de\""}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        SurfaceEnregistreuse s, mesure;
        EXPECT_TRUE(AFF_EcrireTexteCentre(s, c.texte, c.boite, mesure, ecran()));
        EXPECT_EQ(textes(s), c.attendu);
    }
}

TEST(TexteCentre, MesureSurLaZoneDeDessinEtDecaleEnImpression) {
    // Widths and line height come from the measuring surface (12 per character, lines 20).
    SurfaceEnregistreuse s;
    MesureLarge mesure;
    EXPECT_TRUE(AFF_EcrireTexteCentre(s, "aa bb", {0, 0, 30, 40}, mesure, ecran()));
    EXPECT_EQ(textes(s), (std::vector<std::string>{"3,0 \"aa\"", "3,20 \"bb\""}));

    // While printing every line moves 3 units left.
    SurfaceEnregistreuse s2, mesure2;
    EXPECT_TRUE(AFF_EcrireTexteCentre(s2, "ab", {0, 0, 40, CY}, mesure2, impression(false)));
    EXPECT_EQ(textes(s2), (std::vector<std::string>{"11,0 \"ab\""}));
}

TEST(TexteCentre, LaPoliceDeLaSurfaceSertAuxMesures) {
    // A bigger font on the drawing surface: its line height (30 + 3) is the one used, even
    // though the measuring surface holds a smaller font; the measuring surface is left as it was.
    SurfaceEnregistreuse s, mesure;
    Police grande = policeFenetre();
    grande.hauteur = 30;
    s.choisirPolice(grande);
    EXPECT_TRUE(AFF_EcrireTexteCentre(s, "aa bb", {0, 0, 20, 66}, mesure, ecran()));
    EXPECT_EQ(textes(s), (std::vector<std::string>{"4,0 \"aa\"", "4,33 \"bb\""}));
    EXPECT_EQ(mesure.police(), Police{});
}

TEST(TexteCentreImpression, NonRogneUnPlusBasDeuxPlusAGauche) {
    struct Cas {
        const char* nom;
        std::string texte;
        RectL boite;
        std::vector<std::string> attendu;
    };
    const Cas cas[] = {
        {"une ligne", "ab", {0, 0, 40, CY}, {"12,1 \"ab\""}},
        {"deux lignes", "Plan de charge", {100, 10, 150, 10 + 2 * CY}, {"102,11 \"Plan de\"", "105,25 \"charge\""}},
        // Not trimmed: the blanks count in the width.
        {"blancs gardés", " ab ", {0, 0, 40, CY}, {"6,1 \" ab \""}},
        // Line breaks end lines as on the screen.
        {"saut de ligne", "Ordre de\r\nfabrication", {0, 0, 200, 2 * CY},
         {"74,1 \"Ordre de\"", "65,15 \"fabrication\""}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        SurfaceEnregistreuse s;
        EXPECT_TRUE(AFF_EcrireTexteCentreImpression(s, c.texte, c.boite));
        EXPECT_EQ(textes(s), c.attendu);
    }
}

// The link labels written line by line end their lines where the screen does: at CR LF, and
// at a lone LF or CR too.
TEST(EcrireLignes, SautsDeLigneCommeALEcran) {
    for (const char* texte : {"Oui\r\n(ok)", "Oui\n(ok)", "Oui\r(ok)"}) {
        SCOPED_TRACE(texte);
        SurfaceEnregistreuse s, mesure;
        EXPECT_TRUE(AFF_EcrireLignes(s, texte, {10, 20, 100, 60}));
        EXPECT_EQ(textes(s), (std::vector<std::string>{"10,20 \"Oui\"", "10,34 \"(ok)\""}));
        s.effacer();
        EXPECT_TRUE(AFF_EcrireLignesMetafichier(s, texte, {10, 20, 100, 60}, mesure));
        EXPECT_EQ(textes(s), (std::vector<std::string>{"10,20 \"Oui\"", "10,34 \"(ok)\""}));
    }
}

TEST(BandeDecouverte, PolygoneDeLaCouleurDeFaceEtEtatRendu) {
    SurfaceEnregistreuse s;
    const Couleur face = rgb(240, 240, 240);
    AFF_RemplirBandeDecouverte(s, {{90, 0}, {100, 0}, {100, 50}, {90, 50}}, face);
    s.rectangle({0, 0, 1, 1});
    ASSERT_EQ(s.lignes().size(), 2u);
    EXPECT_EQ(s.lignes()[0], "polygone 90,0 100,0 100,50 90,50 plume=solide,0,#F0F0F0 brosse=#F0F0F0");
    // Pen and brush are back as they were.
    EXPECT_EQ(s.lignes()[1], "rectangle 0,0,1,1 plume=solide,0,#000000 brosse=#FFFFFF");

    // Without a point nothing is drawn.
    SurfaceEnregistreuse vide;
    AFF_RemplirBandeDecouverte(vide, {}, face);
    EXPECT_TRUE(vide.lignes().empty());
}

// Reals are written with the fewest of 15 to 17 significant digits that read back the same, as
// "%.*g" writes them; whole numbers without a fraction; what JSON cannot carry as 0.
TEST(EcrivainJson, ReelsCommePrintf) {
    const double valeurs[] = {0.0, -0.0, 1.0, -3.0, 100000.0, 1e14, 999999999999999.0, 1e15, 1e16, 1e21,
                              0.1, -0.25, 1.0 / 3.0, 2.0 / 3.0, 123456.789, 1e-7, 5e-324, 1.7976931348623157e308,
                              -1234567890123456789.0, 0.30000000000000004};
    auto attendu = [](double v) {
        char texte[32];
        for (int precision = 15; precision <= 17; ++precision) {
            std::snprintf(texte, sizeof texte, "%.*g", precision, v);
            if (std::strtod(texte, nullptr) == v) break;
        }
        return std::string(texte);
    };
    auto ecrit = [](auto v) {
        std::FILE* f = std::tmpfile();
        {
            EcrivainJson j(f, true);
            j.valeur(v);
        }
        std::string texte(64, '\0');
        std::rewind(f);
        texte.resize(std::fread(texte.data(), 1, texte.size(), f));
        std::fclose(f);
        return texte;
    };
    for (double v : valeurs) EXPECT_EQ(ecrit(v), attendu(v)) << attendu(v);
    EXPECT_EQ(ecrit(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(ecrit(-std::numeric_limits<double>::infinity()), "0");
}

// Texts are written as Qt writes them in JSON: plain ones as they are, the others escaped the
// same way, byte for byte (control characters, quotes, backslashes, accents, text that is not
// UTF-8, long texts that fill the buffer).
TEST(EcrivainJson, TextesEchappesCommeQt) {
    const std::vector<std::string> textes = {
        "", "simple", "Libellé à l'été", "deux\r\nlignes", "tab\tet \"guillemets\" et \\",
        std::string("nul\0ici", 7), "\x01\x1F\x7F\b\f", "é\r\nà", "a\xFF\r\n",
        std::string(200000, 'x') + "\n" + std::string(70000, 'y'),
    };
    for (const std::string& t : textes) {
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        {
            EcrivainJson j(f, true);
            j.debutTableau();
            j.valeur(t);
            j.valeur(std::int32_t(-42));
            j.finTableau();
            j.terminer();
        }
        std::string ecrit;
        std::rewind(f);
        char morceau[4096];
        for (std::size_t n; (n = std::fread(morceau, 1, sizeof morceau, f)) > 0;) ecrit.append(morceau, n);
        std::fclose(f);
        const QByteArray qt =
            QJsonDocument(QJsonArray{QJsonValue(QString::fromUtf8(t.data(), qsizetype(t.size()))), QJsonValue(-42)})
                .toJson(QJsonDocument::Compact);
        EXPECT_EQ(ecrit, qt.toStdString() + "\n") << t.substr(0, 40);
    }
}
