#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Hook.h"
#include "shell/Game.h"

namespace qrx {

/// The phone build's part of the root chain: shows the GPU layer before
/// anything loads, holds the game's start-up until the first GPU context,
/// adds the storage-callback action, and answers activation and
/// deactivation with the session statistics, the checks and the energy timer.
class Quarrix_mobile : public Game {
public:
    /// The player's balances and standing for the session statistics.
    struct PlayerStats {
        double kaliths = 0, coins = 0, energy = 0, cash = 0, treasure1 = 0, score = 0, rank = 0, level = 0;
    };
    /// What the shell asks of the player, the social layer and the board
    /// scene; installed by wireGame. A hook left on its stand-in (nothing
    /// done, zero, off, a new user) is listed as a stand-in.
    struct Hooks {
        platform::Hook<void()> playerUpdate{"Quarrix_mobile.playerUpdate", [] {}};
        platform::Hook<void()> updateEnergyTimer{"Quarrix_mobile.updateEnergyTimer", [] {}};
        platform::Hook<void()> stopEnergyTimer{"Quarrix_mobile.stopEnergyTimer", [] {}};
        platform::Hook<PlayerStats()> playerStats{"Quarrix_mobile.playerStats", [] { return PlayerStats{}; }};
        /// The player's plain option reader (off for a key never set).
        platform::Hook<bool(const std::string&)> playerOption{"Quarrix_mobile.playerOption",
                                                              [](const std::string&) { return false; }};
        platform::Hook<bool()> socialLoggedIn{"Quarrix_mobile.socialLoggedIn", [] { return false; }};
        /// The number of in-app friend ids once the social layer fetched them; none before.
        platform::Hook<std::optional<int>()> appFriends{"Quarrix_mobile.appFriends",
                                                        [] { return std::optional<int>(); }};
        platform::Hook<bool()> userIsNew{"Quarrix_mobile.userIsNew", [] { return true; }};
        platform::Hook<bool()> tutorialOver{"Quarrix_mobile.tutorialOver", [] { return false; }};
        /// The board scene's pause dialog.
        platform::Hook<void()> showPauseDialog{"Quarrix_mobile.showPauseDialog", [] {}};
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
