#pragma once
#include <functional>
#include <string>

#include "shell/Game.h"

namespace qrx {

/// The phone build's part of the root chain: shows the GPU layer before
/// anything loads, holds the game's start-up until the first GPU context,
/// adds the storage-callback action, and answers activation and
/// deactivation with the session statistics, the checks and the energy timer.
class Quarrix_mobile : public Game {
public:
    /// What the shell asks of subsystems that arrive later (player,
    /// notifications, checks); the defaults do nothing and answer zero.
    struct Hooks {
        std::function<void()> playerUpdate = [] {};
        std::function<void()> updateEnergyTimer = [] {};
        std::function<void()> stopEnergyTimer = [] {};
        /// A player value for the session statistics ("kaliths", "coins", ...).
        std::function<double(const std::string&)> playerValue = [](const std::string&) { return 0.0; };
        /// The player's plain option reader (off for a key never set).
        std::function<bool(const std::string&)> playerOption = [](const std::string&) { return false; };
        std::function<bool()> socialLoggedIn = [] { return false; };
        std::function<bool()> userIsNew = [] { return true; };
        std::function<bool()> tutorialOver = [] { return false; };
        /// The board scene's pause dialog.
        std::function<void()> showPauseDialog = [] {};
    };
    static Hooks& hooks();
    static constexpr int64_t ENERGY_RESYNC_DELAY_MS = 1000;
    /// The stored telemetry language (application storage).
    static constexpr const char* LANGUAGE_FILE = "language";

    explicit Quarrix_mobile(std::optional<Json> params = std::nullopt,
                            std::shared_ptr<engine::QEngineOptions> options = nullptr);
    ~Quarrix_mobile() override;

    void startInitManager(int mode) override;
    void onAllInitComplete(platform::Event& e) override;
    bool contextAlreadyCreated() const { return m_contextAlreadyCreated; }

    /// The telemetry language code of a locale ("en" for unknown ones).
    static std::string languageCode(const std::string& locale);
    /// Session clock: whole seconds of the device clock (session start, last click).
    static double nowSeconds();

protected:
    void init() override;
    virtual void onAppActive();
    virtual void onAppDeactive();
    void recordLaunchStats();
    void recordActiveStats(double previousStart);
    /// The locale choice from the device language (the Android root calls it).
    void selectLocalizedFile();

private:
    void onContextCreated();
    bool m_contextAlreadyCreated = false;
    uint64_t m_energyResync = 0;
    platform::ConnectionBag m_appConns;
    platform::ScopedConnection m_contextConn;
};

}  // namespace qrx
