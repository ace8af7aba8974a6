#pragma once
// Drawing a flowchart on a surface whose mapping is set: the lane frames, the vertical flows,
// the polylines and horizontal flows, the tasks and connectors (later items cover earlier
// ones), the grid, the overview's view rectangle, and the actors column. The same drawing
// serves the screen, printing and the copy as a picture; the drawing modes of the view state
// say which, and the colour rule follows from them: colours on the screen, or when printing or
// copying in colour; otherwise black pens, white fills and black markers.
//
// When the context gives the visible logical rectangle, only what meets it is drawn: the rows,
// grid lines and actors in it, and the tasks and flows the model's index finds there.
//
// Each step draws its elements one by one: an element that cannot be drawn (a task in a row
// past the lanes, a polyline naming a horizontal flow that does not exist, a polyline without
// points) is left out and the others are drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "app/DrapeauxAffichage.h"
#include "logigramme/Logigramme.h"
#include "view/DocumentVue.h"
#include "view/EtatVue.h"
#include "view/Surface.h"

namespace orv {

// The chart: lane frames, vertical flows, polylines and horizontal flows, tasks and connectors.
void DessinerLogigramme(Logigramme& logigramme, Surface& surface, const ContexteDessin& contexte);

void AFF_DessinerEncadresActeurs(const Logigramme& logigramme, Surface& surface, const ContexteDessin& contexte);
void AFF_DessinerTaches(Logigramme& logigramme, Surface& surface, const ContexteDessin& contexte);
void AFF_DessinerFluxV(const Logigramme& logigramme, Surface& surface, const ContexteDessin& contexte);
void AFF_DessinerFluxHI(const Logigramme& logigramme, Surface& surface, const ContexteDessin& contexte);

// The grid for `lignes` rows and `colonnes` columns (the chart: lNbLignes, lNbColonnes; the
// actors pane: lNbLignes, 0), unless the window's grid flag is off. The line lengths always
// follow the whole chart.
void AFF_DessinerGrilleLogigramme(const Logigramme& logigramme, Surface& surface, std::int32_t lignes,
                                  std::int32_t colonnes, const ContexteDessin& contexte);

// The dotted blue outline of the view rectangle in the overview (nothing in the normal view);
// sets the overview mapping itself.
void AFF_DessinerRectangleVueLogigramme(const Logigramme& logigramme, const EtatVue& vue, Surface& surface);

// The actor boxes of the named rows, their lane frame edges, comment markers and names, with
// the actors column W pixels (of the pane) wide and its left edge at x = gauche.
void AFF_DessinerActeurs(Logigramme& logigramme, Surface& surface, const ContexteDessin& contexte, std::int32_t W,
                         std::int32_t gauche = 0);
// The background (when printing) and the separator of the actors column on a page or picture.
void AFF_DessinerColonneActeursImpression(const Logigramme& logigramme, Surface& surface, std::int32_t lignes,
                                          const ContexteDessin& contexte, std::int32_t W, std::int32_t gauche = 0);

// The drawing area as the window shows it: the mapping of the normal view or the overview, the
// window's font and a transparent text background, the grid, the chart, and in the overview the
// view rectangle of `vueRectangle`; only what lies in `physique` (pixels of the area).
void dessinerVueLogigramme(Logigramme& logigramme, const EtatVue& vue, const EtatVue& vueRectangle,
                           Surface& surface, const ContexteDessin& contexte, const RectL& physique);

// The actors pane (`largeur` x `hauteur` pixels) as the window shows it: its mapping (the chart's
// vertical scrolling and zoom), the lane boundaries and the actors in `physique`.
void dessinerPanneauActeurs(Logigramme& logigramme, const EtatVue& vue, Surface& surface,
                            const ContexteDessin& contexte, const RectL& physique, std::int32_t largeur,
                            std::int32_t hauteur);

// The texts written beside a connector with references, in the window's display mode: one
// line of the non-empty codes joined with ",", or one line per reference (its label, or its
// code and label). In a recorded picture (`metafichier`) only references with a label count.
struct MorceauConnecteur {
    const std::string& texte() const { return texteReference ? *texteReference : texteCompose; }
    const std::string* texteReference = nullptr;  // a text of the reference itself, not copied
    std::string texteCompose;                     // or a text made for the line
    const Reference* reference = nullptr;         // the reference it stands for
    bool virgule = false;                         // a "," is written after it
};
using LigneTextesConnecteur = std::vector<MorceauConnecteur>;
std::vector<LigneTextesConnecteur> lignesTextesConnecteur(const Logigramme& logigramme, const Tache& tache,
                                                          const DrapeauxAffichage& drapeaux, bool metafichier);

// Where the screen drawing writes each of those texts: its line (0 for the first, under the
// connector's cell), its left edge, its text and its reference. Widths are measured on `mesure`
// in the font it has.
struct TexteConnecteur {
    std::int32_t ligne = 0;
    std::int32_t x = 0;
    std::string texte;
    const Reference* reference = nullptr;
};
std::vector<TexteConnecteur> textesConnecteur(const Logigramme& logigramme, const Tache& tache,
                                              const DrapeauxAffichage& drapeaux, Surface& mesure);

// The actor whose box holds the logical point of the pane (0 when none), and whether the point
// lies on that actor's comment marker.
std::int32_t RechercherActeurClic(const Logigramme& logigramme, const EtatVue& vue, std::int32_t W, std::int32_t x,
                                  std::int32_t y);
bool GES_RechercherCommentaireActeurClic(const Logigramme& logigramme, const EtatVue& vue, std::int32_t W,
                                         std::int32_t x, std::int32_t y, std::int32_t indice);

}  // namespace orv
