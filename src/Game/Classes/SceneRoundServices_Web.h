#pragma once
#include "Game/Classes/SceneRoundServices.h"

namespace qrx {

/// The browser round's neighbours: the scene's, with the extra-time
/// challenger taken from the page's score leaderboard.
class SceneRoundServices_Web : public SceneRoundServices {
public:
    /// How far ahead a challenger may be, as a share of its score.
    static constexpr double CHALLENGE_RATIO = 0.8;
    std::optional<ExtraTimeFriend> getChallengingPlayerAtScoreLeaderboard(double score) override;
};

}  // namespace qrx
