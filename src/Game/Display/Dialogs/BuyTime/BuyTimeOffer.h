#pragma once
#include <functional>

#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "norvo2/rad/dialogs/DialogData.h"

namespace qrx {

/// One showing of an extra-time offer, as the offers of both editions hold
/// it: the seconds for sale and their cash price, which offer of the round
/// it is, the seconds bought (0 for a decline) and whom to tell them.
struct BuyTimeOffer {
    double secondsCanBuy = 0;
    double cashCost = 0;
    int timesOfBuyExtraTime = 0;
    int secondsBought = 0;
    std::function<void(int)> closeCallback;

    /// What every offer's dialog is shown with: the seconds for sale, their
    /// price, which offer of the round it is and whom to tell the answer.
    struct Terms {
        int seconds = 0;
        int price = 0;
        int ordinal = 0;
        std::function<void(int)> onClosed;
    };
    /// The data of each kind's dialog (the same struct in both editions).
    struct PassLast {
        double roundScore = 0;
        double weeklyBest = -1;
        Terms terms;
    };
    struct PassFriend {
        ExtraTimeFriend friendRecord;
        Terms terms;
    };
    struct CollectSuperKalith {
        int superKalithDepth = 0;  ///< rows
        int currentDepth = 0;      ///< rows
        Terms terms;
    };

    void take(const Terms& terms) {
        secondsCanBuy = terms.seconds;
        cashCost = terms.price;
        timesOfBuyExtraTime = terms.ordinal;
        closeCallback = terms.onClosed;
    }

    /// An offer of the time-up component as the data of its kind's dialog.
    static norvo2::DialogData dataOf(const ExtraTimeOffer& offer, std::function<void(int)> onClosed) {
        Terms terms{offer.seconds, offer.price, offer.ordinal, std::move(onClosed)};
        if (offer.dialogName == ExtraTimeOffer::PASS_LAST)
            return PassLast{offer.roundScore, offer.weeklyBest, std::move(terms)};
        if (offer.dialogName == ExtraTimeOffer::PASS_FRIEND) return PassFriend{offer.friendRecord, std::move(terms)};
        return CollectSuperKalith{offer.superKalithDepth, offer.currentDepth, std::move(terms)};
    }
};

}  // namespace qrx
