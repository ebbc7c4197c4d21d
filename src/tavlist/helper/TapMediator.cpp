#include "tavlist/helper/TapMediator.h"

#include "platform/time/Scheduler.h"

namespace tavlist {

void TapMediator::mediateTapGesture(platform::DisplayObject* display, Handler handler) {
    m_tapDisplay = display;
    m_tapHandler = std::move(handler);
    m_isMediating = true;
}

void TapMediator::unmediateTapGesture(platform::DisplayObject*) {
    m_tapDisplay = nullptr;
    m_tapHandler = nullptr;
    m_isMediating = false;
}

void TapMediator::notePress() { m_startTime = platform::getTimer(); }

bool TapMediator::inTime() const { return platform::getTimer() - m_startTime <= m_threshold; }

}  // namespace tavlist
