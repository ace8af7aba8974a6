#include "docread/GrandesPages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orv {

void conseillerGrandesPages(const void* debut, std::size_t taille) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t GRANDE_PAGE = std::uintptr_t(2) << 20;
    if (taille < 2 * GRANDE_PAGE) return;
    // Only the whole large pages inside the buffer: the advice applies to whole pages.
    const auto adresse = reinterpret_cast<std::uintptr_t>(debut);
    const std::uintptr_t premier = (adresse + GRANDE_PAGE - 1) & ~(GRANDE_PAGE - 1);
    const std::uintptr_t fin = (adresse + taille) & ~(GRANDE_PAGE - 1);
    if (fin > premier) madvise(reinterpret_cast<void*>(premier), fin - premier, MADV_HUGEPAGE);
#else
    (void)debut;
    (void)taille;
#endif
}

}  // namespace orv
