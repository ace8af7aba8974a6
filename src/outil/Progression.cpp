/*
 * Draws one progress line on standard error when that is a terminal: a label, a percentage or a
 * count, and the elapsed seconds. Working threads report through the instance's counter, and a
 * background thread redraws every half second. Other output passes around the line through
 * ecrireAuDessus or a Pause. The shown instance is published in a global pointer, and its
 * recursive mutex orders the writes to standard error.
 */
#include "outil/Progression.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace orv::outil {

namespace {
// The progress line shown; its mutex guards standard error.
std::atomic<Progression*> affichee{nullptr};
}  // namespace

bool progressionSurTerminal() {
    // Checked once and cached. When standard error is not a terminal, no instance draws, starts a
    // thread or publishes itself.
    static const bool terminal = ::isatty(STDERR_FILENO) == 1;
    return terminal;
}

Progression::Progression(std::string libelle)
    : visible_(progressionSurTerminal()),
      fil_(&avancement_),
      libelle_(std::move(libelle)),
      debut_(std::chrono::steady_clock::now()) {
    if (!visible_) return;
    // Called on the working threads: written when the percentage changes.
    avancement_.surAvance = [this](int milliemes) {
        // Redraws only when the whole percentage changes: 123 then 129 thousandths are both 12 %,
        // so the second call returns without locking.
        if (dernierPourcent_.exchange(milliemes / 10) == milliemes / 10) return;
        const std::lock_guard<std::recursive_mutex> verrou(mutex_);
        ecrire();
    };
    {
        const std::lock_guard<std::recursive_mutex> verrou(mutex_);
        ecrire();
    }
    // The thread starts after the first draw, and the instance is published last, once fully set
    // up.
    rafraichissement_ = std::thread([this] { rafraichir(); });
    affichee.store(this);
}

Progression::~Progression() {
    if (!visible_) return;
    Progression* moi = this;
    // Unpublishes only if this instance is still the one shown.
    affichee.compare_exchange_strong(moi, nullptr);
    {
        const std::lock_guard<std::recursive_mutex> verrou(mutex_);
        // fin_ is set under the mutex so the refresh loop sees it. The notify and join below then
        // wait for that thread to leave before the members go.
        fin_ = true;
        // The line goes: the messages that follow start at the left.
        effacer();
    }
    reveil_.notify_all();
    if (rafraichissement_.joinable()) rafraichissement_.join();
}

bool Progression::ecrireAuDessus(const std::string& texte) {
    Progression* p = affichee.load();
    if (!p) return false;
    // The recursive mutex lets a thread that already holds it, for instance through a Pause, lock
    // it again here.
    const std::lock_guard<std::recursive_mutex> verrou(p->mutex_);
    p->effacer();
    std::fwrite(texte.data(), 1, texte.size(), stderr);
    if (texte.empty() || texte.back() != '\n') std::fputc('\n', stderr);
    p->ecrire();
    return true;
}

// The lock is held for the Pause's whole life, so no redraw or other message lands on the line
// meanwhile.
Progression::Pause::Pause() : progression_(affichee.load()) {
    if (!progression_) return;
    progression_->mutex_.lock();
    progression_->effacer();
}

Progression::Pause::~Pause() {
    // Standard output is flushed before the line is redrawn, so its text reaches the terminal
    // first.
    std::fflush(stdout);
    if (!progression_) return;
    progression_->ecrire();
    progression_->mutex_.unlock();
}

// Under the mutex.
void Progression::effacer() {
    // Writes as many spaces as the last drawn width between two carriage returns, then resets that
    // width to zero.
    std::fprintf(stderr, "\r%*s\r", int(largeurEcrite_), "");
    std::fflush(stderr);
    largeurEcrite_ = 0;
}

void Progression::changerLibelle(std::string libelle) {
    if (!visible_) return;
    const std::lock_guard<std::recursive_mutex> verrou(mutex_);
    libelle_ = std::move(libelle);
    // A new label goes back to showing a percentage until compter is called again.
    compte_ = false;
    ecrire();
}

void Progression::compter(std::uint64_t fait, std::uint64_t total) {
    if (!visible_) return;
    const std::lock_guard<std::recursive_mutex> verrou(mutex_);
    fait_ = fait;
    total_ = total;
    compte_ = true;
    ecrire();
}

void Progression::rafraichir() {
    std::unique_lock<std::recursive_mutex> verrou(mutex_);
    while (!fin_) {
        // Waits up to 500 ms and wakes early when the destructor sets fin_. Each redraw refreshes
        // the elapsed seconds.
        if (reveil_.wait_for(verrou, std::chrono::milliseconds(500), [this] { return fin_; })) break;
        ecrire();
    }
}

// Under the mutex.
void Progression::ecrire() {
    const auto secondes =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - debut_).count();
    std::string ligne = libelle_ + " : ";
    if (compte_)
        ligne += std::to_string(fait_) + "/" + std::to_string(total_);
    else
        ligne += std::to_string(avancement_.milliemes() / 10) + " %";
    ligne += " (" + std::to_string(secondes) + " s)";
    // What was longer before is blanked.
    const std::size_t largeur = ligne.size();
    // If the last line was 30 wide and this one is 25, five spaces are added. The width kept never
    // shrinks except through effacer.
    if (largeur < largeurEcrite_) ligne.append(largeurEcrite_ - largeur, ' ');
    largeurEcrite_ = std::max(largeurEcrite_, largeur);
    std::fputc('\r', stderr);
    std::fwrite(ligne.data(), 1, ligne.size(), stderr);
    std::fflush(stderr);
}

}  // namespace orv::outil
