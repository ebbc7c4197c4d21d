/*
 * Drives the loop on virtual time, which pace() advances through the current scheduler.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/time/Scheduler.h"

namespace platform {

HeadlessBackend::HeadlessBackend() : m_clock(Scheduler::installVirtual()) {}
HeadlessBackend::HeadlessBackend(int64_t epochStartMs) : m_clock(Scheduler::installVirtual(epochStartMs)) {}

// Without a hook this stays true, so input never ends the run.
bool HeadlessBackend::pollInput() { return m_input ? m_input() : true; }

void HeadlessBackend::pace(int64_t frameMs) { Scheduler::current().advance(frameMs); }

}  // namespace platform
