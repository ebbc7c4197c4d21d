#pragma once
#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"

namespace qrxtest {

/// Polls the network (up to 10 ms a poll) and runs deferred calls until
/// `cond` holds or `maxPolls` polls have passed; the virtual clock stays.
template <class F>
bool pumpNetworkUntil(F cond, int maxPolls = 500) {
    for (int i = 0; i < maxPolls; ++i) {
        platform::Scheduler::current().drainLater();
        if (cond()) return true;
        platform::NetworkPump::getInstance().poll(10);
    }
    platform::Scheduler::current().drainLater();
    return cond();
}

}  // namespace qrxtest
