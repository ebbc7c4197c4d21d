#pragma once
#include <cstdint>
#include <string>

#include "config/MathUtil.h"

namespace qrx {

/// One entry of the side-panel leaderboard, built and owned by the panel.
struct LB3FriendData {
    std::string qid = "0";
    std::string name = "friend";
    int32_t score = 0;
    int32_t kalith = 0;
    int32_t rank = 0;
    int32_t lv = 0;
    bool canSendEnergy = true;
    bool canSendMystGift = true;
    bool isMe = false;
    bool isGoal = false;
    bool isNPC = false;

    std::string scoreStr() const { return MathUtil::number_format(score); }
    std::string kalithStr() const { return MathUtil::number_format(kalith); }
    std::string lvStr() const { return MathUtil::number_format(lv); }
};

}  // namespace qrx
