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

namespace {
using Json = nlohmann::ordered_json;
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
        if (last == 0 || CheckDayHelper::checkYesterday(last))
            day = engine::ModelValue::toInt(p.getFlag(DAILY_BONUS_CONTINUOUS_PLAY_DAYS)) % 7 + 1;
        p.setFlag(DAILY_BONUS_CONTINUOUS_PLAY_DAYS, day);
        const auto rewards = GameConfig::getDailyBonusByDay(day);
        if (!rewards.empty()) {
            Json list = Json::array();
            for (const auto& r : rewards) {
                list.push_back({{"name", r.name}, {"num", r.num}});
                // The bonus pays coins and cash only.
                if (r.name == DAILY_BONUS_COIN || r.name == DAILY_BONUS_CASH) p.grant(r.name, r.num, "earn|unknown");
            }
            if (s_showDialog) s_showDialog(Json{{"day", day}, {"rewards", list}});
        }
    }
    p.setFlag(DAILY_BONUS_LAST_PLAY_TIME, serverNow);
}

void FreeGiftAnnounce::displayAnnounce() {
    if (!GameConfig::ENANBLE_FREEGIFT_ANNOUNCE || !Global::player || !Player::record()) return;
    if (s_dialogShown && s_dialogShown()) return;
    const double last = timeFlag(FREEGIFT_ANNOUNCE_LAST_PLAY_TIME);
    if (last != 0 && CheckDayHelper::checkToday(last)) return;
    if (s_showDialog) s_showDialog(GameConfig::FREE_GIFT_ITEMS, "announcement");
    Global::player->setFlag(FREEGIFT_ANNOUNCE_LAST_PLAY_TIME, engine::GlobalEngine::serverTime());
}

}  // namespace qrx
