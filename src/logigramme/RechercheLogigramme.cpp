// Searching a flowchart: its searchable elements in order, and where each one is.

#include <algorithm>

#include "docread/Nombres.h"
#include "logigramme/DispositionLogigramme.h"
#include "logigramme/DocumentLogigramme.h"
#include "recherche/TableRecherche.h"

namespace orv {

// Appends to `tab` without clearing it: actors first, then tasks, then vertical flows, then
// horizontal flows. Each entry carries a type string and the element's 1-based position in its
// list, the same pair that `placeRecherche` takes back.
std::int32_t DocumentLogigramme::CreerTableauRecherche(std::vector<ElementRecherche>& tab,
                                                       std::int32_t nIndiceFen) const {
    const Logigramme& l = logigramme;
    const std::size_t avant = tab.size();
    // Rows are bounded by both the stated row count and the actual size of the actors list, so a
    // count larger than the list never reads past its end.
    const std::int32_t lignes = std::min(l.lNbLignes, l.tActeurs.taille());
    for (std::int32_t r = 1; r <= lignes; ++r)
        if (!l.tActeurs[r].strLibelle.empty()) ajouterElementRecherche(tab, "Acteur", r, l.tActeurs[r].strLibelle, nIndiceFen);
    for (std::int32_t i = 1; i <= l.tTaches.taille(); ++i)
        if (l.tTaches[i].lType == TACHE) ajouterElementRecherche(tab, "Tache", i, l.tTaches[i].strLibelle, nIndiceFen);
    // A flow is listed only when `libelleLienRecherche` accepts its label, and vertical flows come
    // before horizontal ones.
    for (std::int32_t i = 1; i <= l.tFluxV.taille(); ++i)
        if (libelleLienRecherche(l.tFluxV[i].strLibelle))
            ajouterElementRecherche(tab, "FluxV", i, l.tFluxV[i].strLibelle, nIndiceFen);
    for (std::int32_t i = 1; i <= l.tFluxH.taille(); ++i)
        if (libelleLienRecherche(l.tFluxH[i].strLibelle))
            ajouterElementRecherche(tab, "FluxH", i, l.tFluxH[i].strLibelle, nIndiceFen);
    // The difference in sizes counts only what this call added, not the whole table.
    return static_cast<std::int32_t>(tab.size() - avant);
}

// Gives the view origin that brings the element into sight, the point for the pointer, and the
// element's outline. An unknown type or an index out of range gives nothing.
std::optional<PlaceRecherche> DocumentLogigramme::placeRecherche(const std::string& strType, std::int32_t nIndiceElt,
                                                                 const EtatVue& vue) const {
    const Logigramme& l = logigramme;
    const double z = rapportZoomLogigramme(vue);
    const double W = vue.lLargeurZone, H = vue.lHauteurZone;
    const double w = l.lLargeurTache, h = l.lHauteurTache, gx = l.lEntreTachesX, gy = l.lEntreTachesY;
    auto entier = [](double v) { return versEntier32Borne(v); };
    PlaceRecherche p;
    if (strType == "Acteur") {
        if (nIndiceElt < 1 || nIndiceElt > std::min(l.lNbLignes, l.tActeurs.taille())) return std::nullopt;
        // In the pane: its lane at the top of the view, the pointer in the middle of its box.
        const std::int32_t largeur = largeurColonneActeurs(l, vue);
        // The lane's vertical offset in the pane. For example, row 3 with `lHauteurLigne` 100
        // gives y = 200, and the box runs from `y - lHauteurActeur/2` to `y + lHauteurActeur/2`.
        const double y = double(nIndiceElt - 1) * l.lHauteurLigne;
        p.dansPanneau = true;
        // The horizontal scroll position is kept; only the vertical one moves, to the lane.
        p.origine = {vue.origine.x, entier(y)};
        const Mapping m = mappingActeurs(l, vue, largeur, vue.lHauteurZone);
        const PointL point = m.versPhysique({entier(largeur / 2.0), entier(y)});
        p.point = {entier(largeur / 2.0), point.y};
        // The box spans the same share of the pane whatever the zoom.
        const double zb = vue.bVue ? 1.0 : z;
        // The box runs from 1/20 to 19/20 of the column width, less 3. A width of 200 gives 10 to
        // 187 before the division by `zb`.
        const PointL a = m.versPhysique({entier(largeur / 20.0 / zb), entier(-l.lHauteurActeur / 2.0 + y)});
        const PointL b = m.versPhysique({entier((largeur * 19.0 / 20.0 - 3) / zb), entier(l.lHauteurActeur / 2.0 + y)});
        // The corners are taken as min/max because the mapping may reverse an axis.
        p.contour = RectL{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        return p;
    }
    if (strType == "Tache") {
        if (!l.tTaches.contient(nIndiceElt)) return std::nullopt;
        const Tache& t = l.tTaches[nIndiceElt];
        // `W / 2 / z` is half the zone in logical units. For example, W = 800 and z = 2 give 200,
        // so lX = 1000, w = 120 and gx = 40 give an x origin of 1000 - 200 + 120 + 20 = 940.
        p.origine = {entier(t.lX - W / 2 / z + w + gx / 2), entier(t.lY - H / 2 / z + h + gy / 2)};
        p.point = {entier(t.lX + w / 2), t.lY};
        p.contour = RectL{t.lX, entier(t.lY - h / 2), entier(t.lX + w), entier(t.lY + h / 2)};
        return p;
    }
    // Vertical and horizontal flows share the same label fields, so one lambda places both. The
    // offsets add half the label's size so that its centre is the reference point.
    auto placeFlux = [&](const auto& f) {
        p.origine = {entier(f.lXLibelle - W / 2 / z + w / 2 + gx / 2 + f.lLargeurTexte / 2.0),
                     entier(f.lYLibelle - H / 2 / z + h + gy / 2 + f.lHauteurTexte / 2.0)};
        p.point = {entier(f.lXLibelle + f.lLargeurTexte / 2.0), entier(f.lYLibelle + f.lHauteurTexte / 2.0)};
        p.contour = RectL{f.lXLibelle, f.lYLibelle, entier(double(f.lXLibelle) + f.lLargeurTexte),
                          entier(double(f.lYLibelle) + f.lHauteurTexte)};
        return p;
    };
    if (strType == "FluxV" && l.tFluxV.contient(nIndiceElt)) return placeFlux(l.tFluxV[nIndiceElt]);
    if (strType == "FluxH" && l.tFluxH.contient(nIndiceElt)) return placeFlux(l.tFluxH[nIndiceElt]);
    return std::nullopt;
}

}  // namespace orv
