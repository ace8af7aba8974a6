/*
 * Keeps a copy of the boxes and files each non-empty one, under its 1-based number, in an
 * IndexCellules opened by commencer and closed by terminer; chercher only forwards the query to
 * that index.
 */
#include "diagramme/IndexSpatial.h"

#include <algorithm>

namespace orv {

void IndexSpatial::construire(const std::vector<RectL>& boites, std::int32_t largeurCellule,
                              std::int32_t hauteurCellule) {
    boites_ = boites;
    cellules_.commencer(taille(), std::max<std::int32_t>(16, largeurCellule), std::max<std::int32_t>(16, hauteurCellule));
    for (std::int32_t i = 1; i <= taille(); ++i) {
        const RectL& b = boite(i);
        // A box with haut > bas is skipped too; it stays readable through boite but no search
        // returns it.
        if (b.gauche <= b.droite && b.haut <= b.bas) cellules_.ajouter(i, b);
    }
    cellules_.terminer();
}

void IndexSpatial::chercher(const RectL& zone, std::vector<std::int32_t>& elements) const {
    cellules_.chercher(zone, elements);
}

}  // namespace orv
