#pragma once
#include <vector>

#include "platform/core/NestedScratch.h"

namespace platform {

/// A walk's copy of a listener list (see forEachInSnapshot).
template <class Ptr>
struct ListSnapshot {
    std::vector<Ptr> entries;
    void clear() { entries.clear(); }
};

/// The walk of a list of two or more (see forEachInSnapshot), kept out of
/// line so that the one-listener walk inlines where it is called.
template <class Ptr, class Each>
[[gnu::noinline]] void forEachInCopy(const std::vector<Ptr>& list, Each& each) {
    // Emptied when the level is left: entries removed meanwhile die then.
    const NestedScratch<ListSnapshot<Ptr>> scratch;
    auto& snapshot = scratch->entries;
    snapshot.assign(list.begin(), list.end());
    for (const Ptr& e : snapshot)
        if (!each(*e)) return;
}

/// Calls `each(entry)` for the entries `list` holds now, in order, until
/// `each` answers false. Entries added meanwhile wait for the next walk, and
/// each entry stays alive through its call, whatever the calls do to the list
/// or its owner. A list of one is its own snapshot (a copy of its pointer);
/// a longer one is copied into a scratch list of this nesting level, so a
/// warm walk allocates nothing. Listeners fire through this thousands of
/// times a frame, mostly one at a time.
template <class Ptr, class Each>
void forEachInSnapshot(const std::vector<Ptr>& list, Each&& each) {
    if (list.size() == 1) {
        const Ptr only = list.front();
        each(*only);
    } else if (!list.empty()) {
        forEachInCopy(list, each);
    }
}

}  // namespace platform
