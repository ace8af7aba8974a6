#pragma once
// Two independent pieces of a document's reading at the same time.

#include <functional>

namespace orv {

// Runs `ici` on this thread and `ailleurs` on another one at the same time (`ailleurs` first,
// on this thread, when no thread can be started: `ici` may wait for a step of `ailleurs`), and
// returns when both are done. The two must touch different data. A failure is reported as the
// sequence `ici(); ailleurs();` would report it: that of `ici` first, else that of `ailleurs`.
void enParallele(const std::function<void()>& ici, const std::function<void()>& ailleurs);

}  // namespace orv
