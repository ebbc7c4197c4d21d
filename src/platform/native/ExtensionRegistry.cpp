/*
 * Maps extension ids to native sides and tracks, per id, the latest install serial, the attempts
 * to open a context and the contexts opened. ExtensionContext::createExtensionContext() counts the
 * attempt, finds the side, then records the new context. Contexts are held weakly, so being listed
 * here does not prolong their life.
 */
#include "platform/native/ExtensionRegistry.h"

#include "platform/native/ExtensionContext.h"

namespace platform {

namespace {
// Not part of the registry's state: a reset must never hand out a serial again.
uint64_t nextSerial() {
    static uint64_t serial = 0;
    // Pre-increment makes the first serial 1, leaving 0 to mean no install.
    return ++serial;
}
}  // namespace

void ExtensionRegistry::install(const std::string& extensionId, std::shared_ptr<NativeSide> side) {
    m_sides[extensionId] = std::move(side);
    m_installed[extensionId] = nextSerial();
}

uint64_t ExtensionRegistry::installSerial(const std::string& extensionId) const {
    auto it = m_installed.find(extensionId);
    return it == m_installed.end() ? 0 : it->second;
}

int ExtensionRegistry::openAttempts(const std::string& extensionId) const {
    auto it = m_attempts.find(extensionId);
    return it == m_attempts.end() ? 0 : it->second;
}

// The serial and the attempt count remain, so installSerial() still gives the last install's
// value.
void ExtensionRegistry::uninstall(const std::string& extensionId) { m_sides.erase(extensionId); }

std::shared_ptr<NativeSide> ExtensionRegistry::find(const std::string& extensionId) const {
    auto it = m_sides.find(extensionId);
    return it == m_sides.end() ? nullptr : it->second;
}

void ExtensionRegistry::opened(const std::string& extensionId, const std::shared_ptr<ExtensionContext>& ctx) {
    auto& list = m_open[extensionId];
    // Dropping dead entries on each open keeps the list from growing with every context ever
    // created.
    std::erase_if(list, [](const std::weak_ptr<ExtensionContext>& w) { return w.expired(); });
    list.push_back(ctx);
}

std::vector<NativeLink> ExtensionRegistry::openContexts(const std::string& extensionId) {
    std::vector<NativeLink> links;
    auto it = m_open.find(extensionId);
    if (it == m_open.end()) return links;
    for (auto& w : it->second) {
        auto c = w.lock();
        // A disposed context may still have owners, so an unexpired pointer is not enough.
        if (c && !c->disposed()) links.emplace_back(c);
    }
    return links;
}

}  // namespace platform
