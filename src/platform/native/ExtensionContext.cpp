/*
 * Connects callers to the native side installed for an extension id. Calls go straight to the side
 * and return its answer, while status events travel back through a NativeLink and the Scheduler.
 * The link holds only a weak pointer, and the disposed flag stops traffic in both directions.
 */
#include "platform/native/ExtensionContext.h"

#include "platform/native/ExtensionRegistry.h"
#include "platform/time/Scheduler.h"

namespace platform {

void NativeLink::dispatchStatus(std::string code, std::string level, int64_t delayMs) const {
    std::weak_ptr<ExtensionContext> w = m_ctx;
    Scheduler::current().setTimeout(
        [w, code = std::move(code), level = std::move(level)] {
            auto c = w.lock();
            // Tested when the timer fires, not when the event is queued, so a dispose() in between
            // still drops it.
            if (!c || c->disposed()) return;
            StatusEvent e(StatusEvent::STATUS, code, level);
            c->dispatchEvent(e);
        },
        delayMs);
}

bool NativeLink::alive() const {
    auto c = m_ctx.lock();
    return c && !c->disposed();
}

ExtensionContext::ExtensionContext(std::string id, std::string type, std::shared_ptr<NativeSide> side)
    : m_id(std::move(id)), m_type(std::move(type)), m_side(std::move(side)) {}

ExtensionContext::~ExtensionContext() = default;

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(const std::string& extensionId,
                                                                           const std::string& contextType) {
    auto& reg = ExtensionRegistry::getInstance();
    // Counted before the lookup, so failed attempts show in openAttempts() too.
    reg.attempted(extensionId);
    auto side = reg.find(extensionId);
    if (!side) return nullptr;
    std::shared_ptr<ExtensionContext> ctx(new ExtensionContext(extensionId, contextType, side));
    // Registered first, so a side that asks for openContexts() from contextCreated() already finds
    // this context.
    reg.opened(extensionId, ctx);
    side->contextCreated(NativeLink(ctx));
    return ctx;
}

nlohmann::ordered_json ExtensionContext::callWith(const std::string& functionName,
                                                  const std::vector<nlohmann::ordered_json>& args) {
    if (m_disposed) throw ExtensionCallError("Extension context disposed: " + m_id);
    auto self = std::static_pointer_cast<ExtensionContext>(shared_from_this());
    return m_side->call(NativeLink(self), functionName, args);
}

void ExtensionContext::dispose() {
    if (m_disposed) return;
    // Set before the side is told: a nested dispose() returns at once, and the link passed below
    // already reports alive() as false.
    m_disposed = true;
    auto self = std::static_pointer_cast<ExtensionContext>(shared_from_this());
    m_side->contextDisposed(NativeLink(self));
}

}  // namespace platform
