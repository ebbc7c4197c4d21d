/*
 * Asks the game server to filter friends for one list type and hands the answer on as friend
 * groups. The reply reaches onComplete, which logs it, runs it through parse and calls the
 * callback if one was given.
 */
#include "Game/Virals/TFilterMFS.h"

#include <cmath>

#include "Game/Classes/Player.h"
#include "Game/Test/WebDebug.h"
#include "config/Global.h"

namespace qrx {

TFilterMFS::TFilterMFS(std::string type, std::function<void(const FriendAnswer&)> onAnswer)
    : m_request_type(std::move(type)), m_onAnswer(std::move(onAnswer)) {}

void TFilterMFS::perform() {
    // Without a player, or with a level that is not finite, the text sent is "NaN"; a level of
    // 12.0 goes out as "12".
    const double level = Global::player ? Global::player->level() : NAN;
    const std::string text = std::isfinite(level) ? std::to_string(static_cast<long long>(level)) : "NaN";
    WebDebug::jslog(Json::array({"TFilterMFS.perform()", "level", text, m_request_type}));
    signedCall("DataServicesService.filterMFS", text, m_request_type);
}

FriendAnswer TFilterMFS::parse(const Json& data) {
    FriendAnswer out;
    if (!data.is_array()) return out;
    for (const auto& g : data) {
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) continue;
        FriendGroup group{g["name"].get<std::string>(), {}};
        // A group without a qids array is kept with an empty list. Integer ids become text, so 42
        // and "42" end up as the same qid.
        if (auto it = g.find("qids"); it != g.end() && it->is_array())
            for (const auto& id : *it) {
                if (id.is_string())
                    group.qids.push_back(id.get<std::string>());
                else if (id.is_number_integer())
                    group.qids.push_back(std::to_string(id.get<long long>()));
            }
        out.push_back(std::move(group));
    }
    return out;
}

void TFilterMFS::onComplete(const Json& data) {
    WebDebug::jslog(Json::array({"TFilterMFS.onComplete", "result", data}));
    if (m_onAnswer) m_onAnswer(parse(data));
}

}  // namespace qrx
