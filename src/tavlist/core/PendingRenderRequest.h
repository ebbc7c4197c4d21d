#pragma once
#include <functional>

namespace tavlist {

class IPendingRenderRequest {
public:
    virtual ~IPendingRenderRequest() = default;
    virtual void execute() = 0;
};

/// One queued piece of display work: a bound operation of a component, with
/// its arguments bound into it (or read from the component when it runs).
class PendingRenderRequest : public IPendingRenderRequest {
public:
    PendingRenderRequest() = default;
    explicit PendingRenderRequest(std::function<void()> m) : method(std::move(m)) {}
    /// Calls the operation, then clears it.
    void execute() override {
        auto m = std::move(method);
        method = nullptr;
        if (m) m();
    }
    /// Pools call it on return.
    void reset() { method = nullptr; }

    std::function<void()> method;
};

}  // namespace tavlist
