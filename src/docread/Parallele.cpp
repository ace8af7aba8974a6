/*
 * Runs two pieces of a reading, the second on a new thread when it has enough elements. The first
 * failure is rethrown only after both pieces have ended.
 */
#include "docread/Parallele.h"

#include <exception>
#include <system_error>
#include <thread>

namespace orv {

void enParallele(const std::function<void()>& ici, const std::function<void()>& ailleurs,
                 std::int64_t elementsAilleurs) {
    std::exception_ptr echecAilleurs;
    Avancement* const avancement = avancementCourant();
    // noexcept: a failure is kept in echecAilleurs instead, since an exception leaving a thread's
    // function ends the program.
    const auto faireAilleurs = [&]() noexcept {
        const AvancementDuFil travail(avancement);
        try {
            ailleurs();
        } catch (...) {
            echecAilleurs = std::current_exception();
        }
    };
    std::thread autre;
    if (elementsAilleurs >= ELEMENTS_POUR_UN_FIL) {
        try {
            autre = std::thread(faireAilleurs);
        } catch (const std::system_error&) {
            // No thread to be had: one after the other.
        }
    }
    if (!autre.joinable()) faireAilleurs();
    std::exception_ptr echecIci;
    try {
        ici();
    } catch (...) {
        echecIci = std::current_exception();
    }
    // Joined before any rethrow, because a std::thread destroyed while still joinable calls
    // std::terminate.
    if (autre.joinable()) autre.join();
    if (echecIci) std::rethrow_exception(echecIci);
    if (echecAilleurs) std::rethrow_exception(echecAilleurs);
}

}  // namespace orv
