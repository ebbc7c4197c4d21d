#pragma once
#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace qrx {

/// Pushes to friends through the mobile web service ("PN"/"PNSend").
class PushNotificationManager : public platform::Singleton<PushNotificationManager> {
public:
    static constexpr int Type_ScoreSurpass = 3;
    static constexpr int Type_NewFriendJoin = 4;
    static constexpr int Type_GiftSent = 5;
    static constexpr int Type_EnergyRequested = 6;
    static constexpr int Type_EmeraldRequested = 7;
    static constexpr int Type_AchievementSurpassed = 8;

    /// Asks the service to push `type` from the logged-in player to
    /// `receivers`; the reply is not read.
    void sendNotification(int type, const std::vector<std::string>& receivers);

    /// The three push switches, kept in the player's options (on when never
    /// set); a toggle flips one, stores it and saves at once.
    bool enableTournament() const;
    bool enableFriends() const;
    bool enableNewFeatures() const;
    void toggleTournament();
    void toggleFriends();
    void toggleNewFeatures();
};

}  // namespace qrx
