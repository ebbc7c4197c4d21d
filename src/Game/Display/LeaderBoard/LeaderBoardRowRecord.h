#pragma once
#include <optional>
#include <string>

#include "tavlist/model/ListItem.h"

namespace qrx {

/// One row of the friend list as the screen hands it over: "label", "rank",
/// "qid", "user_name", and on the score page "score" and the three trophy
/// counts, on the achievement page "achievement_point". A field the page
/// does not carry reads as absent; the row takes a present "score" as the
/// score page.
struct LeaderBoardRowRecord : tavlist::IListItem {
    int rank = 0;
    std::string qid;
    std::string user_name;
    std::optional<int> score;
    std::optional<int> trophy_1st, trophy_2nd, trophy_3rd;
    std::optional<int> achievement_point;

    std::optional<std::string> fieldText(const std::string& name) const override {
        auto num = [](const std::optional<int>& v) -> std::optional<std::string> {
            if (!v) return std::nullopt;
            return std::to_string(*v);
        };
        if (name == "label") return "Item " + std::to_string(rank);
        if (name == "rank") return std::to_string(rank);
        if (name == "qid") return qid;
        if (name == "user_name") return user_name;
        if (name == "score") return num(score);
        if (name == "trophy_1st") return num(trophy_1st);
        if (name == "trophy_2nd") return num(trophy_2nd);
        if (name == "trophy_3rd") return num(trophy_3rd);
        if (name == "achievement_point") return num(achievement_point);
        return std::nullopt;
    }
};

}  // namespace qrx
