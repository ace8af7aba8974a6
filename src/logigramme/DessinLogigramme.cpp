#include "logigramme/DessinLogigramme.h"

namespace orv {

void DessinerLogigramme(Logigramme&, Surface&, const ContexteDessin&) {}
void AFF_DessinerEncadresActeurs(const Logigramme&, Surface&, const ContexteDessin&) {}
void AFF_DessinerTaches(Logigramme&, Surface&, const ContexteDessin&) {}
void AFF_DessinerFluxV(const Logigramme&, Surface&, const ContexteDessin&) {}
void AFF_DessinerFluxHI(const Logigramme&, Surface&, const ContexteDessin&) {}
void AFF_DessinerGrilleLogigramme(const Logigramme&, Surface&, std::int32_t, std::int32_t, const ContexteDessin&) {}
void AFF_DessinerRectangleVueLogigramme(const Logigramme&, const EtatVue&, Surface&) {}
void AFF_DessinerActeurs(Logigramme&, Surface&, const ContexteDessin&, std::int32_t, std::int32_t) {}
void AFF_DessinerColonneActeursImpression(const Logigramme&, Surface&, std::int32_t, const ContexteDessin&,
                                          std::int32_t, std::int32_t) {}
void dessinerVueLogigramme(Logigramme&, const EtatVue&, const EtatVue&, Surface&, const ContexteDessin&,
                           const RectL&) {}
void dessinerPanneauActeurs(Logigramme&, const EtatVue&, Surface&, const ContexteDessin&, const RectL&, std::int32_t,
                            std::int32_t) {}
std::int32_t RechercherActeurClic(const Logigramme&, const EtatVue&, std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}
bool GES_RechercherCommentaireActeurClic(const Logigramme&, const EtatVue&, std::int32_t, std::int32_t, std::int32_t,
                                         std::int32_t) {
    return false;
}

}  // namespace orv
