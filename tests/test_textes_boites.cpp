// The texts that the drawings of the three kinds write into boxes measured for them (labels of
// missions, processes, phases, tasks and actors; texts beside connectors; reference texts under
// processes and tree boxes; flow labels), drawn by the samples on the real surfaces with the
// real font: on the screen at every zoom, on printed pages and in copied pictures, each comes
// out on the lines it was measured for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "platform/Export.h"
#include "sortie/ImageDocument.h"
#include "sortie/Impression.h"
#include "types/TypesEnregistres.h"
#include "view/CapacitePanneau.h"
#include "view/DocumentVue.h"
#include "view/RegistreTypes.h"
#include "view/SurfaceEnregistreuse.h"

using namespace orv;

namespace {

const std::string EXEMPLES = ORV_EXEMPLES;
const std::vector<std::string> ECHANTILLONS = {
    EXEMPLES + "/Gestion des commandes.abf",       EXEMPLES + "/Arbre minimal.abf",
    EXEMPLES + "/clients/R\xC3\xA9" "clamations.abf", EXEMPLES + "/Traitement des commandes.dge",
    EXEMPLES + "/commandes/Cycle-commande.lgm",    EXEMPLES + "/finances/Facturation.lgm",
    // Long actor names, texts beside connectors at both ends, labels on two lines.
    std::string(ORV_FIXTURES) + "/dessin/textes.lgm", std::string(ORV_FIXTURES) + "/dessin/ordre.abf",
};

// Draws on a real surface and checks each formatted text it is asked to draw: when the measure of
// each of its paragraphs (the texts between its line breaks) fits the box's width, the real
// surface lays each out on one line in the box.
class SurfaceVerificatrice : public SurfaceEnregistreuse {
public:
    explicit SurfaceVerificatrice(Surface& reelle) : SurfaceEnregistreuse(&reelle), reelle_(reelle) {}

    std::int32_t dessinerTexte(const std::string& texte, RectL& boite, unsigned format) override {
        if (!(format & DT_CALCULER)) verifier(texte, boite, format);
        return SurfaceEnregistreuse::dessinerTexte(texte, boite, format);
    }

    std::string quoi;                  // what is drawn, for the messages
    std::vector<std::string> fautes;   // the texts that did not come out on their lines
    int verifies = 0;

private:
    void verifier(const std::string& texte, const RectL& boite, unsigned format) {
        if (texte.empty()) return;
        ++verifies;
        const std::int32_t largeur = std::abs(boite.largeur());
        // Whether every paragraph's measure fits the box.
        bool tiennent = true;
        for (const LigneCoupee& l : couperLignes(texte, 0.0, false, [](char32_t) { return 0.0; }))
            tiennent = tiennent && reelle_.mesurerTexte(texte.substr(l.debut, l.fin - l.debut)).cx <= largeur;
        if (!tiennent) return;
        // Then the text laid out in the box is as high as its paragraphs, one line each.
        RectL calcul = boite, paragraphes = boite;
        const std::int32_t hauteur =
            reelle_.dessinerTexte(texte, calcul, DT_CALCULER | (format & (DT_COUPURE_MOTS | DT_CENTRE)));
        const std::int32_t attendue = reelle_.dessinerTexte(texte, paragraphes, DT_CALCULER);
        if (hauteur != attendue)
            fautes.push_back(quoi + " : \"" + texte + "\" mesuré dans " + std::to_string(largeur) + " mais haut de " +
                             std::to_string(hauteur) + " au lieu de " + std::to_string(attendue));
    }

    Surface& reelle_;
};

// Printed pages of an A4 sheet at 600 dots per inch, drawn through the checking surface over a
// small image (what falls outside it is laid out and measured all the same).
class PagesVerifiees : public PagesImpression {
public:
    explicit PagesVerifiees(SurfaceVerificatrice& s) : surface_(s) {}
    MesuresPage mesures() const override {
        MesuresPage m;
        m.PW = 4960;
        m.PH = 7016;
        m.PWmm = 210;
        m.PHmm = 297;
        return m;
    }
    void commencer(const std::string&) override {}
    Surface& surface() override { return surface_; }
    void nouvellePage() override {}
    void terminer() override {}
    void abandonner() override {}

private:
    SurfaceVerificatrice& surface_;
};

struct Mode {
    const char* nom;
    bool references, libelles, referencesLibelles;
};
const Mode MODES[] = {
    {"références", true, false, false},
    {"libellés", false, true, false},
    {"références et libellés", false, false, true},
};

std::unique_ptr<DocumentVue> ouvrir(const std::string& chemin, Surface& mesure, const Mode& mode) {
    const DescriptionType* type = typeDuChemin(chemin);
    if (!type) return nullptr;
    std::unique_ptr<DocumentVue> d = creerDocument(type->kind());
    if (!d) return nullptr;
    d->prendreParametresAffichage(Parametres{});
    if (!d->ouvrir(chemin, mesure).ok) return nullptr;
    DrapeauxAffichage f = d->drapeauxAffichage();
    f.bPresenceCoordonnees = f.bPresenceLiens = true;
    f.bPresenceReferences = mode.references;
    f.bPresenceLibelles = mode.libelles;
    f.bPresenceReferencesLibelles = mode.referencesLibelles;
    f.bChoixLibelles = true;
    d->definirDrapeauxAffichage(f);
    return d;
}

}  // namespace

TEST(TextesDansLeursBoites, EcranATousLesZoomsAvecLesActeurs) {
    enregistrerTypes();
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    SurfaceImage image(64, 64);
    SurfaceVerificatrice s(image);
    for (const std::string& chemin : ECHANTILLONS)
        for (const Mode& mode : MODES) {
            std::unique_ptr<DocumentVue> d = ouvrir(chemin, *mesure, mode);
            ASSERT_TRUE(d) << chemin;
            for (int indice = EtatVue::ZOOM_MIN; indice <= EtatVue::ZOOM_MAX; ++indice) {
                s.quoi = chemin + " / " + mode.nom + " / zoom " + std::to_string(indice);
                EtatVue v;
                v.changerZoom(indice);
                v.lLargeurZone = v.lLargeurFenetre = 800;
                v.lHauteurZone = 600;
                d->calculerBarres(v, 0, 0, true);
                ContexteDessin c;
                c.vue = &v;
                c.surfaceMesure = mesure.get();
                const RectL tout{-1000000, -1000000, 1000000, 1000000};
                d->peindre(s, v, v, tout, c);
                if (CapacitePanneau* panneau = d->panneau(); panneau && panneau->largeurPanneau(v) > 0)
                    panneau->peindrePanneau(s, v, tout, c);
                s.effacer();
            }
        }
    EXPECT_GT(s.verifies, 1000);
    EXPECT_TRUE(s.fautes.empty()) << s.fautes.size() << " textes, dont " << s.fautes.front();
}

TEST(TextesDansLeursBoites, PagesImprimeesEtImagesCopiees) {
    enregistrerTypes();
    std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    SurfaceImage image(64, 64);
    SurfaceVerificatrice s(image);
    std::vector<std::string> rapports;
    const GestionnaireEchecs ancien = installerGestionnaireEchecs(
        [&](const std::string& t, const std::string& m) { rapports.push_back(t + " : " + m); });
    for (const std::string& chemin : ECHANTILLONS)
        for (const Mode& mode : MODES) {
            std::unique_ptr<DocumentVue> d = ouvrir(chemin, *mesure, mode);
            ASSERT_TRUE(d) << chemin;
            for (bool couleur : {false, true}) {
                // One page, then the mosaic at the screen's size zoomed in.
                for (bool vue : {true, false}) {
                    s.quoi = chemin + " / " + mode.nom + (vue ? " / page" : " / mosaïque");
                    PagesVerifiees pages(s);
                    DemandeImpression demande;
                    demande.vue = vue;
                    demande.couleur = couleur;
                    demande.vueEcran.changerZoom(7);
                    EXPECT_TRUE(Imprimer(*d, demande, pages, *mesure, Parametres{})) << s.quoi;
                    s.effacer();
                }
                // The copied picture at three scales.
                const std::optional<CadreImage> cadre = d->preparerImage();
                ASSERT_TRUE(cadre) << chemin;
                for (double echelle : {0.5, 1.0, 2.9}) {
                    s.quoi = chemin + " / " + mode.nom + " / copie " + std::to_string(echelle);
                    const TailleL viewport{std::int32_t(cadre->largeur * echelle), std::int32_t(cadre->hauteur * echelle)};
                    dessinerImageDocument(*d, s, *cadre, viewport, couleur, *mesure, Parametres{});
                    s.effacer();
                }
                d->terminerImage();
            }
        }
    installerGestionnaireEchecs(ancien);
    EXPECT_TRUE(rapports.empty()) << rapports.front();
    EXPECT_GT(s.verifies, 100);
    EXPECT_TRUE(s.fautes.empty()) << s.fautes.size() << " textes, dont " << s.fautes.front();
}
