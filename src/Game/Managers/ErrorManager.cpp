/*
 * Keeps error rows in memory for a short while and tells listeners about each one. addError masks
 * the message, appends a row to m_kept and then dispatches an ErrorEvent, while an interval timer
 * started in the constructor empties m_kept on every tick.
 */
#include "Game/Managers/ErrorManager.h"

#include "Engine/Device/Capabilities.h"
#include "Engine/GlobalEngine.h"
#include "platform/events/Event.h"
#include "platform/time/Scheduler.h"

namespace qrx {

ErrorManager::ErrorManager() {
    m_timer = platform::Scheduler::current().setInterval([] { getInstance().m_kept.clear(); }, REPORT_DELAY);
}

ErrorManager::~ErrorManager() {
    // A zero handle stands for no timer, so clearInterval is called just for a real one.
    if (m_timer) platform::Scheduler::current().clearInterval(m_timer);
}

void ErrorManager::addError(const std::string& rawMessage, int type, Json fields) {
    auto& self = getInstance();
    // Kept rows are never sent; masked all the same, as every reporter's are.
    const std::string message = engine::GlobalEngine::maskSecrets(rawMessage);
    // The row goes in before the event is dispatched, so a listener that reads kept() already
    // finds it.
    self.m_kept.push_back(Json{{"message", message},
                               {"type", type},
                               {"version", engine::Capabilities::current().version},
                               {"fields", std::move(fields)}});
    platform::ErrorEvent e(platform::ErrorEvent::ERROR, message, type);
    self.dispatchEvent(e);
}

}  // namespace qrx
