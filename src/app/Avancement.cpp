/*
 * Keeps the current work of each thread in a thread-local pointer, and moves the shared
 * thousandths count only upward.
 */
#include "app/Avancement.h"

namespace orv {

namespace {
thread_local Avancement* courant = nullptr;
}

void Avancement::avancer(int milliemes) {
    if (milliemes > 1000) milliemes = 1000;
    // If the exchange fails, avant is reloaded, so a thread that got further ends the loop; an
    // equal or lower value leaves the count as it is and calls nothing.
    int avant = milliemes_.load(std::memory_order_relaxed);
    while (milliemes > avant) {
        if (milliemes_.compare_exchange_weak(avant, milliemes, std::memory_order_relaxed)) {
            if (surAvance) surAvance(milliemes);
            return;
        }
    }
}

void Avancement::definirEtape(int debut, int fin) {
    debut_.store(debut, std::memory_order_relaxed);
    fin_.store(fin, std::memory_order_relaxed);
    avancer(debut);
}

Avancement* avancementCourant() { return courant; }

AvancementDuFil::AvancementDuFil(Avancement* avancement) : ancien_(courant) { courant = avancement; }
AvancementDuFil::~AvancementDuFil() { courant = ancien_; }

void etapeAvancement(int debut, int fin) {
    if (Avancement* a = avancementCourant()) a->definirEtape(debut, fin);
}

}  // namespace orv
