#pragma once
// The simulated phone of the game's chains, set up by the loopback social
// service: the service itself, the phone's settings file it wrote, and the
// game pointed at its mobile web service (header only: for the binaries
// that link the game).
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Game/Managers/BaseMobileRequest.h"
#include "platform/io/File.h"
#include "platform/time/Clock.h"
#include "support/SocialTestService.h"
#include "support/TempDir.h"

namespace qrxtest {

struct SocialPhone {
    /// The service's mobile web service alone (no data service), signed as
    /// the game signs, its weeks counted from where the tests' virtual clock
    /// starts: the game's this week is the service's.
    static SocialTestService::Options options() {
        SocialTestService::Options o;
        o.appConstant = qrx::BaseMobileRequest::appConstant();
        o.withDataService = false;
        o.now = platform::VirtualClock().epochMs() / 1000;
        return o;
    }
    explicit SocialPhone(const SocialTestService::Options& o = options()) : svc(o) {
        svc.writeDeviceSettings(settingsFile());
        set("QRX_DEVICE_SETTINGS", settingsFile());
        set("QRX_APP_URL", svc.appUrl());
    }
    ~SocialPhone() {
        for (const auto& n : m_set) unsetenv(n.c_str());
        platform::File::setStorageRoot({});
    }
    SocialPhone(const SocialPhone&) = delete;
    SocialPhone& operator=(const SocialPhone&) = delete;

    std::string settingsFile() const { return (dir / "device.json").string(); }
    /// Every setting the service prints for the game (its data service's too).
    void useAllGameSettings() {
        for (const auto& [name, value] : svc.gameSettings()) set(name, value);
    }

    TempDir dir;
    SocialTestService svc;

private:
    void set(const std::string& name, const std::string& value) {
        setenv(name.c_str(), value.c_str(), 1);
        m_set.push_back(name);
    }
    std::vector<std::string> m_set;
};

}  // namespace qrxtest
