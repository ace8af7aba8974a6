#pragma once
// Failure reports of work done off the window's thread: while a `GestionnaireEchecsDuFil` is in
// place on a thread, the failures reported on that thread (app/Messages.h) go to it instead of
// the program's handler, so that the work collects its reports and the window shows them once
// the work is over. It puts back the previous one when it ends.

#include "app/Messages.h"

namespace orv {

class GestionnaireEchecsDuFil {
public:
    explicit GestionnaireEchecsDuFil(GestionnaireEchecs gestionnaire);
    ~GestionnaireEchecsDuFil();
    GestionnaireEchecsDuFil(const GestionnaireEchecsDuFil&) = delete;
    GestionnaireEchecsDuFil& operator=(const GestionnaireEchecsDuFil&) = delete;

private:
    GestionnaireEchecs gestionnaire_;
    const GestionnaireEchecs* precedent_;
};

namespace detail {
// The handler in place on the calling thread, if any.
const GestionnaireEchecs*& gestionnaireEchecsDuFil();
}  // namespace detail

}  // namespace orv
