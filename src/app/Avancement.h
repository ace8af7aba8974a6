#pragma once
// Long work (reading a large document, drawing a large picture) that tells how far it got and
// that can be stopped on the way.
//
// Whoever starts the work makes an `Avancement` and puts it in place on the working thread with
// `AvancementDuFil`; the work calls `pointDeControle` now and then (once per run of elements,
// never per byte). A checkpoint notes how far the work got and, when a stop was asked, throws
// `TravailAnnule`. Where no work is in place (the usual case), a checkpoint costs one test.
// The helpers' threads of a reading (docread/Parallele.h) take the work of the thread that
// starts them.

#include <atomic>
#include <cstdint>
#include <functional>

namespace orv {

// Thrown at a checkpoint once a stop was asked.
struct TravailAnnule {};

// Where an opening stands, in thousandths of its work: once the file's bytes are taken, and
// once its elements are read (the layout follows).
inline constexpr int ETAPE_FICHIER_LU = 250;
inline constexpr int ETAPE_ELEMENTS_LUS = 900;

class Avancement {
public:
    // Asks the work to stop at its next checkpoint (from any thread).
    void annuler() { annule_.store(true, std::memory_order_relaxed); }
    bool annule() const { return annule_.load(std::memory_order_relaxed); }

    // How far the work got, in thousandths; it never goes back.
    int milliemes() const { return milliemes_.load(std::memory_order_relaxed); }
    // Notes that the work got to `milliemes` (ignored when it got further already). Calls
    // `surAvance` when the value grew by a tenth of a percent or more.
    void avancer(int milliemes);

    // Called on the working thread (any of them) each time the value grows; empty: nothing.
    // Set before the work starts.
    std::function<void(int milliemes)> surAvance;

    // The part of the whole that the current stage of the work covers, thousandths.
    void definirEtape(int debut, int fin);
    int debutEtape() const { return debut_.load(std::memory_order_relaxed); }
    int finEtape() const { return fin_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> annule_{false};
    std::atomic<int> milliemes_{0};
    std::atomic<int> debut_{0};
    std::atomic<int> fin_{1000};
};

// The work of the calling thread; none unless an `AvancementDuFil` is in place on it.
Avancement* avancementCourant();

// Puts a work in place on the calling thread for its lifetime (none: no work), and puts back
// the one that was there.
class AvancementDuFil {
public:
    explicit AvancementDuFil(Avancement* avancement);
    ~AvancementDuFil();
    AvancementDuFil(const AvancementDuFil&) = delete;
    AvancementDuFil& operator=(const AvancementDuFil&) = delete;

private:
    Avancement* ancien_;
};

// The work of this thread enters a stage that covers thousandths `debut` to `fin` of the whole
// (nothing when no work is in place).
void etapeAvancement(int debut, int fin);

// A checkpoint: `fait` of `total` of the current stage is done. Throws TravailAnnule when a
// stop was asked.
inline void pointDeControle(std::uint64_t fait, std::uint64_t total) {
    Avancement* a = avancementCourant();
    if (!a) return;
    if (a->annule()) throw TravailAnnule{};
    const int debut = a->debutEtape(), fin = a->finEtape();
    const double part = total > 0 ? double(fait > total ? total : fait) / double(total) : 1.0;
    a->avancer(debut + int((fin - debut) * part));
}

}  // namespace orv
