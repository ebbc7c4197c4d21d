#pragma once
#include <any>
#include <cstddef>
#include <functional>
#include <vector>

#include "Game/GemBox/component/ExtraTimeOffers.h"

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

    /// Seconds, price and offer number from `values` at `first` (read by
    /// `number`, which gives 0 for what is not a number), then the callback
    /// when one follows.
    template <class Number>
    void take(const std::vector<std::any>& values, size_t first, Number number) {
        secondsCanBuy = number(values, first);
        cashCost = number(values, first + 1);
        timesOfBuyExtraTime = static_cast<int>(number(values, first + 2));
        if (first + 3 < values.size())
            if (auto* cb = std::any_cast<std::function<void(int)>>(&values[first + 3])) closeCallback = *cb;
    }

    /// An offer of the time-up component as its popup's `setData` reads it:
    /// the figures of the offer's kind, then what `take` reads.
    static std::vector<std::any> dataOf(const ExtraTimeOffer& offer, std::function<void(int)> onClosed) {
        std::vector<std::any> data;
        if (offer.dialogName == ExtraTimeOffer::PASS_LAST)
            data = {std::any(offer.roundScore), std::any(offer.weeklyBest)};
        else if (offer.dialogName == ExtraTimeOffer::PASS_FRIEND)
            data = {std::any(offer.friendRecord)};
        else
            data = {std::any(offer.superKalithDepth), std::any(offer.currentDepth)};
        data.insert(data.end(), {std::any(offer.seconds), std::any(offer.price), std::any(offer.ordinal),
                                 std::any(std::move(onClosed))});
        return data;
    }
};

}  // namespace qrx
