/*
 * Defaults shared by every kind: parameters when a drawing gets none, origins from scroll values,
 * and print properties taken from the caption.
 */
#include "view/DocumentVue.h"

#include "docread/Nombres.h"

namespace orv {

const Parametres& ContexteDessin::valeurs() const {
    static const Parametres defauts;
    return parametres ? *parametres : defauts;
}

std::int32_t DocumentVue::origineDepuisValeur(bool, std::int32_t valeur) const {
    const double s = echelleDefilement();
    // A zero scale gives origin 0 instead of dividing; with scale 0.5, value 100 gives origin 200.
    return versEntier32Borne(s != 0.0 ? valeur / s : 0.0);
}

ProprietesSortie DocumentVue::proprietesSortie() const {
    ProprietesSortie p;
    p.titre.libelle = legende();
    p.nomTravail = legende();
    return p;
}

}  // namespace orv
