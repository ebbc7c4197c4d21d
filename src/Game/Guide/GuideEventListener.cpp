/*
 * Relays two board events to the tutorial steps waiting for them. Adding a listener also connects
 * to the current round's board, whose signal then reaches the listed waiters through dispatch in
 * the order they were added. The lists outlive a round, but the connection belongs to one board
 * and is renewed by the next add for that event. Listeners are kept as plain pointers, so each
 * must be taken off before it is destroyed.
 */
#include "Game/Guide/GuideEventListener.h"

#include <algorithm>

#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "platform/core/ErrorSink.h"

namespace qrx {

namespace {
bool known(const std::string& name) {
    return name == GuideEventListener::TILE_MATCH || name == GuideEventListener::DRILL_DOWN_COMPLETE;
}
}  // namespace

void GuideEventListener::attach(const std::string& eventName) {
    GemBox* box = GemBoxModel::gemBox();
    auto& a = m_attached[eventName];
    // Keeping a live connection to the same board matters: the address alone proves little,
    // because a later board may be allocated at the same place.
    if (!box || (a.box == box && a.conn.connected())) return;
    a.box = box;
    if (eventName == TILE_MATCH)
        a.conn = box->onClickSuccess.add([this](const auto&, const auto&) { dispatch(TILE_MATCH); });
    else
        a.conn = box->onDrilldownEnd.add([this] { dispatch(DRILL_DOWN_COMPLETE); });
}

bool GuideEventListener::addListener(IGuideEventListener* listener, const std::string& eventName) {
    if (!known(eventName)) {
        platform::ErrorSink::report("Guide",
                                    "GuideEventListener.addListener, EventListener is null of name:" + eventName);
        return false;
    }
    // Without a round's board the wait is listed and hears the next board it is re-added on.
    attach(eventName);
    m_listeners[eventName].push_back(listener);
    return true;
}

void GuideEventListener::removeListener(IGuideEventListener* listener, const std::string& eventName) {
    if (!known(eventName)) {
        platform::ErrorSink::report("Guide",
                                    "GuideEventListener.removeListener, EventListener is null of name:" + eventName);
        return;
    }
    auto& list = m_listeners[eventName];
    // One occurrence goes per call, so a listener added twice must be removed twice. Removing one
    // that is not listed does nothing.
    if (auto it = std::find(list.begin(), list.end(), listener); it != list.end()) list.erase(it);
}

int GuideEventListener::listed(const IGuideEventListener* listener, const std::string& eventName) const {
    auto it = m_listeners.find(eventName);
    if (it == m_listeners.end()) return 0;
    return static_cast<int>(std::count(it->second.begin(), it->second.end(), listener));
}

void GuideEventListener::dispatch(const std::string& eventName) {
    // A listener may take itself off while it hears the event.
    const auto list = m_listeners[eventName];
    // Because the loop runs over a copy, a listener taken off by an earlier one is still called
    // this time and must still be alive.
    for (auto* l : list) l->onEventDispatched(nullptr, eventName);
}

}  // namespace qrx
