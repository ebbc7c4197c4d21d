#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Hook.h"
#include "platform/core/Singleton.h"

namespace qrx {

/// Asks the mobile web service for the latest version (start-up and each
/// return), keeps the answer in nine app-wide rows, and shows the update
/// prompt when it is due.
class AppUpgradeManager : public platform::Singleton<AppUpgradeManager> {
public:
    using Json = nlohmann::json;
    static constexpr const char* K_VERSION = "app_upgrade_latest_version";
    static constexpr const char* K_LAST_PROMPT_NUM = "app_upgrade_last_prompt_num";
    static constexpr const char* K_REMAIN = "app_upgrade_prompt_num_remain";
    static constexpr const char* K_COOL_DOWN = "app_upgrade_prompt_cool_down";
    static constexpr const char* K_LAST_PROMPT_TIME = "app_upgrade_last_prompt_time";
    static constexpr const char* K_LINK = "app_upgrade_link";
    static constexpr const char* K_TITLE = "app_upgrade_title";
    static constexpr const char* K_BODY = "app_upgrade_body";
    static constexpr const char* K_LOCALE = "app_upgrade_locale";

    /// The app-wide key/value rows: the local database's "core" rows of the
    /// owner APP_SHARE (the counts in the integer column, the cooldown and
    /// time stamp in the number column). Values an earlier build left in the
    /// data client's persistent files move into them once.
    struct Rows {
        std::function<std::string(const std::string&)> text;
        std::function<double(const std::string&)> number;
        std::function<void(const std::string&, const std::string&)> setText;
        std::function<void(const std::string&, double)> setNumber;
        /// Wall-clock ms since 1970 (the local database's 1 s clock).
        std::function<double()> now;
    };
    /// What the prompt needs of the screens: whether the friends
    /// leaderboard is up, and showing / closing the prompt.
    struct Screens {
        platform::Hook<bool()> leaderboardVisible{"AppUpgradeManager.leaderboardVisible", [] { return false; }};
        platform::Hook<bool(const std::string& title, const std::string& body)> show{
            "AppUpgradeManager.show", [](const std::string&, const std::string&) { return false; }};
        platform::Hook<void()> close{"AppUpgradeManager.close", [] {}};
    };
    static Rows& rows();
    /// The one-time move of the earlier files' values (runs on the first row access).
    static void carryOverStoredFiles();
    static Screens& screens();

    static void CHECK();
    static void SHOW_PROMPT();

    /// The reply's checks in order; false (with a fatal line) drops it.
    bool processCheckUpgradeResponse(const Json& reply);
    void saveAndScheduleAppUpgrade(const std::string& version, int64_t count, int64_t coolDownMinutes,
                                   const std::string& title, const std::string& body, const std::string& link,
                                   const std::string& locale);
    /// The prompt decision on the stored rows; true when shown.
    bool showPromptIfDue();
    void onOK();
    void onLater();

    /// The four request fields.
    static Json requestFields();

private:
    void record(const std::string& cls);
};

}  // namespace qrx
