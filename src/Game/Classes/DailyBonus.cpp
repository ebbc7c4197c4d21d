/*
 * Runs two once-a-day actions for the current player: granting the daily bonus and announcing free
 * gifts. Each reads the time of its last run from a player flag, compares it with today through
 * CheckDayHelper, then writes the new time back. The dialogs are reached through hooks whose
 * defaults do nothing, so the logic also runs with no screens installed.
 */
#include "Game/Classes/DailyBonus.h"

#include "Engine/GlobalEngine.h"
#include "Engine/Model/BaseModel.h"
#include "Game/Classes/Player.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Utils/CheckDayHelper.h"
#include "config/GameConfig.h"
#include "config/Global.h"

namespace qrx {

platform::Hook<void(const nlohmann::ordered_json&)>& DailyBonus::showDialog() {
    static platform::Hook<void(const nlohmann::ordered_json&)> h{"DailyBonus.showDialog",
                                                                 [](const nlohmann::ordered_json&) {}};
    return h;
}

platform::Hook<bool()>& FreeGiftAnnounce::dialogShown() {
    static platform::Hook<bool()> h{"FreeGiftAnnounce.dialogShown", [] { return false; }};
    return h;
}

platform::Hook<void(const std::vector<std::string>&, const std::string&)>& FreeGiftAnnounce::showDialog() {
    static platform::Hook<void(const std::vector<std::string>&, const std::string&)> h{
        "FreeGiftAnnounce.showDialog", [](const std::vector<std::string>&, const std::string&) {}};
    return h;
}

namespace {
using Json = nlohmann::ordered_json;
// A flag that is not a finite number reads as 0, which the callers take as "never played".
double timeFlag(const char* name) {
    const Json v = Global::player->getFlag(name);
    return v.is_number() && std::isfinite(v.get<double>()) ? v.get<double>() : 0;
}
}  // namespace

void DailyBonus::updateDailyBonusData() {
    if (!GameConfig::ENANBLE_DAILY_BONUS || !Global::player || !Player::record()) return;
    const double serverNow = engine::GlobalEngine::serverTime();
    // Until the server time is known a day cannot be told from the next:
    // the stored time would be 0 and every start would grant again.
    if (serverNow <= 0) return;
    Player& p = *Global::player;
    const double last = timeFlag(DAILY_BONUS_LAST_PLAY_TIME);
    if (last == 0 || !CheckDayHelper::checkToday(last)) {
        int day = 1;
        // A stored 3 gives day 4 and a stored 7 wraps to 1; after a gap of more than a day the
        // cycle stays at 1.
        if (last == 0 || CheckDayHelper::checkYesterday(last))
            day = engine::ModelValue::toInt(p.getFlag(DAILY_BONUS_CONTINUOUS_PLAY_DAYS)) % 7 + 1;
        p.setFlag(DAILY_BONUS_CONTINUOUS_PLAY_DAYS, day);
        const auto rewards = GameConfig::getDailyBonusByDay(day);
        if (!rewards.empty()) {
            Json list = Json::array();
            for (const auto& r : rewards) {
                // The dialog lists each configured reward, including those that are not granted
                // here.
                list.push_back({{"name", r.name}, {"num", r.num}});
                // The bonus pays coins and cash only.
                if (r.name == DAILY_BONUS_COIN || r.name == DAILY_BONUS_CASH) p.grant(r.name, r.num, "earn|unknown");
            }
            showDialog()(Json{{"day", day}, {"rewards", list}});
        }
    }
    // Written on same-day calls too, so the streak is measured from the last call, not from the
    // last grant.
    p.setFlag(DAILY_BONUS_LAST_PLAY_TIME, serverNow);
}

void FreeGiftAnnounce::displayAnnounce() {
    if (!GameConfig::ENANBLE_FREEGIFT_ANNOUNCE || !Global::player || !Player::record()) return;
    // Leaves before the time is stored, so a later call today can still announce.
    if (dialogShown()()) return;
    const double last = timeFlag(FREEGIFT_ANNOUNCE_LAST_PLAY_TIME);
    if (last != 0 && CheckDayHelper::checkToday(last)) return;
    showDialog()(GameConfig::FREE_GIFT_ITEMS, "announcement");
    Global::player->setFlag(FREEGIFT_ANNOUNCE_LAST_PLAY_TIME, engine::GlobalEngine::serverTime());
}

}  // namespace qrx
