/*
 * Starts the phone application on a stage of a chosen size and lets a test read what it reported.
 * boot calls start and waits for start-up to end, while untilBoard starts nothing and needs a
 * chain that is already running. The static readers take their data from process-wide managers and
 * the simulated phone, not from the chain.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/StatsManager.h"
#include "Game/Classes/GameBoard.h"
#include "config/Global.h"
#include "platform/io/File.h"
#include "platform/native/ExtensionRegistry.h"
#include "shell/Quarrix_Android.h"
#include "support/GameChain.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"

namespace qrxtest {

/// The real phone start-up on a headless stage, with its own storage folder.
class BootTest : public ::testing::Test, protected ProcessReset {
protected:
    void SetUp() override {
        // A skip here returns before the storage root is set, and the test body does not run.
        // TearDown still does, and finds chain empty.
        if (packageDir().empty()) GTEST_SKIP() << "application package not built (target qrx_package)";
        platform::File::setStorageRoot(storage.path());
    }
    // Ends the game while the storage folder and the ProcessReset base are still alive; both go
    // later, with the fixture.
    void TearDown() override { chain.reset(); }
    void start(int w = 480, int h = 800, std::optional<std::string> locale = std::nullopt) {
        // A test that starts a second time must reset chain first, because the new chain is built
        // before the assignment destroys the old one.
        chain = std::make_unique<GameChain>(w, h, std::move(locale));
        ASSERT_TRUE(*chain) << chain->error;
    }
    /// Frames until start-up has completed.
    void boot() {
        start();
        ASSERT_TRUE(chain->runUntil([] { return qrx::Global::initComplete; }, 600)) << running();
    }
    /// Frames until the first round's board exists (after the second phase).
    void untilBoard() {
        ASSERT_TRUE(chain->runUntil([] { return qrx::Global::gameBoard && qrx::Global::gameBoard->gemBox(); }, 900));
    }
    engine::InitializationManager& mgr() { return *engine::GlobalEngine::initializationManager; }
    qrx::Quarrix_Android& root() { return *chain->app->root(); }
    std::string running() const {
        auto* m = engine::GlobalEngine::initializationManager.get();
        return m ? m->getRunningActionsString() : "no scheduler";
    }
    static std::vector<engine::StatsManager::Row> rows(const std::string& counter) {
        std::vector<engine::StatsManager::Row> out;
        for (const auto& r : engine::StatsManager::getInstance().rows())
            if (r.counter == counter) out.push_back(r);
        return out;
    }
    /// The calls of one native function the simulated phone received, JSON-text arguments parsed.
    static std::vector<std::vector<nlohmann::json>> nativeCalls(const std::string& function) {
        std::vector<std::vector<nlohmann::json>> out;
        // A missing extension, or one of another type, gives a null pointer and so an empty list,
        // the same answer as a phone that got no calls.
        auto side = std::dynamic_pointer_cast<vek::SimulatedDeviceSide>(
            platform::ExtensionRegistry::getInstance().find(vek::AirVek::EXTENSION_ID));
        if (!side) return out;
        for (const auto& c : side->calls()) {
            if (c.function != function) continue;
            std::vector<nlohmann::json> args;
            for (const auto& a : c.args) {
                auto v = nlohmann::json::parse(a.dump());
                if (v.is_string()) {
                    // Parsing without exceptions leaves plain text as it is. Only objects are
                    // unwrapped: the text {"key1":"coins"} becomes an object, while "700" stays a
                    // string although it is valid JSON.
                    auto parsed = nlohmann::json::parse(v.get<std::string>(), nullptr, false);
                    if (!parsed.is_discarded() && parsed.is_object()) v = parsed;
                }
                args.push_back(v);
            }
            out.push_back(std::move(args));
        }
        return out;
    }
    /// The telemetry counters of that name the phone received (their taxonomy objects).
    static std::vector<nlohmann::json> trackCounts(const std::string& counter) {
        std::vector<nlohmann::json> out;
        // Calls stay in order of arrival, so a test can note the size, act, and then read just the
        // rows from that index on.
        for (auto& c : nativeCalls("track_count"))
            if (c.at(0) == counter) out.push_back(c.at(1));
        return out;
    }
    static int errorsMentioning(const std::string& text) {
        int n = 0;
        for (const auto& e : engine::ErrorManager::getInstance().errors())
            n += e.message.find(text) != std::string::npos;
        return n;
    }
    TempDir storage;
    std::unique_ptr<GameChain> chain;
};

}  // namespace qrxtest
