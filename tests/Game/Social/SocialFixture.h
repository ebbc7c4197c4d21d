#pragma once
// The social session on real device files: the data client's folder, the
// encrypted store and the local database (SQLite) under a temporary folder,
// with the simulated phone answering the kit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/CorvaneInit.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/LocalDB/ORMDelaySaveToDBQueue.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/NativeServices.h"
#include "config/Defines.h"
#include "platform/io/File.h"
#include "platform/native/ExtensionRegistry.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "vek/AirVek.h"
#include "vek/SimulatedDeviceSide.h"
#include "vek/VekOperations.h"

namespace qrxtest {

struct SocialFixture : ::testing::Test, ProcessReset {
    using Json = nlohmann::json;
    SocialFixture() { start(); }
    ~SocialFixture() override {
        engine::GlobalEngine::resetAll();
        qrx::Defines::resetAll();
        platform::File::setStorageRoot({});
    }

    /// A start of the app on the device files of `dir`.
    void start() {
        if (root.empty()) root = dir.path();
        platform::File::setStorageRoot(root);
        engine::GlobalEngine::resetAll();
        qrx::Defines::resetAll();
        qrx::Defines::IsRunOnDevice = true;
        engine::GlobalEngine::parseFlashVars(Json{{"corvane", "1"}});
        engine::CorvaneInit().execute();
        engine::LocalDataManager::INIT();
    }
    /// The app is put away and started again: queued writes reach the
    /// database, every process-wide object goes.
    void restart() {
        m_conns.clear();
        events.clear();
        if (engine::ORMDelaySaveToDBQueue::hasInstance()) engine::ORMDelaySaveToDBQueue::getInstance().flush();
        platform::ProcessState::resetAll();
        clock = platform::Scheduler::installVirtual(clock->epochMs());
        m_side.reset();
        start();
    }
    /// The same, on a device of its own (empty device files).
    void freshDevice() {
        spareDirs.push_back(std::make_unique<TempDir>());
        root = spareDirs.back()->path();
        restart();
    }
    /// The simulated phone with these settings, and the kit open on it.
    vek::SimulatedDeviceSide& phone(Json settings = Json::object()) {
        m_side = std::make_shared<vek::SimulatedDeviceSide>(std::move(settings));
        auto& reg = platform::ExtensionRegistry::getInstance();
        reg.install(vek::AirVek::EXTENSION_ID, m_side);
        reg.install(vek::NATIVE_DIALOG_EXTENSION_ID, m_side);
        reg.install(vek::NETWORK_INFO_EXTENSION_ID, m_side);
        if (!vek::AirVek::initialized()) {
            EXPECT_TRUE(qrx::NativeServices::startKit());
        }
        return *m_side;
    }
    qrx::FacebookManager& fb() { return qrx::FacebookManager::getInstance(); }
    /// Records the session's events by type, from now on.
    void record() {
        for (const char* t : {qrx::FacebookEvent::PreLogin, qrx::FacebookEvent::Connected, qrx::FacebookEvent::Logon,
                              qrx::FacebookEvent::LoginFailed, qrx::FacebookEvent::Logout,
                              qrx::FacebookEvent::InAppFriendsDataCompleted, qrx::FacebookEvent::InviteFriendsCompleted,
                              qrx::FacebookEvent::InviteFriendsFailed, qrx::FacebookEvent::NonAppFriendsDataCompleted,
                              qrx::FacebookEvent::NonAppFriendsDataFailed})
            m_conns.push_back(fb().addEventListener(t, [this](platform::Event& e) { events.push_back(e.type()); }));
    }
    size_t calls(const std::string& fn) const {
        size_t n = 0;
        if (!m_side) return 0;
        for (const auto& c : m_side->calls())
            if (c.function == fn) ++n;
        return n;
    }
    /// `n` friends who play, as the phone lists them.
    static Json friends(int n, int from = 0) {
        Json out = Json::array();
        for (int i = from; i < from + n; ++i)
            out.push_back({{"snid", "1:" + std::to_string(500000 + i)},
                           {"qid", std::to_string(30000000 + i)},
                           {"name", "Friend " + std::to_string(i)}});
        return out;
    }
    /// Logs in on the phone and lets every answer arrive.
    void loginAndSettle() {
        fb().login();
        advance(2000);
    }

    TempDir dir;
    std::vector<std::unique_ptr<TempDir>> spareDirs;
    std::filesystem::path root;
    std::vector<std::string> events;
    std::shared_ptr<vek::SimulatedDeviceSide> m_side;
    std::vector<platform::ScopedConnection> m_conns;
};

}  // namespace qrxtest
