#pragma once
// The one path of failure reports. A procedure that catches its failures runs its work in
// `proteger`: a failure skips the rest of the work, is shown in a warning message box titled
// with the procedure's name, and the procedure returns its failure value. Procedures that
// fail silently (painting, primitives, measures, timers) use `protegerEnSilence`.
//
// What "shown" means is installed by the program: the viewer opens a modal box, the
// command-line tool and the tests collect the reports.

#include <functional>
#include <new>
#include <string>
#include <utility>

#include "app/Echec.h"

namespace orv {

using GestionnaireEchecs = std::function<void(const std::string& titre, const std::string& description)>;

// Installs the handler of failure reports; returns the previous one.
GestionnaireEchecs installerGestionnaireEchecs(GestionnaireEchecs gestionnaire);

// Reports a failure under the procedure name `titre`.
void signalerEchec(const std::string& titre, const std::string& description);

// The description of the failure being handled (inside a catch block).
std::string descriptionEchecCourant();

template <class R, class F>
R proteger(const char* titre, R valeurEchec, F&& travail) {
    try {
        return std::forward<F>(travail)();
    } catch (...) {
        signalerEchec(titre, descriptionEchecCourant());
        return valeurEchec;
    }
}

template <class F>
void proteger(const char* titre, F&& travail) {
    try {
        std::forward<F>(travail)();
    } catch (...) {
        signalerEchec(titre, descriptionEchecCourant());
    }
}

template <class R, class F>
R protegerEnSilence(R valeurEchec, F&& travail) {
    try {
        return std::forward<F>(travail)();
    } catch (...) {
        return valeurEchec;
    }
}

template <class F>
void protegerEnSilence(F&& travail) {
    try {
        std::forward<F>(travail)();
    } catch (...) {
    }
}

}  // namespace orv
