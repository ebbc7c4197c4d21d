/*
 * Gives each telemetry test a started kit whose device side is a simulated phone. Construction
 * moves file storage into a temporary directory, resets the global flags, switches on the
 * on-device flag and installs the phone before the kit is started. Test bodies then drive the code
 * under test and read back what the phone recorded, through `calls` for one function or
 * `trackCalls` for a total.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Game/Managers/NativeServices.h"
#include "config/Defines.h"
#include "platform/io/File.h"
#include "platform/native/ExtensionRegistry.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace qrxtest {

/// Telemetry against the simulated phone's side of the kit, which records
/// every native call it receives.
struct TelemetryTest : ::testing::Test, ProcessReset {
    using Json = nlohmann::json;
    TelemetryTest() {
        platform::File::setStorageRoot(dir.path());
        qrx::Defines::resetAll();
        qrx::Defines::IsRunOnDevice = true;
        phone = std::make_shared<vek::SimulatedDeviceSide>();
        platform::ExtensionRegistry::getInstance().install(vek::AirVek::EXTENSION_ID, phone);
        EXPECT_TRUE(qrx::NativeServices::startKit());
    }
    // This body runs before the members are destroyed, so the storage root is cleared while `dir`
    // still exists.
    ~TelemetryTest() override {
        qrx::Defines::resetAll();
        platform::File::setStorageRoot({});
    }
    /// The calls of one native function, each argument decoded (JSON texts parsed).
    /// `from` skips the first calls the phone received.
    std::vector<std::vector<Json>> calls(const std::string& function, size_t from = 0) const {
        std::vector<std::vector<Json>> out;
        const auto& all = phone->calls();
        for (size_t i = from; i < all.size(); ++i) {
            const auto& c = all[i];
            if (c.function != function) continue;
            std::vector<Json> args;
            for (const auto& a : c.args) {
                Json v = Json::parse(a.dump());
                if (v.is_string()) {
                    // The `false` turns parse errors into a discarded value instead of an
                    // exception. Just objects and arrays replace the text: "24" sent as a string
                    // stays a string.
                    auto parsed = Json::parse(v.get<std::string>(), nullptr, false);
                    if (!parsed.is_discarded() && (parsed.is_object() || parsed.is_array())) v = parsed;
                }
                args.push_back(v);
            }
            out.push_back(args);
        }
        return out;
    }
    size_t trackCalls() const {
        size_t n = 0;
        // `rfind(prefix, 0) == 0` is a starts-with test, and its bool adds 0 or 1.
        for (const auto& c : phone->calls())
            n += c.function.rfind("track_", 0) == 0 || c.function.rfind("installtracker_", 0) == 0;
        return n;
    }
    TempDir dir;
    std::shared_ptr<vek::SimulatedDeviceSide> phone;
};

}  // namespace qrxtest
