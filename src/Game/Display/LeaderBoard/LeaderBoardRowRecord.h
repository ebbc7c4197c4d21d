#pragma once
#include <optional>
#include <string>

#include "QLocalization/LocaleFormatter.h"
#include "tavlist/model/ListItem.h"

namespace qrx {

/// One row of the friend list as the board hands it over: rank, user id,
/// display name and weekly score (fields "rank", "qid", "user_name", "score").
struct LeaderBoardRowRecord : tavlist::IListItem {
    int rank = 0;
    std::string qid;
    std::string user_name;
    int score = 0;

    std::optional<std::string> fieldText(const std::string& name) const override {
        if (name == "rank") return std::to_string(rank);
        if (name == "qid") return qid;
        if (name == "user_name" || name == "label") return user_name;
        // Grouped as the locale writes numbers ("5,900", "5.900").
        if (name == "score") return QLocalization::LocaleFormatter::formatNumber(static_cast<double>(score));
        return std::nullopt;
    }
};

}  // namespace qrx
