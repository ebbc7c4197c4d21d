#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Seam.h"

namespace qrx {

class BoardNode;
class Tile;
class Gem;
class Dirt;

/// What the board's rules ask of their neighbours: the play scene's effects
/// and sounds, the HUD, the tutorial, achievements, the player, the social
/// layer and telemetry. The defaults do nothing (or answer the neutral
/// value), so every rule runs headless; the game installs a subclass that
/// calls the real services once they exist. Tests install recorders.
class BoardServices : public platform::Seam<BoardServices> {
public:
    static constexpr const char* seamName = "BoardServices";
    struct Point {
        double x = 0;
        double y = 0;
    };

    virtual ~BoardServices() = default;

    // -- play scene, effects and sound ------------------------------------
    virtual void playSound(const std::string& /*id*/) {}
    /// Particles (and clip) configured for a tile or effect type at a stage point.
    virtual void typeEffect(const std::string& /*type*/, double /*stageX*/, double /*stageY*/) {}
    virtual void gemExplodeEffect(const Tile& /*tile*/) {}
    virtual void kalithCrossEffect(const Gem& /*gem*/) {}
    virtual void dirtExplodeEffect(const Dirt& /*dirt*/, const std::string& /*kind*/) {}
    virtual void scoreEffect(int /*points*/, double /*x*/, double /*y*/, const std::string& /*colour*/) {}
    virtual void powerUpSpawnEffect(double /*x*/, double /*y*/, Point /*from*/, const std::string& /*name*/,
                                    const std::string& /*colour*/) {}
    virtual void powerUpTriggerEffect(double /*x*/, double /*y*/, const std::string& /*name*/) {}
    /// Plays the meteor of a star fall anchored on a tile; returns its
    /// seconds per board row (0.1 on the phone).
    virtual double playStarFallMeteor(const Tile* /*anchor*/) { return 0.1; }
    /// The super-gem cut-scene at a stage point; calls `done` at its end.
    virtual void superKalithCollection(double /*x*/, double /*y*/, std::function<void()> done) {
        if (done) done();
    }
    /// The play scene's effect layer (hint rings live there), or null headless.
    virtual BoardNode* effectLayer() { return nullptr; }
    /// The GPU layer's measured frame rate (damage effects need more than 30).
    virtual double frameRate() { return 60; }
    /// The effects level ("Hardware" or "Software").
    virtual std::string gameMode() { return "Hardware"; }

    // -- HUD -----------------------------------------------------------
    virtual void updateGemCollection(const std::string& /*colour*/) {}
    virtual Point getPosOfPowerUpBar(const std::string& /*colour*/) { return {}; }
    virtual void updateScoreBarGoldText(const std::string& /*text*/, BoardNode* /*flying*/) {}
    virtual void showScoreMultiplerIcon(double /*x*/, double /*y*/, const std::string& /*texture*/) {}
    /// The friend drill shown on a friend gem.
    virtual void showFriendDrill(const std::shared_ptr<Gem>& /*gem*/, const std::string& /*uid*/) {}
    virtual void addCollectable(const std::string& /*item*/, BoardNode* /*clip*/) {}
    virtual void addKalithXPGem(BoardNode* /*clip*/) {}
    /// Whether the friends-in-dirt bar shows an icon for the friend.
    virtual bool hasFriendIconOnBar(const std::string& /*uid*/) { return false; }
    virtual void removeFriendFromBar(const std::string& /*uid*/) {}
    /// A friend comes out of the dirt: the spawn particles and the friend's
    /// icon fly from the bar to the dirt cell's centre (stage pixels).
    virtual void friendInDirtRevealEffect(const std::string& /*uid*/, double /*stageX*/, double /*stageY*/) {}

    // -- tutorial --------------------------------------------------------
    virtual void guideNotify(const std::string& /*trigger*/) {}
    virtual bool guideIsSequenceActive(const std::string& /*name*/) { return false; }

    // -- achievements ------------------------------------------------------
    virtual void checkDirtDestroy() {}
    virtual void checkGemMatch(int /*count*/) {}
    virtual void checkGemMatchOrder(const Gem& /*gem*/) {}

    // -- player --------------------------------------------------------------
    virtual bool getOption(const std::string& /*name*/) { return false; }
    virtual int playerLevel() { return 1; }
    virtual int averageDepth() { return 0; }
    virtual int lastDepth() { return 0; }

    // -- social layer and pictures --------------------------------------------
    /// Friends who play (the browser's social network).
    virtual std::vector<std::string> appFriendsIds() { return {}; }
    /// Whether the social network has a record for the friend.
    virtual bool hasFriendRecord(const std::string& /*uid*/) { return false; }
    /// The phone's friend rows of the local database while logged in.
    virtual std::vector<std::string> localFriendQids() { return {}; }
    virtual bool hasLocalFriendRow(const std::string& /*qid*/) { return false; }
    /// Starts loading a friend's picture (the browser's art registry).
    virtual void loadUserPicture(const std::string& /*uid*/) {}
    /// The phone's photo manager: true when a picture of at least one pixel is there.
    virtual bool getPhotoByQid(const std::string& /*uid*/) { return false; }

    // -- telemetry -------------------------------------------------------------
    /// One counted press for the frame-rate tracker's click counter.
    virtual void countClick() {}
};

}  // namespace qrx
