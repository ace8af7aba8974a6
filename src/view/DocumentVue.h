#pragma once
// What every kind of document gives the rest of the viewer, without any window: opening a
// file, the caption, the mapping and scroll ranges of a view, the view rectangle of the
// overview, drawing on a surface, what lies under a point and a click on it, the whole picture
// for export, printing and copying, and its model as JSON. What only some kinds have (the
// references and their dialogs, searching, a pane beside the drawing area) are capabilities
// (view/Capacite*.h) that a kind's view takes on and gives through references(), recherche()
// and panneau().
//
// The document window frame, the command-line tool, printing, copying and searching work
// through this interface only; a kind is one folder that implements it and one registration
// (view/RegistreTypes.h).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "docread/Cartouche.h"
#include "app/Parametres.h"
#include "docread/Reference.h"
#include "docread/ResultatOuverture.h"
#include "app/DrapeauxAffichage.h"
#include "view/EtatVue.h"
#include "view/Mapping.h"
#include "view/Surface.h"

namespace orv {

class CapaciteZones;
class EcrivainJson;
class TramePixels;
class CapacitePanneau;
class CapaciteRecherche;
class CapaciteReferences;

// ---- Drawing ---------------------------------------------------------------------------------

// The output a drawing goes to; it chooses the writers of texts and the colour rule.
enum class CibleDessin {
    Ecran,      // the drawing area of a window (or an image of it)
    Copie,      // the whole picture recorded for the clipboard or an exported file
    Impression  // a printer page
};

// What a drawing needs besides the model: the view state (overview, zoom, origin, drawing
// modes), the display flags of the view, the application-wide values it reads, the surface on which texts are measured when recording a
// picture (the window's drawing area), the logical rectangle that is visible (nothing outside
// it needs to be drawn; none means everything), the print link font while printing, and on the
// screen the raster that takes the parts smaller than a pixel (view/TramePixels.h).
struct ContexteDessin {
    const EtatVue* vue = nullptr;
    DrapeauxAffichage drapeaux;
    const Parametres* parametres = nullptr;
    Surface* surfaceMesure = nullptr;
    std::optional<RectL> zoneVisible;
    std::optional<Police> policeLienImpression;
    TramePixels* trame = nullptr;

    CibleDessin cible() const {
        if (vue && vue->bImpressionEnCours) return CibleDessin::Impression;
        if (vue && vue->bCopieEnCours) return CibleDessin::Copie;
        return CibleDessin::Ecran;
    }
    const Parametres& valeurs() const;  // `parametres`, or the defaults when none is given
};

// ---- Scrolling -------------------------------------------------------------------------------

struct BarreDefilement {
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t petitPas = 1;
    std::int32_t grandPas = 1;
    std::int32_t valeur = 0;
};

struct BarresDefilement {
    BarreDefilement horizontale;
    BarreDefilement verticale;
};

// ---- The pointer -----------------------------------------------------------------------------

// Pointer shapes over the drawing area: the shared ones, then those that a kind uses alone.
enum class FormePointeur { Defaut, Main, Deplacer, Deployer, Replier, DeployerTout };

// What lies under a point of the drawing area.
struct Survol {
    std::int32_t element = 0;    // the element, in the kind's numbering (1-based); 0 none
    int sorte = 0;               // the kind's own code for the sort of element (0 none)
    int zone = 0;                // the kind's own code for a part of the element (a glyph...)
    bool surCommentaire = false; // on the element's comment marker
    std::string commentaire;     // the comment to show then
    std::string cible;           // target of the reference under the point (strURL)
    bool surReference = false;   // over a reference text rather than an element
    std::string texteStatut;     // the status line in the normal view (empty clears it)
    std::string texteStatutVue;  // the status line in the overview (empty: the overview's hint)
    FormePointeur forme = FormePointeur::Defaut;
};

// What a left click asks of the window.
struct ResultatClic {
    bool redisposer = false;   // the layout changed: frame update, redraw, look under the pointer again
    std::string cible;         // a reference to follow (empty: none)
    bool description = false;  // open the description of the element clicked
};

// ---- The whole picture -------------------------------------------------------------------------

// The logical rectangle that the whole picture covers (export, printing, copy): its top-left
// corner and its size, one logical unit a pixel at 100 %.
struct CadreImage {
    PointL origine;
    std::int32_t largeur = 0;
    std::int32_t hauteur = 0;
};

// ---- Printing and copying -----------------------------------------------------------------------

// The title block of a document: label, reference, revision and the copy mark.
struct TitreImpression {
    std::string libelle;
    std::string reference;
    std::string revision;
    bool copie = false;
};

// What printing and copying take from the kind of document.
struct ProprietesSortie {
    TitreImpression titre;              // what the printed header's title line shows
    std::string nomTravail;             // the name of the print job
    bool paysage = true;                // pages in landscape (false: portrait)
    std::int32_t hauteurLibelle = 0;    // line height of the print font, logical units (0: the window's font)
    double recouvrementMosaique = 0.0;  // overlap of two pages of the mosaic, logical units
    double facteurCopie = 50.0;         // size of the copied picture: hundredths of a millimetre per millimetre on the screen
    bool limiteCopie = true;            // the copy's larger side is brought down to 30000 hundredths of a millimetre
};

// ---- The interface -----------------------------------------------------------------------------

class DocumentVue {
public:
    virtual ~DocumentVue() = default;

    // Opening: reads the file at `chemin` into a fresh model, measuring texts on `mesure`, and
    // lays it out. The reader reports its failures itself (boxes through signalerEchec).
    virtual ResultatOuverture ouvrir(const std::string& chemin, Surface& mesure) = 0;
    // After the file was read again into this fresh view (the document changed on disk): takes
    // from the view it replaces what the reader does not give, such as elements collapsed by
    // the user that still exist. Nothing by default.
    virtual void reprendreEtat(const DocumentVue& ancien) {}
    // The display flags a new window of the kind takes (coordinates, grid, links, ...): its
    // kind's values in `p`.
    virtual void prendreParametresAffichage(const Parametres& p) = 0;
    // The display flags the view shows with now, and changing them (the parameters dialog of
    // the kind; the caller repaints). The view keeps them across a new reading of its file; its
    // drawing finds them in ContexteDessin::drapeaux, its hit testing is given them.
    const DrapeauxAffichage& drapeauxAffichage() const { return drapeaux_; }
    void definirDrapeauxAffichage(const DrapeauxAffichage& drapeaux) { drapeaux_ = drapeaux; }
    // The window caption: the kind's caption prefix and its title block ("… [R - Rév V - L]").
    virtual std::string legende() const = 0;

    // Scroll-bar units per logical unit (1 unless the document is too large for the bars).
    virtual double echelleDefilement() const { return 1.0; }
    // The origin for a scroll value: value / s, rounded.
    virtual std::int32_t origineDepuisValeur(bool vertical, std::int32_t valeur) const;
    // The kind's part of the frame update: scroll ranges, steps and values (valeurH and valeurV
    // are the bars' current values, ignored when bReinitialiser: both become 0), and the view
    // origin that goes with them (vue.origine). `vue` gives the zoom and the area's sizes.
    virtual BarresDefilement calculerBarres(EtatVue& vue, std::int32_t valeurH, std::int32_t valeurV,
                                            bool bReinitialiser) = 0;
    // The mapping of the drawing area, normal view (at vue.origine) or overview as `vue.bVue` says.
    virtual Mapping mapping(const EtatVue& vue) const = 0;
    // The view rectangle of the overview (vue.lGaucheVue ...) from the current origin.
    virtual void calculerRectangleVue(EtatVue& vue) const = 0;
    // Where the pointer may go while the view rectangle is dragged (logical units of the
    // overview), the press being at `souris`: the rectangle then stays inside the overview.
    virtual RectL etendueDeplacementRectVue(const EtatVue& vue, PointL souris) const = 0;

    // The paint of the drawing area: the mapping of `vue`, the window's font and a transparent
    // text background are set by the kind; only `zonePixels` (device pixels of the area) needs
    // drawing; in the overview the view rectangle of `vueRectangle` is outlined.
    virtual void peindre(Surface& surface, const EtatVue& vue, const EtatVue& vueRectangle, const RectL& zonePixels,
                         const ContexteDessin& contexte) = 0;

    // What lies under the logical point, with Ctrl held or not.
    virtual Survol survoler(PointL logique, const EtatVue& vue, bool controle, Surface& mesure) = 0;
    // A left click on what `survol` found.
    virtual ResultatClic cliquer(const Survol& survol, bool controle) { return {}; }
    // The whole picture: prepares it (a kind may lay itself out again) and gives its frame;
    // none when there is nothing to draw. `dessinerImage` draws it on a surface whose mapping
    // shows the frame; `terminerImage` puts the model back as the window shows it.
    virtual std::optional<CadreImage> preparerImage() = 0;
    virtual void dessinerImage(Surface& surface, const ContexteDessin& contexte) = 0;
    virtual void terminerImage() {}
    // The same for one output (a printed page may differ from a copy); `preparerImage` by default.
    // Printing shows parts of the picture by moving the surface's window origin over the
    // frame (the tiles of the mosaic): `dessinerImage` draws everything in the frame's logical
    // units under the mapping it is given, limited to `contexte.zoneVisible` when it is set.
    virtual std::optional<CadreImage> preparerImagePour(CibleDessin cible) { return preparerImage(); }

    // The title block, the print job's name, the orientation, the print font, the mosaic's
    // overlap and the copy's size; by default the caption serves as label and job name.
    virtual ProprietesSortie proprietesSortie() const;

    // The model as one JSON object ("type", "legende", then the fields under their names).
    virtual void ecrireJson(EcrivainJson& json) const = 0;

    // What a kind may have besides: each is the view itself when the kind has it, none
    // otherwise, and the frame and the tool do without.
    virtual CapaciteReferences* references() { return nullptr; }
    const CapaciteReferences* references() const { return const_cast<DocumentVue*>(this)->references(); }
    virtual CapaciteRecherche* recherche() { return nullptr; }
    const CapaciteRecherche* recherche() const { return const_cast<DocumentVue*>(this)->recherche(); }
    virtual CapacitePanneau* panneau() { return nullptr; }
    const CapacitePanneau* panneau() const { return const_cast<DocumentVue*>(this)->panneau(); }
    // The hot zones of the whole picture (view/CapaciteZones.h); none when the kind gives none.
    virtual CapaciteZones* zones() { return nullptr; }

protected:
    // `contexte` with the view's display flags: what the kind's drawing is given.
    ContexteDessin avecDrapeaux(const ContexteDessin& contexte) const {
        ContexteDessin c = contexte;
        c.drapeaux = drapeaux_;
        return c;
    }

private:
    DrapeauxAffichage drapeaux_;
};

}  // namespace orv
