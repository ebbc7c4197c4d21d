#include "Game/Core/DelayedSignal.h"

#include <vector>

#include "platform/core/Singleton.h"

namespace qrx {

namespace {
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    static const platform::ProcessResetHook resetHook([] { queue().clear(); });
    return q;
}
}  // namespace

void DelayedQueue::push(std::function<void()> delivery) { queue().push_back(std::move(delivery)); }

void DelayedQueue::flush() {
    auto& q = queue();
    // Index loop: a delivery may queue more (an explosion raises a collapse);
    // those are delivered in this same flush, after everything before them.
    for (size_t i = 0; i < q.size(); ++i) {
        auto fn = std::move(q[i]);
        if (fn) fn();
    }
    q.clear();
}

size_t DelayedQueue::pending() { return queue().size(); }

void DelayedQueue::clear() { queue().clear(); }

}  // namespace qrx
