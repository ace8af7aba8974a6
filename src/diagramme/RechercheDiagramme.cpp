// Searching a sequence diagram: the elements whose labels are searched, and where each one is
// brought into the view.

#include "diagramme/DispositionDiagramme.h"
#include "diagramme/DocumentDiagramme.h"
#include "docread/Nombres.h"
#include "recherche/TableRecherche.h"

namespace orv {

// Appends to `tab` one entry for each phase, for each process of type 1, and then for each
// vertical and each horizontal link whose label passes libelleLienRecherche, in that order and
// with indices counted from 1. It returns only the number of entries this call added, so any
// entries already in `tab` are kept and left out of the count.
std::int32_t DocumentDiagramme::CreerTableauRecherche(std::vector<ElementRecherche>& tab,
                                                      std::int32_t nIndiceFen) const {
    const Diagramme& d = diagramme;
    const std::size_t avant = tab.size();
    // Reserves room for every phase, process and link, including those the filters below skip, so
    // the appends that follow never reallocate.
    tab.reserve(avant + std::size_t(d.tPhases.taille()) + std::size_t(d.tProcessus.taille()) +
                std::size_t(d.tLiensV.taille()) + std::size_t(d.tLiensH.taille()));
    for (std::int32_t i = 1; i <= d.tPhases.taille(); ++i)
        ajouterElementRecherche(tab, "Phase", i, d.tPhases[i].strLibelle, nIndiceFen);
    // The connectors are not searched.
    for (std::int32_t i = 1; i <= d.tProcessus.taille(); ++i)
        if (d.tProcessus[i].lType == 1) ajouterElementRecherche(tab, "Processus", i, d.tProcessus[i].strLibelle, nIndiceFen);
    // A link label made only of a condition is not searched.
    for (std::int32_t i = 1; i <= d.tLiensV.taille(); ++i)
        if (libelleLienRecherche(d.tLiensV[i].strLibelle))
            ajouterElementRecherche(tab, "LiensV", i, d.tLiensV[i].strLibelle, nIndiceFen);
    for (std::int32_t i = 1; i <= d.tLiensH.taille(); ++i)
        if (libelleLienRecherche(d.tLiensH[i].strLibelle))
            ajouterElementRecherche(tab, "LiensH", i, d.tLiensH[i].strLibelle, nIndiceFen);
    // The size taken before appending is subtracted here, so a `tab` that arrived non-empty does
    // not inflate the result.
    return static_cast<std::int32_t>(tab.size() - avant);
}

// For the element named by `strType` ("Processus", "LiensH", "LiensV" or "Phase") and its index,
// returns the view origin that centres the element in a zone of W by H at zoom z, the point to
// mark and its outline. An unknown type or an index the list does not hold gives nullopt.
std::optional<PlaceRecherche> DocumentDiagramme::placeRecherche(const std::string& strType, std::int32_t nIndiceElt,
                                                                const EtatVue& vue) const {
    const Diagramme& d = diagramme;
    const Geometrie g = geometrie(d);
    // A zoom ratio of zero or below is taken as 1, so the divisions by z below stay finite.
    const double z = vue.fRapportZoom > 0 ? double(vue.fRapportZoom) : 1.0;
    const double W = vue.lLargeurZone, H = vue.lHauteurZone;
    // What the view origin adds to a logical point so that it shows at the top left.
    const double decalageX = g.W / 2.0 + g.eX / 2.0, decalageY = g.Hp / 2.0 + 2.0 * g.hL + g.eY / 2.0;
    auto arrondi = [](double v) { return versEntier32Borne(v); };
    PlaceRecherche place;
    if (strType == "Processus") {
        if (!d.tProcessus.contient(nIndiceElt)) return std::nullopt;
        const Processus& p = d.tProcessus[nIndiceElt];
        // The offset from the first occupied column to the middle of the process's span, in
        // logical units: 3 columns occupied give (3 - 1) / 2 = 1 column width, and a single column
        // gives 0.
        const double milieu = (double(p.lNbColonnesOccupees) - 1.0) / 2.0 * g.cW;
        // Subtracting half the zone scaled by the zoom centres the process. With W = 800 and z =
        // 2, 200 logical units are taken off. The full g.W is added here because the marked point
        // below adds g.W / 2 on its own.
        place.origine = {arrondi(p.lX + milieu - W / 2.0 / z + g.W + g.eX / 2.0), arrondi(p.lY - H / 2.0 / z + decalageY)};
        place.point = {arrondi(p.lX + g.W / 2.0 + milieu), p.lY};
        place.contour = boiteProcessus(d, p);
        return place;
    }
    if (strType == "LiensH" || strType == "LiensV") {
        const LienEtiquete* l = nullptr;
        if (strType == "LiensH" && d.tLiensH.contient(nIndiceElt)) l = &d.tLiensH[nIndiceElt];
        if (strType == "LiensV" && d.tLiensV.contient(nIndiceElt)) l = &d.tLiensV[nIndiceElt];
        if (!l) return std::nullopt;
        // The label's centre is its top-left corner plus half its measured text size.
        const double cx = l->lXLibelle + l->lLargeurTexte / 2.0, cy = l->lYLibelle + l->lHauteurTexte / 2.0;
        place.origine = {arrondi(cx - W / 2.0 / z + decalageX), arrondi(cy - H / 2.0 / z + decalageY)};
        place.point = {arrondi(cx), arrondi(cy)};
        place.contour = boiteLibelleLien(*l);
        return place;
    }
    if (strType == "Phase") {
        if (!d.tPhases.contient(nIndiceElt)) return std::nullopt;
        const Phase& p = d.tPhases[nIndiceElt];
        // Unlike the process case, this offset is in columns, so it is multiplied by g.cW below.
        const double milieu = (double(p.lNbColonnesOccupees) - 1.0) / 2.0;
        // Phase columns count from 1, hence the -1. The vertical origin does not depend on the
        // phase, because every phase is placed on the same row above row 0.
        place.origine = {arrondi((p.lColonne + milieu - 1.0) * g.cW - W / 2.0 / z + g.W + g.eX / 2.0),
                         arrondi(-H / 2.0 / z + decalageY)};
        place.point = {arrondi((p.lColonne - 1.0) * g.cW + g.W / 2.0 + milieu * g.cW), arrondi(-g.rH + g.Hp / 2.0)};
        const std::vector<PointL> h = hexagonePhase(d, p);
        // Takes the box from the hexagon's vertices 0 and 3 for the x bounds and 1 and 4 for the y
        // bounds, so hexagonePhase must return at least five points.
        place.contour = RectL{h[0].x, h[1].y, h[3].x, h[4].y};
        return place;
    }
    // Any other type string yields no place.
    return std::nullopt;
}

}  // namespace orv
