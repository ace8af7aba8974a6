#pragma once
// How far long work got, on standard error, when standard error is a terminal: one line rewritten
// in place ("Lecture de plan.abf : 45 % (3 s)"), refreshed twice a second so that it shows the
// time going by even where the work has no checkpoint, and erased when the work is over. When
// standard error is a file or a pipe nothing at all is written: what reads it gets the messages
// alone.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "app/Avancement.h"

namespace orv::outil {

// Standard error is a terminal.
bool progressionSurTerminal();

class Progression {
public:
    // Shows `libelle` while the object lives, with the progress of its work (put in place on
    // this thread for that time: the readers and writers' checkpoints report to it).
    explicit Progression(std::string libelle);
    ~Progression();
    Progression(const Progression&) = delete;
    Progression& operator=(const Progression&) = delete;

    // A new stage of the work, shown under another name from 0 %.
    void changerLibelle(std::string libelle);
    // A count in place of the percentage ("3/120").
    void compter(std::uint64_t fait, std::uint64_t total);

    // Writes a message line on standard error above the progress line shown, if any; false when
    // none is shown (the caller writes it).
    static bool ecrireAuDessus(const std::string& texte);

    // While one lives, the progress line shown (if any) is off the terminal, so that the
    // program's output goes to standard output unmixed; it comes back after.
    class Pause {
    public:
        Pause();
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        Progression* progression_;
    };

private:
    void ecrire();
    void effacer();
    void rafraichir();

    const bool visible_;
    std::atomic<int> dernierPourcent_{-1};
    Avancement avancement_;
    AvancementDuFil fil_;
    std::recursive_mutex mutex_;
    std::condition_variable_any reveil_;
    bool fin_ = false;
    std::string libelle_;
    std::uint64_t fait_ = 0, total_ = 0;
    bool compte_ = false;
    std::size_t largeurEcrite_ = 0;
    std::chrono::steady_clock::time_point debut_;
    std::thread rafraichissement_;
};

}  // namespace orv::outil
