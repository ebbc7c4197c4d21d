/*
 * Turns the board's requests into effects, sounds, HUD updates and achievement checks. Effects are
 * mostly built as shared objects and handed to EffectManager, while score bar, friend and power-up
 * bar calls go to Global::ui and collectables to the game board's panel. The globals are looked up
 * again on each call and tested for null, so without a HUD or board the HUD and panel requests are
 * dropped or answered with a default. Positions reach the effects unchanged, except in the friend
 * reveal, which converts stage points to the effect layer's space.
 */
#include "Game/Classes/SceneServices.h"

#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/CollectionPanel.h"
#include "Game/Classes/Effects/BarParticleEffects.h"
#include "Game/Classes/Effects/BoardEffects.h"
#include "Game/Classes/Effects/EffectManager.h"
#include "Game/Classes/Effects/StarllFallParticles.h"
#include "Game/Classes/Effects/SuperKalithCollectionEffect.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/GameFpsTracker.h"
#include "Game/Classes/HudView.h"
#include "Game/GemBox/tile/Dirt.h"
#include "Game/GemBox/tile/Gem.h"
#include "Game/Sounds/Sounds.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/tween/Tween.h"

namespace qrx {

void SceneServices::playSound(const std::string& id) { Sounds::play(id); }

void SceneServices::typeEffect(const std::string& type, double stageX, double stageY) {
    // A pop's type effect has no type of its own, so the manager would only
    // play it: played in place, it needs no object on the heap.
    TypeEffect(type, stageX, stageY).play();
}

void SceneServices::gemExplodeEffect(const Tile& tile) {
    EffectManager::playEffect(std::make_shared<GemExplodeEffect>(tile, 0));
}

void SceneServices::kalithCrossEffect(const Gem& gem) {
    EffectManager::playEffect(std::make_shared<KalithCrossEffect>(gem));
}

// The second argument, the kind, is ignored: the effect is built from the dirt tile alone.
void SceneServices::dirtExplodeEffect(const Dirt& dirt, const std::string&) {
    EffectManager::playEffect(std::make_shared<DirtExplodeEffect>(dirt, 0));
}

void SceneServices::scoreEffect(int points, double x, double y, const std::string& colour) {
    EffectManager::playEffect(std::make_shared<ScoreEffect>(points, x, y, colour));
}

void SceneServices::powerUpSpawnEffect(double x, double y, Point from, const std::string& name,
                                       const std::string& colour) {
    // The layer is borrowed from the board as a raw pointer; without a board, null is passed and
    // the effect is still created and played.
    auto* layer = Global::gameBoard ? Global::gameBoard->effectLayer().get() : nullptr;
    EffectManager::playEffect(
        std::make_shared<PowerUpSpawnEffect>(x, y, layer, platform::gpu::Point{from.x, from.y}, name, colour));
}

void SceneServices::powerUpTriggerEffect(double x, double y, const std::string& name) {
    auto* layer = Global::gameBoard ? Global::gameBoard->effectLayer().get() : nullptr;
    EffectManager::playEffect(std::make_shared<PowerUpTriggerEffect>(x, y, layer, name));
}

// Plays the meteor for the anchor tile and returns its time slice. A null anchor plays nothing and
// answers 0.1, so the caller still gets a usable number.
double SceneServices::playStarFallMeteor(const Tile* anchor) {
    if (!anchor) return 0.1;
    auto meteor = GameClassFactory::getInstance().createInstanceByName<StarllFallParticles>("StarllFallParticles");
    // The meteor comes from the factory without its tile, so init has to run before the slice is
    // read and the effect is played.
    meteor->init(*anchor, 0);
    const double slice = meteor->timeSlice();
    EffectManager::playEffect(meteor);
    return slice;
}

// Plays the collection scene directly instead of through EffectManager. The done callback is moved
// into init, so it must not be used here afterwards.
void SceneServices::superKalithCollection(double x, double y, std::function<void()> done) {
    auto scene = GameClassFactory::getInstance().createInstanceByName<SuperKalithCollectionEffect>(
        "SuperKalithCollectionEffect");
    scene->init(x, y, std::move(done));
    scene->play();
}

void SceneServices::updateGemCollection(const std::string& colour) {
    if (Global::ui) Global::ui->updateGemCollection(colour);
}

// Without a HUD the answer is a default Point; otherwise the HUD's point is copied field by field
// into the board's own type.
BoardServices::Point SceneServices::getPosOfPowerUpBar(const std::string& colour) {
    if (!Global::ui) return {};
    const auto p = Global::ui->getPosOfPowerUpBar(colour);
    return {p.x, p.y};
}

// The flying node is not used; only the text reaches the HUD.
void SceneServices::updateScoreBarGoldText(const std::string& text, BoardNode*) {
    if (Global::ui) Global::ui->updateScoreBarGoldText(text);
}

void SceneServices::showScoreMultiplerIcon(double x, double y, const std::string& texture) {
    if (Global::ui) Global::ui->showScoreMultiplerIcon(x, y, texture);
}

void SceneServices::showFriendDrill(const std::shared_ptr<Gem>& gem, const std::string& uid) {
    if (Global::ui) Global::ui->showFriendDrill(gem, uid);
}

void SceneServices::addCollectable(const std::string& item, BoardNode* clip) {
    // The panel is null both without a board and when the board has none, so one test covers both
    // and the item is then dropped.
    if (auto* panel = Global::gameBoard ? Global::gameBoard->getCollectionPanel() : nullptr)
        panel->addCollectable(item, clip);
}

void SceneServices::addKalithXPGem(BoardNode* clip) {
    if (auto* panel = Global::gameBoard ? Global::gameBoard->getCollectionPanel() : nullptr)
        panel->addKalithXPGem(clip);
}

// An icon counts as present only when the HUD can give its centre, the same lookup the reveal
// effect below starts from.
bool SceneServices::hasFriendIconOnBar(const std::string& uid) {
    return Global::ui && Global::ui->friendIconCentre(uid).has_value();
}

void SceneServices::removeFriendFromBar(const std::string& uid) {
    if (Global::ui) Global::ui->removeFriendItemByQid(uid);
}

// Flies a friend's icon from the bar to the dirt cell with a particle trail. Nothing is shown
// unless the HUD, the board, its effect layer and the friend's icon all exist.
void SceneServices::friendInDirtRevealEffect(const std::string& uid, double stageX, double stageY) {
    auto* board = Global::gameBoard;
    if (!Global::ui || !board || !board->effectLayer()) return;
    const auto icon = Global::ui->friendIconCentre(uid);
    if (!icon) return;
    auto& layer = *board->effectLayer();
    // Both ends are stage points, while the trail is drawn inside the layer, so they are converted
    // first. The icon's centre is also read before flyFriendIcon starts moving it.
    const auto from = layer.globalToLocal({icon->x, icon->y});
    const auto to = layer.globalToLocal({stageX, stageY});
    // The particles fly for 0.5 s from the icon to the cell, starting after 0.2 s.
    auto trail = std::make_shared<PowerUpSpawnEffect>(to.x, to.y, &layer, from, "PowerUpSpawn", std::string{}, 0.5);
    // The lambda's copy of the shared pointer keeps the trail alive until the delayed call; with
    // 0.5 s of flight it ends about 0.7 s after the reveal.
    platform::Tween::delayedCall(0.2, [trail] { EffectManager::playEffect(trail); });
    // The icon flies in stage coordinates, unlike the trail. Its size is one tile times the scene
    // scale, and a scale of zero or less counts as 1, so the size stays that of a plain tile.
    Global::ui->flyFriendIcon(uid, {stageX, stageY},
                              GameBoard::TileSize * (Defines::scaleXY > 0 ? Defines::scaleXY : 1));
}

// Hands out the board's hint layer, not the board's own effectLayer() that the power-up effects
// above are given.
BoardNode* SceneServices::effectLayer() { return Global::gameBoard ? Global::gameBoard->hintLayer() : nullptr; }

// Falls back to 60 frames per second while no GPU layer is current.
double SceneServices::frameRate() {
    auto* l = platform::gpu::GpuLayer::current();
    return l ? l->fps() : 60;
}

std::string SceneServices::gameMode() { return Global::gameMode; }

void SceneServices::countClick() { GameFpsTracker::clickCounter += 1; }

void SceneServices::checkDirtDestroy() { AchievementManager::getInstance().checkDirtDestroy(); }
void SceneServices::checkGemMatch(int count) {
    // A negative count becomes 0 before the cast; cast directly, -1 would turn into 4294967295.
    AchievementManager::getInstance().checkGemMatch(count > 0 ? static_cast<uint32_t>(count) : 0);
}
void SceneServices::checkGemMatchOrder(const Gem& gem) {
    AchievementManager::getInstance().checkGemMatchOrder(gem.type());
}

}  // namespace qrx
