#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Singleton.h"
#include "platform/native/NativeSide.h"

namespace platform {

/// Which simulated native side answers for which extension id. Start-up
/// installs the sides; tests install scripted ones.
class ExtensionRegistry : public Singleton<ExtensionRegistry> {
public:
    /// Installs `side` for `extensionId`, replacing an earlier one; contexts
    /// already open keep the side they were opened with.
    void install(const std::string& extensionId, std::shared_ptr<NativeSide> side);
    void uninstall(const std::string& extensionId);
    std::shared_ptr<NativeSide> find(const std::string& extensionId) const;
    /// Links to every open context of `extensionId` (for notices to all).
    std::vector<NativeLink> openContexts(const std::string& extensionId);
    /// Marks the latest install of `extensionId`: 0 when none was made, and a
    /// value never given before on each install (across process resets too),
    /// so a caller that found no side can tell whether looking again may help.
    uint64_t installSerial(const std::string& extensionId) const;
    /// How often a context of `extensionId` was asked for, found or not.
    int openAttempts(const std::string& extensionId) const;

private:
    friend class ExtensionContext;
    void opened(const std::string& extensionId, const std::shared_ptr<ExtensionContext>& ctx);
    void attempted(const std::string& extensionId) { ++m_attempts[extensionId]; }

    std::map<std::string, std::shared_ptr<NativeSide>> m_sides;
    std::map<std::string, uint64_t> m_installed;
    std::map<std::string, int> m_attempts;
    std::map<std::string, std::vector<std::weak_ptr<ExtensionContext>>> m_open;
};

}  // namespace platform
