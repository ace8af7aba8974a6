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

// Whether a line holds a blank between two words (a line of one word may be wider than its box).
bool plusieursMots(std::string_view ligne) {
    const std::size_t debut = ligne.find_first_not_of(" \t");
    if (debut == std::string_view::npos) return false;
    const std::size_t blanc = ligne.find_first_of(" \t", debut);
    return blanc != std::string_view::npos && ligne.find_first_not_of(" \t", blanc) != std::string_view::npos;
}

// Draws on a real surface and checks each formatted text it is asked to draw against the lines
// the real surface lays it out in, in its box: a paragraph (a text between line breaks) whose
// measure fits the box's width comes out on one line, and no line of several words is wider
// than the box (only a word wider than the box may be, which the box then clips).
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
        // The paragraphs, each with its measure; whether all of them fit the box.
        int paragraphes = 0;
        bool tiennent = true;
        reelle_.couperTexte(texte, largeur, false, [&](const LigneCoupee& l) {
            ++paragraphes;
            const std::string_view p = std::string_view(texte).substr(l.debut, l.fin - l.debut);
            tiennent = tiennent && l.largeur <= largeur;
            if (reelle_.mesurerTexte(std::string(p)).cx != std::int32_t(l.largeur))
                fautes.push_back(quoi + " : \"" + texte + "\" mesuré autrement que coupé");
            return true;
        });
        std::string faute;
        int lignes = 0;
        reelle_.couperTexte(texte, largeur, (format & DT_COUPURE_MOTS) != 0, [&](const LigneCoupee& l) {
            ++lignes;
            const std::string_view ligne = std::string_view(texte).substr(l.debut, l.fin - l.debut);
            if (l.largeur > largeur && plusieursMots(ligne))
                faute = "ligne \"" + std::string(ligne) + "\" de " + std::to_string(std::int32_t(l.largeur)) +
                        " pour " + std::to_string(largeur);
            return true;
        });
        if (tiennent && lignes != paragraphes)
            faute += " " + std::to_string(lignes) + " lignes pour " + std::to_string(paragraphes) +
                     " mesurées dans " + std::to_string(largeur);
        if (!faute.empty()) fautes.push_back(quoi + " : \"" + texte + "\" " + faute);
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
    std::unique_ptr<DocumentVue> d = creerDocument(type->kind);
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
                if (d->largeurPanneau(v) > 0) d->peindrePanneau(s, v, tout, c);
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
