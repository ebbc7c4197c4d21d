#pragma once
#include <functional>
#include <string>

namespace platform {
class Stage;
class DisplayObjectContainer;
}  // namespace platform

namespace engine {

/// The performance tracker as the engine root drives it; the tracker
/// library subclasses it.
class TelvikManager {
public:
    TelvikManager(platform::Stage* stage_, std::string sessionKey_)
        : m_stage(stage_), m_sessionKey(std::move(sessionKey_)) {}
    virtual ~TelvikManager() = default;
    virtual void gameDetailCallback(std::function<std::string()> fn) { m_detail = std::move(fn); }
    virtual void forceActivateDebugTracking(platform::DisplayObjectContainer* /*container*/) { m_debug = true; }
    virtual void preUpdate() {}
    virtual void postUpdate() {}
    bool debugTracking() const { return m_debug; }

protected:
    platform::Stage* m_stage;
    std::string m_sessionKey;
    std::function<std::string()> m_detail;
    bool m_debug = false;
};

}  // namespace engine
