#pragma once
#include <optional>

#include "Game/GemBox/component/TimeUp.h"

namespace qrx {

/// The phone variant of `TimeUp`: draws the offer among the eligible kinds
/// and pauses the board while it is up.
class TimeUp_iOS_iPhone : public TimeUp {
public:
    /// The friend to overtake for a round score, when one qualifies.
    static std::optional<ExtraTimeFriend> friendRecord(double roundScore);

protected:
    bool showExtraTimeOffer(int seconds, int price) override;
    void onOfferShown() override;
    void onOfferClosed(int seconds) override;
    void beforeGameOver() override;

private:
    void disableGame();
    void enableGame();
};

}  // namespace qrx
