#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class ExtensionContext;

/// Raised by a native call that cannot be made: an unknown function, a
/// disposed context, or a failure the native side reports by throwing.
class ExtensionCallError : public std::runtime_error {
public:
    explicit ExtensionCallError(const std::string& what) : std::runtime_error(what) {}
};

/// A native side's handle on one open context: it sends the context status
/// events. Copyable; does not keep the context alive.
class NativeLink {
public:
    NativeLink() = default;
    explicit NativeLink(std::weak_ptr<ExtensionContext> ctx) : m_ctx(std::move(ctx)) {}
    /// Queues a "status" event on the process Scheduler, `delayMs` from now
    /// (0: the next loop turn), never on the caller's stack. Dropped when the
    /// context is disposed or gone by then.
    void dispatchStatus(std::string code, std::string level, int64_t delayMs = 0) const;
    /// Open and not disposed.
    bool alive() const;
    std::shared_ptr<ExtensionContext> context() const { return m_ctx.lock(); }

private:
    std::weak_ptr<ExtensionContext> m_ctx;
};

/// The simulated native half of one extension, installed in the
/// ExtensionRegistry under the extension id. One side serves every context
/// opened for its id; `from` tells them apart.
class NativeSide {
public:
    virtual ~NativeSide() = default;
    virtual void contextCreated(const NativeLink&) {}
    virtual void contextDisposed(const NativeLink&) {}
    /// One synchronous call; the return value is what the caller gets (null
    /// for nothing). Throwing ExtensionCallError reaches the caller.
    virtual nlohmann::ordered_json call(const NativeLink& from, const std::string& functionName,
                                        const std::vector<nlohmann::ordered_json>& args) = 0;
};

}  // namespace platform
