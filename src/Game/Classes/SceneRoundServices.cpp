/*
 * Carries the round logic's requests out to the visible game: the board scene, the HUD, effects,
 * sounds and achievements. Scene and HUD are looked up through Global on each call and may be
 * absent; position calls then fall back to the base class, while other calls do nothing or return
 * a fixed value. The two fire clips are the display objects kept here, and they go through
 * rushFireStart, rushFireTween and rushFireStop in that order.
 */
#include "Game/Classes/SceneRoundServices.h"

#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/Effects/AwardTimeEffect.h"
#include "Game/Classes/Effects/BoardEffects.h"
#include "Game/Classes/Effects/EffectManager.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/HudView.h"
#include "Game/Sounds/Sounds.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/MovieClip.h"
#include "platform/tween/Ease.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
GameBoard* scene() { return Global::gameBoard; }
// It is used as a divisor, so an unset or negative scale is replaced by 1.
double scale() { return Defines::scaleXY > 0 ? Defines::scaleXY : 1; }
// Detaches the clip but keeps the pointer, so the next rushFireStart can reuse it. Tweens are
// killed first, so none can write a new scale after it is set to 0.
void dropClip(std::shared_ptr<gpu::MovieClip>& clip) {
    if (!clip) return;
    platform::Tween::killTweensOf(clip.get());
    fx::juggler().remove(clip.get());
    clip->removeFromParent();
    clip->setScaleX(0);
}
}  // namespace

// The cast cuts to a whole number: a ratio of 0.5 gives 140 here and -5 for the blank width below.
double SceneRoundServices::fireOriginalWidth() { return static_cast<int>(280 * Defines::Offset_Ratio); }
double SceneRoundServices::fireBlankWidth() { return static_cast<int>(-10 * Defines::Offset_Ratio); }

// Takes both clips out of the tweens, the juggler and their parent, so none of these goes on
// driving them once this object is gone.
SceneRoundServices::~SceneRoundServices() {
    dropClip(m_smallFire);
    dropClip(m_bigFire);
}

double SceneRoundServices::dirtY() { return scene() ? scene()->DirtY() : RoundServices::dirtY(); }

// Tests for the scene just as the getter does. A value set while there is no scene goes to the
// base class and is not copied here to a board that appears later.
void SceneRoundServices::setDirtY(double y) {
    if (scene())
        scene()->setDirtY(y);
    else
        RoundServices::setDirtY(y);
}

double SceneRoundServices::sceneX() { return scene() ? scene()->x() : RoundServices::sceneX(); }

void SceneRoundServices::setSceneX(double x) {
    if (scene())
        scene()->setX(x);
    else
        RoundServices::setSceneX(x);
}

void SceneRoundServices::setBackgroundCached(bool cached) {
    if (!scene() || !scene()->bgLayer()) return;
    if (cached)
        scene()->bgLayer()->flatten();
    else
        scene()->bgLayer()->unflatten();
}

void SceneRoundServices::hideNotOnScreenBg() {
    if (scene()) scene()->hideNotOnScreenBg();
}

void SceneRoundServices::playDrillDownEffect() { EffectManager::playEffect(std::make_shared<DrillDownEffect>()); }

void SceneRoundServices::playAwardTimeEffect(int seconds) {
    auto effect = GameClassFactory::getInstance().createInstanceByName<AwardTimeEffect>("AwardTimeEffect");
    if (!effect) return;
    // The duration has to be set before the effect is handed to the manager to play.
    effect->init(seconds);
    EffectManager::playEffect(effect);
}

void SceneRoundServices::playRushModeEffect() {
    auto effect = GameClassFactory::getInstance().createInstanceByName<IEffect>("RushModeParticle");
    if (effect) EffectManager::playEffect(effect);
}

// Uses the same name the effect was created under; the two strings have to stay equal.
void SceneRoundServices::cleanUpRushModeEffect() { EffectManager::removeEffect("RushModeParticle"); }

// The low-effects fire line (the phone build renders in software): two
// clips over the dirt band's top edge, widened from the left as the gauge
// fills.
void SceneRoundServices::rushFireStart(bool big) {
    auto* s = scene();
    if (!s || !s->effectLayer()) return;
    // This is a reference to the stored pointer, so the assignment below keeps the clip for later
    // starts. Loop mode, vertical scale and pivot are therefore set only once, at creation.
    auto& clip = fire(big);
    if (!clip) {
        clip = EmbeddedArt::getGpuClip(GameConfig::getTextureName("RushModeFire"), 24);
        if (!clip) return;
        clip->setTouchable(false);
        clip->setLoop(true);
        if (big) {
            clip->setScaleY(2);
            clip->setPivotY(clip->height() / 2 / 4);
        } else {
            clip->setPivotY(clip->height() / 2);
        }
    }
    // Remembered because rushFireTween computes each new position from this left edge, not from
    // where the clip currently is.
    m_fireX = GameBoard::GridBoardEndX;
    // With 9 rows of 40 units, the line lies 7 * 40 = 280 below GridBoardEndY, plus a small offset
    // that shrinks as the scale grows.
    const double y = GameBoard::GridBoardEndY + (GameBoard::GridRows - 2) * GameBoard::TileSize +
                     2 / scale() * Defines::Offset_Ratio;
    clip->setX(m_fireX);
    clip->setY(y);
    // Starts with no width, so the fire is not visible until the first rushFireTween widens it. A
    // reused clip also needs its frame reset.
    clip->setScaleX(0);
    clip->setCurrentFrame(0);
    clip->play();
    s->effectLayer()->addChild(clip);
    // The juggler advances the clip's frames; dropClip is the counterpart that takes it out again.
    fx::juggler().add(clip);
}

void SceneRoundServices::rushFireTween(bool big, double width, double /*ratio*/) {
    auto& clip = fire(big);
    // A stopped clip still exists but has no parent, so a late gauge change is ignored.
    if (!clip || !clip->parent()) return;
    // With a ratio of 0.5 and a width of 140, the scale is 2 * 140 / 140 = 2, and x becomes
    // m_fireX - 2 * (-5), which is m_fireX + 10. Moving x along with the scale compensates for the
    // blank margin, which is stretched too.
    const double sx = 2 * width / fireOriginalWidth();
    // A tween still running from the last change would compete for the same x and scale.
    platform::Tween::killTweensOf(clip.get());
    fx::tween(clip, 0.3, {fx::X(clip.get(), m_fireX - sx * fireBlankWidth()), fx::ScaleX(clip.get(), sx)});
}

void SceneRoundServices::rushFireStop(bool big, bool /*sweep*/) { dropClip(fire(big)); }

void SceneRoundServices::setGameStateOver() {
    if (scene()) scene()->setGameState(GameBoard::GAME_OVER);
}

void SceneRoundServices::playLooping(const std::string& id) { Sounds::play(id, 0, Sounds::LOOPING); }

void SceneRoundServices::stopSound(const std::string& id) { Sounds::stop(id); }

void SceneRoundServices::stopAnyLoopingSounds() { Sounds::stopAnyLoopingSounds(); }

// The HUD shows the closing's announcement (the time-up or good-job image).
void SceneRoundServices::showTimeUpAnimation() {
    if (Global::ui) Global::ui->showTimeUpAnimation();
}

double SceneRoundServices::friendDrillFirstLine(int row) {
    // Without a HUD the caller gets 1, not 0; impulseDrillFirstLine does the same.
    return Global::ui ? Global::ui->friendDrillFirstLine(row) : 1;
}

void SceneRoundServices::friendDrillSecondLine(int row) {
    if (Global::ui) Global::ui->friendDrillSecondLine(row);
}

double SceneRoundServices::impulseDrillFirstLine(int row) {
    return Global::ui ? Global::ui->impulseDrillFirstLine(row) : 1;
}

bool SceneRoundServices::hasFriendsInDirtBar() { return Global::ui && Global::ui->hasFriendsInDirtBar(); }

void SceneRoundServices::showNextFriendInDirtDepth() {
    if (Global::ui) Global::ui->showNextFriendInDirtDepth();
}

void SceneRoundServices::impulseDrillShow() {
    if (Global::ui) Global::ui->impulseDrillShow();
}

void SceneRoundServices::impulseDrillSecondLine(int row) {
    if (Global::ui) Global::ui->impulseDrillSecondLine(row);
}

void SceneRoundServices::setPauseButtonUsable(bool usable) {
    if (Global::ui) Global::ui->setPauseButtonUsable(usable);
}

void SceneRoundServices::disableImpulseButton() {
    if (Global::ui) Global::ui->disableImpulseButton();
}

// Answered by the board's static hooks, so it needs no live scene, unlike the scene calls above.
bool SceneRoundServices::userIsNew() { return GameBoard::hooks().userIsNew(); }

void SceneRoundServices::checkFIDUse() { AchievementManager::getInstance().checkFIDUse(); }
void SceneRoundServices::accumulateShuffleRoundUse() { AchievementManager::getInstance().accumulateShuffleRoundUse(); }
void SceneRoundServices::checkVorsher() { AchievementManager::getInstance().checkVorsher(); }

}  // namespace qrx
