#pragma once
// Two independent pieces of a document's reading at the same time.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <string_view>

#include "app/Avancement.h"
#include "docread/Tag.h"

namespace orv {

// Below this many elements to read on the other side, a thread costs more than it saves (it
// takes about a tenth of a millisecond to start).
inline constexpr std::int64_t ELEMENTS_POUR_UN_FIL = 2000;

// Elements shared out between two threads go in runs of this many.
inline constexpr std::int32_t ELEMENTS_PAR_LOT = 256;

// Runs `ici` on this thread and `ailleurs` on another one at the same time when `ailleurs` has
// `elementsAilleurs` elements to read, at least ELEMENTS_POUR_UN_FIL, and returns when both are
// done. The other thread takes this thread's work in progress (app/Avancement.h). With fewer, or when no thread can be started, `ailleurs` runs first on this thread
// (`ici` may wait for a step of `ailleurs`). The two must touch different data. A failure is
// reported as the sequence `ici(); ailleurs();` would report it: that of `ici` first, else that
// of `ailleurs`.
void enParallele(const std::function<void()>& ici, const std::function<void()>& ailleurs,
                 std::int64_t elementsAilleurs);

// Elements 1 to `nombre` read in runs by the threads that call `lire` at the same time: each
// takes the next run when it is free, so that a thread that comes late takes fewer. Within one
// thread the elements come in increasing order. A failure is kept with the element it happened
// at and stops the runs after it; the one at the lowest element is the one that a reading in
// file order would have met first.
class LotsPartages {
public:
    LotsPartages(std::int32_t nombre, std::int32_t parLot) : nombre_(nombre), parLot_(std::max(parLot, 1)) {}

    template <class Lire>
    void lire(Lire&& lireElement) {
        for (;;) {
            const std::int64_t debut = prochain_.fetch_add(parLot_);
            if (debut > nombre_ || debut > premierEchec_.load()) return;
            pointDeControle(std::uint64_t(debut - 1), std::uint64_t(nombre_));
            const std::int64_t fin = std::min<std::int64_t>(nombre_, debut + parLot_ - 1);
            for (std::int64_t i = debut; i <= fin; ++i) {
                try {
                    lireElement(std::int32_t(i));
                } catch (...) {
                    noterEchec(i, std::current_exception());
                    return;
                }
            }
        }
    }

    // Throws the failure met at the lowest element, if any.
    void signalerEchec() const {
        if (echec_) std::rethrow_exception(echec_);
    }

private:
    void noterEchec(std::int64_t element, std::exception_ptr echec) {
        const std::lock_guard<std::mutex> verrou(mutex_);
        if (element < premierEchec_.load()) {
            premierEchec_.store(element);
            echec_ = std::move(echec);
        }
    }

    const std::int64_t nombre_;
    const std::int64_t parLot_;
    std::atomic<std::int64_t> prochain_{1};
    std::atomic<std::int64_t> premierEchec_{std::numeric_limits<std::int64_t>::max()};
    std::mutex mutex_;
    std::exception_ptr echec_;
};

// Takes runs of `lots` on this thread, element j being the j-th block cut from texte at
// marqueur: lire(j, bloc). The blocks of the runs taken by the other thread are cut and passed.
template <class Lire>
void lireBlocsEnLots(LotsPartages& lots, std::string_view texte, std::string_view marqueur, Lire&& lire) {
    DecoupeurBlocs decoupeur(DecoupeurBlocs::SansCopie{}, texte);
    std::int32_t coupes = 0;
    std::string_view bloc;
    lots.lire([&](std::int32_t j) {
        while (coupes < j) {
            bloc = decoupeur.extraireVue(marqueur);
            ++coupes;
        }
        lire(j, bloc);
    });
}

}  // namespace orv
