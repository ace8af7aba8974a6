#pragma once
// Drawing a sequence diagram on a surface whose mapping is set: the grid, the V links, the
// I links with their arrow heads, the H link leaders, markers and labels, the phase hexagons,
// the processes with their labels, comment markers and reference annotations, and in the
// overview the view rectangle. The same drawing serves the screen, printing and the copy; the
// drawing modes of the view state say which, and choose the colour rule: on the screen, or
// printing or copying in colour, elements take their own colours; otherwise pens are black,
// fills white and the red markers black.
//
// When the context gives the visible logical rectangle, only the grid lines and the elements
// that meet it are drawn (the spatial indices of the model find them), so that a paint costs
// what it shows. A failure while drawing one element leaves that element out; the others are
// drawn.

#include <cstdint>

#include "app/DrapeauxAffichage.h"
#include "diagramme/Diagramme.h"
#include "view/DocumentVue.h"
#include "view/EtatVue.h"
#include "view/Surface.h"

namespace orv {

// V links, I links, H links, phases, processes, then in the overview the view rectangle of the
// context's view. Returns true.
bool DessinerDiagramme(Diagramme& d, Surface& surface, const ContexteDessin& contexte);

// The same without the view rectangle.
void dessinerElementsDiagramme(Diagramme& d, Surface& surface, const ContexteDessin& contexte);

// The steps.
void AFF_DessinerGrilleDiagramme(const Diagramme& d, Surface& surface, const ContexteDessin& contexte);
void AFF_DessinerPhases(const Diagramme& d, Surface& surface, const ContexteDessin& contexte);
void AFF_DessinerProcessus(Diagramme& d, Surface& surface, const ContexteDessin& contexte);
void AFF_DessinerLiensHI(const Diagramme& d, Surface& surface, const ContexteDessin& contexte);
void AFF_DessinerLiensV(const Diagramme& d, Surface& surface, const ContexteDessin& contexte);
// The dotted blue outline of the view rectangle, in the overview only; sets the overview
// mapping itself.
void AFF_DessinerRectangleVue(const Diagramme& d, const EtatVue& vue, Surface& surface);

// The paint of the drawing area: the mapping of `vue` (normal view or overview), the window's
// font and a transparent text background, the grid and the diagram limited to `zonePixels`
// (device pixels of the area), and in the overview the view rectangle of `vueRectangle`.
void peindreDiagramme(Diagramme& d, const EtatVue& vue, const EtatVue& vueRectangle, Surface& surface,
                      const ContexteDessin& contexte, const RectL& zonePixels);

// The annotation line under a process as it starts: the coordinate label when coordinates are
// shown, followed by " - " when annotations are shown, the process has a main reference and
// either none of its main references lacks a reference text or labels were chosen in the
// parameters dialog.
std::string debutAnnotation(const Processus& p, const DrapeauxAffichage& drapeaux);
// The text the copy writes after the loop of its references mode, its trailing separator (","
// or " - ") dropped.
std::string finAnnotationReferences(std::string texte);

}  // namespace orv
