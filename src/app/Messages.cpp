#include "app/Messages.h"

#include <cstdio>
#include <exception>

namespace orv {

namespace {
GestionnaireEchecs& gestionnaire() {
    static GestionnaireEchecs g = [](const std::string& titre, const std::string& description) {
        std::fprintf(stderr, "%s : %s\n", titre.c_str(), description.c_str());
    };
    return g;
}
}  // namespace

GestionnaireEchecs installerGestionnaireEchecs(GestionnaireEchecs nouveau) {
    GestionnaireEchecs ancien = std::move(gestionnaire());
    gestionnaire() = std::move(nouveau);
    return ancien;
}

void signalerEchec(const std::string& titre, const std::string& description) {
    if (gestionnaire()) gestionnaire()(titre, description);
}

std::string descriptionEchecCourant() {
    try {
        throw;
    } catch (const Echec& e) {
        return e.description();
    } catch (const std::bad_alloc&) {
        return "Mémoire insuffisante";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Erreur Inconnue.";
    }
}

}  // namespace orv
