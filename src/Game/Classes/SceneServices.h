/*
 * Declares the overrides through which the board's rules reach effects, sounds, the HUD, the
 * collection panel and achievements. The class adds no fields of its own: each call finds its
 * target through globals or singletons, so an instance holds nothing that must follow a change of
 * scene.
 */
#pragma once
#include "Game/GemBox/BoardServices.h"

namespace qrx {

/// The board's neighbours as the play scene provides them: effects on the
/// scene's layers and sounds through the game's sound catalogue. What the
/// HUD, tutorial and player provide keeps the neutral defaults until they exist.
class SceneServices : public BoardServices {
public:
    void playSound(const std::string& id) override;
    void typeEffect(const std::string& type, double stageX, double stageY) override;
    void gemExplodeEffect(const Tile& tile) override;
    void kalithCrossEffect(const Gem& gem) override;
    // The kind has no influence on the effect played.
    void dirtExplodeEffect(const Dirt& dirt, const std::string& kind) override;
    void scoreEffect(int points, double x, double y, const std::string& colour) override;
    void powerUpSpawnEffect(double x, double y, Point from, const std::string& name,
                            const std::string& colour) override;
    void powerUpTriggerEffect(double x, double y, const std::string& name) override;
    // Returns the meteor's time slice, or 0.1 when the anchor is null and nothing is played.
    double playStarFallMeteor(const Tile* anchor) override;
    void superKalithCollection(double x, double y, std::function<void()> done) override;
    BoardNode* effectLayer() override;
    void updateGemCollection(const std::string& colour) override;
    // Gives a default Point while there is no HUD.
    Point getPosOfPowerUpBar(const std::string& colour) override;
    void updateScoreBarGoldText(const std::string& text, BoardNode* flying) override;
    void showScoreMultiplerIcon(double x, double y, const std::string& texture) override;
    void showFriendDrill(const std::shared_ptr<Gem>& gem, const std::string& uid) override;
    void addCollectable(const std::string& item, BoardNode* clip) override;
    void addKalithXPGem(BoardNode* clip) override;
    // Also false while there is no HUD.
    bool hasFriendIconOnBar(const std::string& uid) override;
    void removeFriendFromBar(const std::string& uid) override;
    void countClick() override;
    void checkDirtDestroy() override;
    void checkGemMatch(int count) override;
    void checkGemMatchOrder(const Gem& gem) override;
    // Takes stage coordinates; does nothing when the friend has no icon on the bar.
    void friendInDirtRevealEffect(const std::string& uid, double stageX, double stageY) override;
    // The current GPU layer's rate, or 60 without one.
    double frameRate() override;
    std::string gameMode() override;
};

}  // namespace qrx
