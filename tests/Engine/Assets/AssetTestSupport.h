#pragma once
#include <functional>
#include <string>

#include "Engine/Managers/ErrorManager.h"
#include "platform/display/BitmapData.h"
#include "platform/net/NetworkPump.h"
#include "platform/time/Scheduler.h"
#include "support/ProcessReset.h"

namespace assettest {

/// Fresh process state, a virtual clock, and helpers that drive the network
/// pump and the deferred calls the way the run loop does.
class AssetFixture : public qrxtest::ProcessReset {
public:
    /// Polls (up to 10 ms of real waiting each) until `cond` or the bound.
    bool pumpUntil(const std::function<bool()>& cond, int maxPolls = 500) {
        for (int i = 0; i < maxPolls; ++i) {
            platform::Scheduler::current().drainLater();
            if (cond()) return true;
            platform::NetworkPump::getInstance().poll(10);
        }
        platform::Scheduler::current().drainLater();
        return cond();
    }
    void pumpFor(int polls) {
        for (int i = 0; i < polls; ++i) {
            platform::NetworkPump::getInstance().poll(5);
            platform::Scheduler::current().drainLater();
        }
    }
    /// Moves the virtual clock, then lets deferred calls run.
    void advanceAndDrain(int64_t ms) {
        advance(ms);
        platform::Scheduler::current().drainLater();
    }
    static const std::vector<engine::ErrorManager::Record>& errors() {
        return engine::ErrorManager::getInstance().errors();
    }
    static std::string png(int w = 2, int h = 2, uint32_t argb = 0xFF336699) {
        platform::BitmapData b(w, h, true, argb);
        auto bytes = b.encodePNG();
        return std::string(bytes.begin(), bytes.end());
    }
};

}  // namespace assettest
