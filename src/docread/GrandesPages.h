#pragma once
// Large buffers (a whole file, a document's table of elements) are first touched page by page
// as they are filled: one fault every 4 KiB, which on some machines costs more than the reading
// itself. Where the system offers large pages on request, such a buffer asks for them before
// it is filled, so that it faults once every 2 MiB. Only advice: nothing changes where the
// system has no large pages, and nothing is done for buffers of a few pages.

#include <cstddef>

namespace orv {

void conseillerGrandesPages(const void* debut, std::size_t taille);

}  // namespace orv
