#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/native/NativeSide.h"

namespace platform {

/// A native-extension context: synchronous calls into the extension's native
/// side and "status" events (StatusEvent: code, level) that the side sends
/// at any later time, always delivered from the loop, never inside call().
class ExtensionContext : public EventDispatcher {
public:
    /// Opens a context of the side installed for `extensionId`, or null when
    /// none is installed (the runtime cannot create it).
    static std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& extensionId,
                                                                    const std::string& contextType);
    ~ExtensionContext() override;

    /// Calls `functionName` with the arguments as JSON values (texts,
    /// integers, booleans, null); returns the side's answer, null for none.
    /// Throws ExtensionCallError for an unknown function or after dispose().
    template <class... A>
    nlohmann::ordered_json call(const std::string& functionName, A&&... args) {
        return callWith(functionName, std::vector<nlohmann::ordered_json>{nlohmann::ordered_json(args)...});
    }
    nlohmann::ordered_json callWith(const std::string& functionName, const std::vector<nlohmann::ordered_json>& args);

    /// Closes the context: the side is told, pending status events are
    /// dropped and later calls throw.
    void dispose();
    bool disposed() const { return m_disposed; }
    const std::string& extensionId() const { return m_id; }
    const std::string& contextType() const { return m_type; }

private:
    ExtensionContext(std::string id, std::string type, std::shared_ptr<NativeSide> side);
    std::string m_id;
    std::string m_type;
    std::shared_ptr<NativeSide> m_side;
    bool m_disposed = false;
};

}  // namespace platform
