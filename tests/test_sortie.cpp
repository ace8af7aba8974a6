// Printing and copying without a window: the header texts, the band of the one-page layout and
// the tiles of the mosaic on the pages of a QPrinter with PDF output, a whole print job drawn on
// page images, and the copied picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "arbre/DocumentArbre.h"
#include "docread/Nombres.h"
#include "platform/Export.h"
#include "platform/Imprimante.h"
#include "sortie/Copie.h"
#include "sortie/Impression.h"
#include "sortie/MiseEnPage.h"
#include "support/TypeFactice.h"
#include "app/TypesDocument.h"
#include "types/TypesEnregistres.h"
#include "view/RegistreTypes.h"
#include "support/generateur_arbre.h"

using namespace orv;

namespace {

const std::string PETIT = std::string(ORV_FIXTURES) + "/dessin/petit.abf";
const std::string EXEMPLE = std::string(ORV_EXEMPLES) + "/Gestion des commandes.abf";

// The printable area of an A4 PDF output in one orientation, as the print job measures it.
MesuresPage mesuresA4(bool paysage) {
    QTemporaryDir dossier;
    SortiePdf pdf(dossier.filePath("mesure.pdf").toStdString());
    EXPECT_TRUE(definirOrientation(pdf.printer(), paysage));
    ImprimanteQt imprimante(pdf.printer());
    return PagesImprimante(imprimante).mesures();
}

std::unique_ptr<DocumentArbre> lireArbre(const std::string& chemin, Surface& mesure) {
    auto d = std::make_unique<DocumentArbre>();
    d->prendreParametresAffichage(Parametres{});
    if (!d->ouvrir(chemin, mesure).ok) return nullptr;
    return d;
}

std::string ecrireFichier(const QTemporaryDir& dossier, const std::string& nom, const std::string& octets) {
    const std::string chemin = dossier.filePath(QString::fromStdString(nom)).toStdString();
    std::ofstream(chemin, std::ios::binary) << octets;
    return chemin;
}

// Pages drawn into images of a given size, for looking at what a job draws where.
class PagesImages : public PagesImpression {
public:
    explicit PagesImages(MesuresPage m) : mesures_(m) {}
    MesuresPage mesures() const override { return mesures_; }
    void commencer(const std::string& nom) override {
        nom_ = nom;
        nouvelle();
    }
    Surface& surface() override { return *pages_.back(); }
    void nouvellePage() override { nouvelle(); }
    void terminer() override { termine_ = true; }
    void abandonner() override { abandonne_ = true; }

    std::string nom_;
    bool termine_ = false, abandonne_ = false;
    std::vector<std::unique_ptr<SurfaceImage>> pages_;

private:
    void nouvelle() {
        pages_.push_back(std::make_unique<SurfaceImage>(int(mesures_.PW), int(mesures_.PH)));
    }
    MesuresPage mesures_;
};

// The smallest rectangle holding the non-white pixels of an image whose y is at least `depuis`.
QRect encre(const QImage& image, int depuis = 0) {
    int g = image.width(), d = -1, h = image.height(), b = -1;
    for (int y = std::max(0, depuis); y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                g = std::min(g, x), d = std::max(d, x), h = std::min(h, y), b = std::max(b, y);
            }
    return d < 0 ? QRect() : QRect(QPoint(g, h), QPoint(d, b));
}

}  // namespace

// ---- The header ------------------------------------------------------------------------------------

TEST(SortieEnTete, LigneDeTitreSelonReferenceRevisionEtCopie) {
    struct Cas {
        TitreImpression titre;
        const char* attendu;
    };
    const Cas cas[] = {
        {{"Production", "A12", "3", false}, "A12 - Rév 3 - Production"},
        {{"Production", "A12", "3", true}, "A12 - Rév 3 - Production(Ceci est une copie)."},
        {{"Flux", "", "2", false}, "Rév 2 - Flux"},
        {{"Flux", "R7", "", false}, "R7 - Flux"},
        {{"Flux", "", "", false}, "Flux"},
        {{"Flux", "", "", true}, "Flux(Ceci est une copie)."},
    };
    for (const Cas& c : cas) EXPECT_EQ(ligneTitreImpression(c.titre), c.attendu);
    EXPECT_EQ(texteDateImpression(5, 3, 2024), "05/03/2024");
    EXPECT_EQ(texteDateImpression(31, 12, 1999), "31/12/1999");
}

TEST(SortieEnTete, LesTextesDuTravailViennentDuDocument) {
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    auto d = lireArbre(EXEMPLE, *mesure);
    ASSERT_TRUE(d);
    const ProprietesSortie p = d->proprietesSortie();
    EXPECT_EQ(ligneTitreImpression(p.titre), "AF-COM-001 - Rév C - Gestion des commandes(Ceci est une copie).");
    EXPECT_EQ(p.nomTravail, "Arbre fonctionnel -Gestion des commandes");
    EXPECT_FALSE(p.paysage);
    EXPECT_EQ(p.recouvrementMosaique, d->arbre.lHauteurMission / 2.0);
}

// ---- The page of a PDF output and the band ------------------------------------------------------------

TEST(SortiePage, PageA4DuPdfEnPortraitEtEnPaysage) {
    const MesuresPage portrait = mesuresA4(false), paysage = mesuresA4(true);
    // A4 less 10 mm on each side, 1200 dots an inch.
    EXPECT_NEAR(portrait.PWmm, 190.0, 0.01);
    EXPECT_NEAR(portrait.PHmm, 277.0, 0.01);
    EXPECT_NEAR(portrait.PW, 190.0 / 25.4 * 1200, 20);
    EXPECT_NEAR(portrait.PH, 277.0 / 25.4 * 1200, 20);
    EXPECT_EQ(portrait.k(), 12);
    EXPECT_NEAR(paysage.PWmm, 277.0, 0.01);
    EXPECT_NEAR(paysage.PHmm, 190.0, 0.01);
    EXPECT_NEAR(paysage.PW, portrait.PH, 2);
}

TEST(SortiePage, BandeDeLaVueSelonLesProportions) {
    for (bool paysage : {false, true}) {
        const MesuresPage p = mesuresA4(paysage);
        const double g = p.PH * 9 / 10;
        // Wider than the band: the page's width, centred vertically below the top tenth.
        const CadreImage large{{-50, -20}, 4000, 500};
        const BandeVue b1 = calculerBandeVue(p, large);
        EXPECT_TRUE(b1.pleineLargeur);
        EXPECT_EQ(b1.u, versEntier32(p.PW));
        EXPECT_EQ(b1.v, versEntier32(p.PW / 8.0));
        EXPECT_EQ(b1.t, versEntier32(p.PH / 10 + (g - b1.v) / 2));
        // Taller: the band's height, against the left edge.
        const CadreImage haut{{-50, -20}, 300, 2000};
        const BandeVue b2 = calculerBandeVue(p, haut);
        EXPECT_FALSE(b2.pleineLargeur);
        EXPECT_EQ(b2.v, versEntier32(g));
        EXPECT_EQ(b2.u, versEntier32(0.15 * g));
        EXPECT_EQ(b2.t, versEntier32(p.PH / 10));
        // The mapping shows the frame in the band, its top left corner at the band's.
        const Mapping m = mappingVue(p, haut);
        EXPECT_EQ(m.versPhysique({-50, -20}), (PointL{0, b2.t}));
        EXPECT_EQ(m.versPhysique({250, 1980}), (PointL{b2.u, b2.t + b2.v}));
    }
    // The header: a logical unit is a hundredth of an inch; the date ends at 19/20 of the width.
    const MesuresPage p = mesuresA4(false);
    EXPECT_EQ(mappingEnTete(p).viewportEtendue, (TailleL{12, 12}));
    EXPECT_EQ(rectangleDate(p).droite, versEntier32(p.PW / 12 * 19 / 20));
    EXPECT_EQ(rectangleTitre(p).haut, versEntier32(p.PH / 240));
}

// ---- The mosaic ------------------------------------------------------------------------------------

TEST(SortieMosaique, UnePageCentreeQuandLeDocumentTient) {
    const MesuresPage p = mesuresA4(false);
    const CadreImage cadre{{-40, -300}, 500, 600};
    const PlanMosaique plan = planifierMosaique(p, cadre, 1.0, 1.0, 20);
    ASSERT_TRUE(plan.unePage);
    ASSERT_EQ(plan.tuiles.size(), 1u);
    EXPECT_NEAR(plan.Wmm, 500 * 25.4 / 96, 1e-9);
    // Centred: as much paper on each side, to a pixel.
    const Mapping& m = plan.tuiles[0].mapping;
    const PointL hg = m.versPhysique({-40, -300}), bd = m.versPhysique({460, 300});
    EXPECT_NEAR(hg.x, p.PW - bd.x, 30);
    EXPECT_NEAR(hg.y, p.PH - bd.y, 30);
    // 50 mm of the screen are 50 mm of paper.
    EXPECT_NEAR((bd.x - hg.x) / p.PW * p.PWmm, plan.Wmm, 0.5);
}

TEST(SortieMosaique, ColonnesEtRangeesQuiSeRecouvrent) {
    const MesuresPage p = mesuresA4(true);
    // Twice as wide as the page in millimetres: three columns (the overlap eats into two).
    const double largeurPage = p.PWmm / (25.4 / 96);  // logical units at 100 %
    const CadreImage cadre{{-75, -400}, versEntier32(2 * largeurPage), 300};
    const double ov = 22;
    const PlanMosaique plan = planifierMosaique(p, cadre, 1.0, 1.0, ov);
    ASSERT_FALSE(plan.unePage);
    EXPECT_EQ(plan.colonnes, 3);
    EXPECT_EQ(plan.rangees, 1);
    ASSERT_EQ(plan.tuiles.size(), 3u);
    for (std::size_t i = 1; i < plan.tuiles.size(); ++i) {
        const TuileMosaique& a = plan.tuiles[i - 1];
        const TuileMosaique& b = plan.tuiles[i];
        EXPECT_EQ(b.colonne, a.colonne + 1);
        // Each tile starts one page less the overlap after the one before: the last `ov` units
        // of a page are the first of the next.
        const double pas = b.mapping.fenetreOrigine.x - a.mapping.fenetreOrigine.x;
        EXPECT_NEAR(pas + ov, largeurPage, 2.0);
        EXPECT_NEAR(a.zone.droite - b.zone.gauche, ov, 2.0);
    }
    // At zoom step 10 (ratio 2) the same document is twice as large on paper.
    const PlanMosaique double_ = planifierMosaique(p, cadre, 2.0, 2.0, ov);
    EXPECT_EQ(double_.colonnes, 5);
    EXPECT_EQ(double_.rangees, 1);
    // Tall as well: pages go column by column, top to bottom.
    const CadreImage grand{{0, 0}, versEntier32(1.5 * largeurPage), versEntier32(2.5 * p.PHmm / (25.4 / 96))};
    const PlanMosaique deux = planifierMosaique(p, grand, 1.0, 1.0, ov);
    ASSERT_EQ(deux.colonnes, 2);
    ASSERT_EQ(deux.rangees, 3);
    EXPECT_EQ(deux.tuiles[1].colonne, 0);
    EXPECT_EQ(deux.tuiles[1].rangee, 1);
    EXPECT_EQ(deux.tuiles[3].colonne, 1);
    EXPECT_EQ(deux.tuiles[3].rangee, 0);
}

TEST(SortieMosaique, CasLimitesSansBoucleNiPagesSansFin) {
    const MesuresPage p = mesuresA4(false);
    // An overlap larger than a page still moves on.
    const PlanMosaique enorme = planifierMosaique(p, {{0, 0}, 5000, 100}, 1.0, 1.0, 1e6);
    EXPECT_GT(enorme.colonnes, 1);
    EXPECT_LT(enorme.colonnes, 40);
    // A document that would need absurdly many pages, an empty frame, a zero scale: failures.
    EXPECT_THROW(planifierMosaique(p, {{0, 0}, 2000000000, 2000000000}, 2.9, 2.9, 10), Echec);
    EXPECT_THROW(planifierMosaique(p, {{0, 0}, 0, 100}, 1.0, 1.0, 10), Echec);
    EXPECT_THROW(planifierMosaique(p, {{0, 0}, 100, 100}, 0.0, 1.0, 10), Echec);
    EXPECT_THROW(calculerBandeVue(MesuresPage{}, {{0, 0}, 100, 100}), Echec);
}

// ---- A whole job on page images ---------------------------------------------------------------------

TEST(SortieTravail, VueDateTitreEtArbreDansLaBande) {
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    auto d = lireArbre(EXEMPLE, *mesure);
    ASSERT_TRUE(d);
    const std::int32_t xRacine = d->arbre.tMissions[d->arbre.nIndDebut].lX;
    const std::optional<CadreImage> cadre = d->preparerImage();
    ASSERT_TRUE(cadre);
    d->terminerImage();
    // A narrow page (the tree is wider than its band) and a wide one (the tree is taller).
    for (const MesuresPage p : {MesuresPage{600, 1100, 150, 275}, MesuresPage{1600, 1100, 400, 275}}) {
        PagesImages pages(p);
        DemandeImpression demande;
        demande.date = Date{7, 2, 2025};
        ASSERT_TRUE(Imprimer(*d, demande, pages, *mesure, Parametres{}));
        EXPECT_TRUE(pages.termine_);
        EXPECT_EQ(pages.nom_, "Arbre fonctionnel -Gestion des commandes");
        ASSERT_EQ(pages.pages_.size(), 1u);
        const QImage& page = pages.pages_[0]->image();
        const BandeVue b = calculerBandeVue(p, *cadre);
        EXPECT_EQ(b.pleineLargeur, p.PW < 1000);
        // The drawing stays in the band, against its left edge (the frame's left margin before
        // the root's box), and fills its width or height.
        const QRect dessin = encre(page, b.t);
        EXPECT_NEAR(dessin.left(), mappingVue(p, *cadre).versPhysique({xRacine, 0}).x, 1);
        EXPECT_LE(dessin.right(), b.u + 2);
        EXPECT_GE(dessin.top(), b.t - 2);
        EXPECT_LE(dessin.bottom(), b.t + b.v + 2);
        if (b.pleineLargeur)
            EXPECT_GE(dessin.right(), b.u * 9 / 10);
        else
            EXPECT_GE(dessin.bottom() - dessin.top(), b.v * 9 / 10);
        // The header stands above the band: the date ends at 19/20 of the width, the title line
        // is centred.
        const QRect date = encre(page.copy(0, 0, int(p.PW), int(p.PH / 20)));
        EXPECT_NEAR(date.right(), p.PW * 19 / 20, 3);
        const QRect titre = encre(page.copy(0, int(p.PH / 20), int(p.PW), int(p.PH / 20)));
        EXPECT_NEAR((titre.left() + titre.right()) / 2.0, p.PW / 2, 4);
    }
    // The model is as the window shows it.
    EXPECT_EQ(d->arbre.tMissions[d->arbre.nIndDebut].lX, xRacine);
}

TEST(SortieTravail, MosaiqueEnPagesEtTexteDEnTete) {
    QTemporaryDir dossier;
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    auto d = lireArbre(ecrireFichier(dossier, "profond.abf", test::genererProfond(12)), *mesure);
    ASSERT_TRUE(d);
    const MesuresPage p{800, 1100, 200, 275};
    PagesImages pages(p);
    DemandeImpression demande;
    demande.vue = false;
    demande.couleur = false;
    ASSERT_TRUE(Imprimer(*d, demande, pages, *mesure, Parametres{}));
    const std::optional<CadreImage> cadre = d->preparerImage();
    d->terminerImage();
    const PlanMosaique plan = planifierMosaique(p, *cadre, 1.0, 1.0, d->arbre.lHauteurMission / 2.0);
    ASSERT_GT(plan.colonnes, 1);
    // A chain of missions runs down and to the right: a tile of the plan that nothing of it
    // reaches is not printed.
    ASSERT_EQ(plan.tuiles.size(), 4u);
    ASSERT_EQ(pages.pages_.size(), 3u);
    // The tree runs along the top of the pages; without colour, only greys.
    EXPECT_TRUE(encre(pages.pages_[0]->image()).isValid());
    for (const auto& page : pages.pages_) {
        const QImage& im = page->image();
        bool gris = true;
        for (int y = 0; y < im.height() && gris; y += 3)
            for (int x = 0; x < im.width() && gris; x += 3) {
                const QRgb c = im.pixel(x, y);
                gris = qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
            }
        EXPECT_TRUE(gris);
    }
}

TEST(SortieTravail, EchecDuTravailRapporteEtDocumentAbandonne) {
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    auto d = lireArbre(PETIT, *mesure);
    ASSERT_TRUE(d);
    std::vector<std::pair<std::string, std::string>> rapports;
    const GestionnaireEchecs ancien = installerGestionnaireEchecs(
        [&](const std::string& t, const std::string& m) { rapports.emplace_back(t, m); });
    // A printer without a printable area.
    PagesImages sansSurface(MesuresPage{0, 0, 0, 0});
    EXPECT_FALSE(Imprimer(*d, DemandeImpression{}, sansSurface, *mesure, Parametres{}));
    // Pages that cannot start.
    struct PagesRefusees : PagesImages {
        using PagesImages::PagesImages;
        void commencer(const std::string&) override { throw Echec("Imprimante hors ligne"); }
    } refusees(MesuresPage{800, 1100, 200, 275});
    EXPECT_FALSE(Imprimer(*d, DemandeImpression{}, refusees, *mesure, Parametres{}));
    installerGestionnaireEchecs(ancien);
    ASSERT_EQ(rapports.size(), 2u);
    EXPECT_EQ(rapports[0].first, "Imprimer");
    EXPECT_EQ(rapports[1], (std::pair<std::string, std::string>{"Imprimer", "Imprimante hors ligne"}));
    EXPECT_FALSE(refusees.termine_);
}

TEST(SortieTravail, OrientationSelonLeGenreMemeApresUnArbre) {
    QTemporaryDir dossier;
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    auto arbre = lireArbre(PETIT, *mesure);
    ASSERT_TRUE(arbre);
    test::DocumentFactice autre;
    ASSERT_TRUE(autre.ouvrir("/tmp/abc.abf", *mesure).ok);
    // A tree in portrait, then a kind that says nothing: landscape, its caption as job name.
    struct Cas {
        DocumentVue* document;
        QPageLayout::Orientation orientation;
        QString nom;
    };
    const Cas cas[] = {{arbre.get(), QPageLayout::Portrait, QStringLiteral("Arbre fonctionnel -Petit arbre")},
                       {&autre, QPageLayout::Landscape, QStringLiteral("Factice [abc]")}};
    for (const Cas& c : cas) {
        SortiePdf pdf(dossier.filePath("page.pdf").toStdString());
        definirOrientation(pdf.printer(), c.orientation != QPageLayout::Landscape);
        ASSERT_TRUE(imprimerSurImprimante(pdf.printer(), *c.document, DemandeImpression{}, *mesure, Parametres{}));
        EXPECT_EQ(pdf.printer().pageLayout().orientation(), c.orientation);
        EXPECT_EQ(pdf.printer().docName(), c.nom);
        std::string erreur;
        EXPECT_TRUE(pdf.valider(erreur)) << erreur;
    }
}

TEST(SortieTravail, ChaqueGenrePrintEtCopieParSaVue) {
    // One sample of each kind: the title line, the job's name and orientation, a one-page print,
    // a mosaic zoomed in, and a copy, all without a failure report.
    enregistrerTypes();
    struct Cas {
        std::string chemin;
        const char* titre;
        const char* nom;
        bool paysage;
        double facteur;
    };
    const Cas cas[] = {
        {EXEMPLE, "AF-COM-001 - Rév C - Gestion des commandes(Ceci est une copie).",
         "Arbre fonctionnel -Gestion des commandes", false, 40},
        {std::string(ORV_EXEMPLES) + "/Traitement des commandes.dge",
         "DE-COM-001 - Rév B - Traitement des commandes clients", "Diagramme -Traitement des commandes clients", true,
         50},
        {std::string(ORV_EXEMPLES) + "/finances/Facturation.lgm", "LG-FIN-400 - Rév B - Facturation des commandes livrées",
         "Logigramme -Facturation des commandes livrées", true, 50},
    };
    QTemporaryDir dossier;
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    std::vector<std::string> rapports;
    const GestionnaireEchecs ancien = installerGestionnaireEchecs(
        [&](const std::string& t, const std::string& m) { rapports.push_back(t + " : " + m); });
    for (const Cas& c : cas) {
        const DescriptionType* type = typeDuChemin(c.chemin);
        ASSERT_TRUE(type) << c.chemin;
        std::unique_ptr<DocumentVue> d = creerDocument(type->kind());
        ASSERT_TRUE(d) << c.chemin;
        d->prendreParametresAffichage(Parametres{});
        ASSERT_TRUE(d->ouvrir(c.chemin, *mesure).ok) << c.chemin;
        const ProprietesSortie p = d->proprietesSortie();
        EXPECT_EQ(ligneTitreImpression(p.titre), c.titre);
        EXPECT_EQ(p.nomTravail, c.nom);
        EXPECT_EQ(p.paysage, c.paysage);
        EXPECT_GT(p.recouvrementMosaique, 0);
        for (bool vue : {true, false}) {
            SortiePdf pdf(dossier.filePath("page.pdf").toStdString());
            DemandeImpression demande;
            demande.vue = vue;
            demande.vueEcran.changerZoom(10);
            EXPECT_TRUE(imprimerSurImprimante(pdf.printer(), *d, demande, *mesure, Parametres{})) << c.chemin;
            EXPECT_EQ(pdf.printer().pageLayout().orientation(),
                      c.paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
            std::string erreur;
            EXPECT_TRUE(pdf.valider(erreur)) << erreur;
        }
        ImageCopie image;
        std::string erreur;
        ASSERT_TRUE(preparerCopie(*d, false, *mesure, Parametres{}, image, erreur)) << erreur;
        EXPECT_EQ(image.etendues.x, calculerEtenduesCopie(image.cadre, c.facteur, c.facteur == 50).x);
        QImage png;
        EXPECT_TRUE(png.loadFromData(image.png, "PNG"));
        EXPECT_EQ(png.size(), QSize(image.cadre.largeur, image.cadre.hauteur));
    }
    installerGestionnaireEchecs(ancien);
    EXPECT_TRUE(rapports.empty()) << rapports.front();
}

// ---- The copied picture ------------------------------------------------------------------------------

TEST(SortieCopie, EtenduesSelonFacteurEtLimite) {
    // 96 logical units are 25.4 mm.
    EXPECT_EQ(calculerEtenduesCopie({{0, 0}, 960, 480}, 40, false).x, versEntier32(254 * 40 + 100));
    EXPECT_EQ(calculerEtenduesCopie({{0, 0}, 960, 480}, 40, false).y, versEntier32(127 * 40 + 100));
    EXPECT_EQ(calculerEtenduesCopie({{0, 0}, 960, 480}, 50, true).x, 254 * 50 + 100);
    // 50 times the width in millimetres beyond 30000: 30100, the height in proportion.
    const EtenduesCopie e = calculerEtenduesCopie({{0, 0}, 4800, 960}, 50, true);
    EXPECT_EQ(e.x, 30100);
    EXPECT_EQ(e.y, 6100);
    // Without the limit (the tree), no reduction.
    EXPECT_EQ(calculerEtenduesCopie({{0, 0}, 4800, 960}, 40, false).x, versEntier32(1270 * 40 + 100));
    // A picture beyond the memory budget is reduced in proportion; within it, a long one keeps
    // its size (no limit on a side).
    const QSize t = tailleImageCopie({{0, 0}, 100000, 40000});
    EXPECT_LE(std::int64_t(t.width()) * t.height() * 4, OCTETS_IMAGE_MAX);
    EXPECT_GT(std::int64_t(t.width()) * t.height() * 4, OCTETS_IMAGE_MAX * 99 / 100);
    EXPECT_NEAR(double(t.width()) / t.height(), 2.5, 0.01);
    EXPECT_EQ(tailleImageCopie({{0, 0}, 300, 200}), QSize(300, 200));
    EXPECT_EQ(tailleImageCopie({{0, 0}, 824, 70012}), QSize(824, 70012));
    // Beyond the PNG library's largest side, the same.
    const QSize longue = tailleImageCopie({{0, 0}, 1180, 4860028});
    EXPECT_LE(longue.height(), COTE_PNG_MAX);
    EXPECT_GE(longue.height(), COTE_PNG_MAX - 1);
    EXPECT_EQ(longue.width(), 242);
}

TEST(SortieCopie, SvgEtPngDuDocumentEntier) {
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    auto d = lireArbre(PETIT, *mesure);
    ASSERT_TRUE(d);
    ImageCopie couleur, gris;
    std::string erreur;
    ASSERT_TRUE(preparerCopie(*d, true, *mesure, Parametres{}, couleur, erreur)) << erreur;
    ASSERT_TRUE(preparerCopie(*d, false, *mesure, Parametres{}, gris, erreur)) << erreur;
    const CadreImage& c = couleur.cadre;
    // The PNG: one logical unit a pixel.
    QImage png, pngGris;
    ASSERT_TRUE(png.loadFromData(couleur.png, "PNG"));
    ASSERT_TRUE(pngGris.loadFromData(gris.png, "PNG"));
    EXPECT_EQ(png.size(), QSize(c.largeur, c.hauteur));
    // The root's fill colour (COLF=12648447: #FFFFC0) in colour only.
    const Mission& racine = d->arbre.tMissions[d->arbre.nIndDebut];
    const QPoint dedans(racine.lX + 10 - c.origine.x, racine.lY + 1 - c.origine.y);
    EXPECT_EQ(png.pixel(dedans), qRgb(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(pngGris.pixel(dedans), qRgb(255, 255, 255));
    // The SVG: the frame as view box, the extents of the tree's factor as its size on paper.
    const QString svg = QString::fromUtf8(couleur.svg);
    const EtenduesCopie e = calculerEtenduesCopie(c, 40, false);
    EXPECT_EQ(couleur.etendues.x, e.x);
    EXPECT_TRUE(svg.contains(QStringLiteral("width=\"%1.%2mm\"").arg(e.x / 100).arg(e.x % 100, 2, 10, QChar('0'))));
    EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(c.largeur).arg(c.hauteur)));
    EXPECT_TRUE(svg.contains(QStringLiteral("Racine")));
    // Read back by an SVG reader, it shows the same picture as the PNG.
    QSvgRenderer lecteur(couleur.svg);
    ASSERT_TRUE(lecteur.isValid());
    EXPECT_EQ(lecteur.viewBox(), QRect(0, 0, c.largeur, c.hauteur));
    QImage rendu(c.largeur, c.hauteur, QImage::Format_RGB32);
    rendu.fill(Qt::white);
    {
        QPainter p(&rendu);
        lecteur.render(&p);
    }
    EXPECT_EQ(rendu.pixel(dedans), png.pixel(dedans));
}
