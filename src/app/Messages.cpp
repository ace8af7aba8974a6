/*
 * Routes failure reports. A handler set on the current thread by GestionnaireEchecsDuFil comes
 * before the process-wide one, which by default prints the title and description to stderr.
 * descriptionEchecCourant names the exception being handled.
 */
#include "app/Messages.h"

#include "app/Avancement.h"
#include "app/MessagesDuFil.h"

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

const GestionnaireEchecs*& detail::gestionnaireEchecsDuFil() {
    thread_local const GestionnaireEchecs* duFil = nullptr;
    return duFil;
}

GestionnaireEchecsDuFil::GestionnaireEchecsDuFil(GestionnaireEchecs gestionnaire)
    : gestionnaire_(std::move(gestionnaire)), precedent_(detail::gestionnaireEchecsDuFil()) {
    detail::gestionnaireEchecsDuFil() = &gestionnaire_;
}

GestionnaireEchecsDuFil::~GestionnaireEchecsDuFil() { detail::gestionnaireEchecsDuFil() = precedent_; }

GestionnaireEchecs installerGestionnaireEchecs(GestionnaireEchecs nouveau) {
    GestionnaireEchecs ancien = std::move(gestionnaire());
    gestionnaire() = std::move(nouveau);
    return ancien;
}

void signalerEchec(const std::string& titre, const std::string& description) {
    // When a thread handler is in place it takes every report on that thread, even when it is
    // empty, and the process-wide handler is not called.
    if (const GestionnaireEchecs* duFil = detail::gestionnaireEchecsDuFil()) {
        if (*duFil) (*duFil)(titre, description);
        return;
    }
    if (gestionnaire()) gestionnaire()(titre, description);
}

std::string descriptionEchecCourant() {
    // Rethrows the active exception to sort it by type. Echec is caught before std::exception,
    // from which it derives, so its own description is kept.
    try {
        throw;
    } catch (const Echec& e) {
        return e.description();
    } catch (const TravailAnnule&) {
        return "Opération annulée.";
    } catch (const std::bad_alloc&) {
        return "Mémoire insuffisante";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Erreur Inconnue.";
    }
}

}  // namespace orv
