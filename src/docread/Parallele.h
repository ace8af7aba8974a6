#pragma once
// Two independent pieces of a document's reading at the same time.

#include <cstdint>
#include <functional>

namespace orv {

// Below this many elements to read on the other side, a thread costs more than it saves (it
// takes about a tenth of a millisecond to start).
inline constexpr std::int64_t ELEMENTS_POUR_UN_FIL = 2000;

// Runs `ici` on this thread and `ailleurs` on another one at the same time when `ailleurs` has
// `elementsAilleurs` elements to read, at least ELEMENTS_POUR_UN_FIL, and returns when both are
// done. With fewer, or when no thread can be started, `ailleurs` runs first on this thread
// (`ici` may wait for a step of `ailleurs`). The two must touch different data. A failure is
// reported as the sequence `ici(); ailleurs();` would report it: that of `ici` first, else that
// of `ailleurs`.
void enParallele(const std::function<void()>& ici, const std::function<void()>& ailleurs,
                 std::int64_t elementsAilleurs);

}  // namespace orv
