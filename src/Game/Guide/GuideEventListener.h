#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Connection.h"

namespace qrx {

class GemBox;

/// Something that waits for a board event of the tutorial.
class IGuideEventListener {
public:
    virtual ~IGuideEventListener() = default;
    virtual void onEventDispatched(const void* data, const std::string& eventName) = 0;
};

/// The board events the tutorial waits for, by name: "tileMatch" (a
/// successful tap) and "tileGridDrillDownComplete" (a drill-down ended).
class GuideEventListener {
public:
    static constexpr const char* TILE_MATCH = "tileMatch";
    static constexpr const char* DRILL_DOWN_COMPLETE = "tileGridDrillDownComplete";

    /// Lists `listener` for the event (twice when added twice) and hears the
    /// current round's board. An unknown name is a programming error, reported.
    bool addListener(IGuideEventListener* listener, const std::string& eventName);
    /// Takes the listener's first occurrence off the event's list.
    void removeListener(IGuideEventListener* listener, const std::string& eventName);
    /// How often `listener` is listed for the event.
    int listed(const IGuideEventListener* listener, const std::string& eventName) const;
    void dispatch(const std::string& eventName);

private:
    void attach(const std::string& eventName);
    std::map<std::string, std::vector<IGuideEventListener*>> m_listeners;
    struct Attached {
        GemBox* box = nullptr;
        platform::ScopedConnection conn;
    };
    std::map<std::string, Attached> m_attached;
};

}  // namespace qrx
