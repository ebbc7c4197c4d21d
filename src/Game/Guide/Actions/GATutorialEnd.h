#pragma once
#include "Game/Guide/GuideSequence.h"

namespace qrx {

/// Turns the new player into a regular one: clears and saves the new-player
/// mark, restores the round settings the script changed, and hands control
/// back to the normal screens.
class GATutorialEnd : public GuideAction {
public:
    bool createFromXml(pugi::xml_node) override { return true; }
    void update(double seconds) override;

protected:
    /// The mark, the play scene's copy and a save from a 0 ms timer; false without a user record.
    static bool clearNewPlayerMark();
    /// Round settings back from the configuration, dirt rules for the player's level.
    static void restoreRoundSettings();
    /// The popup scheduler back to NORMAL with nothing stacked under it.
    static void popupsBackToNormal();
};

/// The phone end: no new home page; counts the round, shows the pause
/// button again and reports the completed tutorial to the install tracker.
class GATutorialEnd_iOS_iPhone : public GATutorialEnd {
public:
    void update(double seconds) override;
};

/// At the start: the first screen for a player who is not logged in, else
/// the tutorial goes on at once behind the hidden home page.
class GATutorialSkip : public GuideAction {
public:
    bool createFromXml(pugi::xml_node) override { return true; }
    void update(double seconds) override;
};

}  // namespace qrx
