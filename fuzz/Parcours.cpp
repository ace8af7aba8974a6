/*
 * Drives fuzz input through the viewer's reading and drawing code. parcourirDocument writes the
 * bytes to a temporary file and builds the document kind its extension selects. It opens the
 * document and, only when the opening succeeds, passes it to parcourir, which paints views,
 * hovers, draws the exported picture and writes JSON. parcourirTag feeds the same bytes straight
 * to the tag primitives and readers. Both start with preparer, and one measuring surface is shared
 * by every input.
 */
#include "Parcours.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "app/Messages.h"
#include "app/Parametres.h"
#include "app/TypesDocument.h"
#include "docread/Tag.h"
#include "platform/Export.h"
#include "sortie/ImageDocument.h"
#include "types/TypesEnregistres.h"
#include "view/CapacitePanneau.h"
#include "view/DocumentVue.h"
#include "view/EcrivainJson.h"
#include "view/RegistreTypes.h"

namespace orv::fuzz {

namespace {

// The view and the picture stay small: the fuzzer's time goes to the code, not to pixels.
constexpr std::int32_t LARGEUR_VUE = 320;
constexpr std::int32_t HAUTEUR_VUE = 200;
constexpr double COTE_IMAGE_MAX = 256.0;

// The process id keeps parallel fuzzing processes apart, while every input of one process reuses
// the same name: TMPDIR unset, pid 4242 and ".dge" give /tmp/orvanne-fuzz-4242.dge. An empty
// TMPDIR counts as unset.
std::string cheminDe(const char* extension) {
    const char* dossier = std::getenv("TMPDIR");
    return std::string(dossier && *dossier ? dossier : "/tmp") + "/orvanne-fuzz-" + std::to_string(getpid()) +
           extension;
}

// False when opening fails, the write comes up short or closing fails; the file is closed even
// after a short write.
bool ecrire(const std::string& chemin, const std::uint8_t* donnees, std::size_t taille) {
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(donnees, 1, taille, f) == taille;
    return std::fclose(f) == 0 && ok;
}

void peindreVue(DocumentVue& document, EtatVue& vue, Surface& mesure, const Parametres& valeurs) {
    SurfaceImage image(LARGEUR_VUE, HAUTEUR_VUE);
    ContexteDessin contexte;
    contexte.parametres = &valeurs;
    contexte.surfaceMesure = &mesure;
    const RectL zone{0, 0, LARGEUR_VUE, HAUTEUR_VUE};
    document.calculerBarres(vue, 0, 0, true);
    document.peindre(image, vue, vue, zone, contexte);
    if (CapacitePanneau* panneau = document.panneau(); panneau && panneau->largeurPanneau(vue) > 0)
        panneau->peindrePanneau(image, vue, zone, contexte);
    // Under a few points of the area: the hover path of the pointer.
    const Mapping m = document.mapping(vue);
    // With 320 by 200 these are (160,100), (5,5) and (315,195), each turned into document
    // coordinates through the view's mapping.
    for (const PointL p : {PointL{LARGEUR_VUE / 2, HAUTEUR_VUE / 2}, PointL{5, 5}, PointL{LARGEUR_VUE - 5, HAUTEUR_VUE - 5}})
        document.survoler(m.versLogique(p), vue, false, mesure);
}

// Each step runs in its own silent guard on the same EtatVue, so a throw in one still lets the
// later steps run; bVue is cleared again before the zoom goes to its minimum.
void parcourir(DocumentVue& document, Surface& mesure, const Parametres& valeurs) {
    EtatVue vue;
    vue.lLargeurZone = vue.lLargeurFenetre = LARGEUR_VUE;
    vue.lHauteurZone = HAUTEUR_VUE;
    protegerEnSilence([&] { peindreVue(document, vue, mesure, valeurs); });
    // The overview, then a zoomed view.
    vue.bVue = true;
    protegerEnSilence([&] {
        document.calculerRectangleVue(vue);
        peindreVue(document, vue, mesure, valeurs);
    });
    vue.bVue = false;
    vue.changerZoom(EtatVue::ZOOM_MIN);
    protegerEnSilence([&] { peindreVue(document, vue, mesure, valeurs); });

    // The whole picture, as export draws it, brought down to a small image.
    protegerEnSilence([&] {
        const std::optional<CadreImage> cadre = document.preparerImage();
        if (cadre && cadre->largeur > 0 && cadre->hauteur > 0) {
            // The picture is only ever shrunk: a 1024 by 512 frame gets 256/1024 = 0.25 and a 256
            // by 128 image, while 100 by 50 stays at scale 1. The max(1, ...) keeps a 10000 by 10
            // frame (height 0.256) at one pixel.
            const double echelle = std::min(1.0, COTE_IMAGE_MAX / std::max(cadre->largeur, cadre->hauteur));
            const TailleL taille{std::max(1, std::int32_t(cadre->largeur * echelle)),
                                 std::max(1, std::int32_t(cadre->hauteur * echelle))};
            SurfaceImage image(taille.cx, taille.cy);
            // Guarded on its own so that terminerImage still runs when drawing throws.
            protegerEnSilence([&] { dessinerImageDocument(document, image, *cadre, taille, true, mesure, valeurs); });
        }
        document.terminerImage();
    });
    // The model as the tool's "info" writes it.
    protegerEnSilence([&] {
        // Opened once and reused by every input; when opening fails, the JSON step is skipped.
        static std::FILE* const neant = std::fopen("/dev/null", "w");
        if (!neant) return;
        EcrivainJson json(neant, true);
        document.ecrireJson(json);
    });
}

}  // namespace

// The flag makes later calls return at once. argc and argv are static because the Qt application
// keeps using them after it is built.
void preparer() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nom[] = "orvanne-fuzz";
    static char* argv[] = {nom, nullptr};
    if (!QCoreApplication::instance()) static QGuiApplication application(argc, argv);
    enregistrerTypes();
    installerGestionnaireEchecs([](const std::string&, const std::string&) {});
}

// An unknown extension, or a kind with no document, removes the file and stops. An opening that
// throws yields a default ResultatOuverture.
void parcourirDocument(const std::uint8_t* donnees, std::size_t taille, const char* extension) {
    preparer();
    const std::string chemin = cheminDe(extension);
    if (!ecrire(chemin, donnees, taille)) return;
    const DescriptionType* type = typeDuChemin(chemin);
    std::unique_ptr<DocumentVue> document = type ? creerDocument(type->kind()) : nullptr;
    if (!document) {
        std::remove(chemin.c_str());
        return;
    }
    static const std::unique_ptr<Surface> mesure = creerSurfaceMesure();
    const Parametres& valeurs = parametres();
    document->prendreParametresAffichage(valeurs);
    const ResultatOuverture r =
        protegerEnSilence(ResultatOuverture{}, [&] { return document->ouvrir(chemin, *mesure); });
    if (r.ok) parcourir(*document, *mesure, valeurs);
    std::remove(chemin.c_str());
}

// Each block builds its own FichierTag, so the block pass reads from the start again. The caps of
// 100000 lines and 10000 extractions bound the loops whatever the input.
void parcourirTag(const std::uint8_t* donnees, std::size_t taille) {
    preparer();
    const std::string octets(reinterpret_cast<const char*>(donnees), taille);
    try {
        // Line by line, each line through the primitives.
        {
            orv::FichierTag fichier(octets);
            for (int n = 0; !fichier.finAtteinte() && n < 100000; ++n) {
                const std::string ligne = fichier.lireLigne();
                orv::TAG_LireNombre(ligne, "X");
                orv::TAG_LireNombre(ligne, "NUM=");
                orv::TAG_ValeurDebut(ligne);
                orv::TAG_LireValeur(ligne, "REF=");
                orv::TAG_Contient(ligne, "<mis");
                orv::TAG_CompterOccurrences(ligne, ",");
                orv::majuscules(ligne);
                orv::utf8VersCp1252(ligne);
            }
        }
        // Blocks and texts, as the readers take them.
        {
            orv::FichierTag fichier(octets);
            std::string bloc;
            orv::TAG_LireBloc(fichier, bloc, "<MIS", {"<!CORPS>", "<!BODY>"});
            orv::TAG_LireContenu(bloc, "<LIB>", "<!LIB>");
            orv::TAG_LireReferences(orv::TAG_LireContenu(bloc, "<URL>", "<!URL>"));
            orv::DecoupeurBlocs decoupe(bloc);
            for (int n = 0; !decoupe.reste().empty() && n < 10000; ++n) decoupe.extraire("<!ID");
            // These continue from where TAG_LireBloc left fichier, so moving them changes what
            // they read.
            orv::TAG_LireTexte(fichier, "\r\n", {"<!COM>", "<!LIB>"});
            orv::BlocTitre titre;
            orv::LireBlocTitre(fichier, "LBF", "<!TITRE>", "<!ARBRE>", titre);
            orv::TAG_LireReferences(titre.strURL);
        }
        orv::TAG_LireReferencesNonTriees(orv::cp1252VersUtf8(octets));
    } catch (...) {
        // A failure is a message in the viewer, never a crash.
    }
}

}  // namespace orv::fuzz
