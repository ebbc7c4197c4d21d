#pragma once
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

private:
    friend class ExtensionContext;
    void opened(const std::string& extensionId, const std::shared_ptr<ExtensionContext>& ctx);

    std::map<std::string, std::shared_ptr<NativeSide>> m_sides;
    std::map<std::string, std::vector<std::weak_ptr<ExtensionContext>>> m_open;
};

}  // namespace platform
