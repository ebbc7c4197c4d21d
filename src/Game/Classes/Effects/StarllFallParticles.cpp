/*
 * Drops a burning head down the column of a tile, with particle trails beside it. init() takes the
 * head and the trail systems from their pools and works out the pace from the first definition;
 * play() then tweens each trail's emitter from above the screen to the tile. The start of the
 * first trail's fall also launches the head, which goes back to its pool when its own tween ends.
 * The phone variant has no trails and launches the head from a delayed call.
 */
#include "Game/Classes/Effects/StarllFallParticles.h"

#include "Game/Classes/Effects/EffectPool.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/HudView.h"
#include "Game/GemBox/tile/Tile.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/Sprite.h"
#include "platform/tween/Ease.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
platform::TweenVars linear(double delay = 0) {
    platform::TweenVars v;
    v.delay = delay;
    v.ease = platform::Ease::linear;
    v.overwrite = false;
    return v;
}
std::shared_ptr<gpu::MovieClip> takeHead() {
    auto head = EffectPool::getInstance().getObject("StarFallHead");
    if (head) {
        // The pivot lies at the middle of the width and three quarters down: a clip 80 high turns
        // and lands on its y of 60.
        head->setPivotX(head->width() / 2);
        head->setPivotY(head->height() - head->height() / 4);
    }
    return head;
}
}  // namespace

void StarllFallParticles::init(const Tile& tile, double delay) {
    double px = 0, py = 0;
    tile.localToGlobal(0, 0, px, py);
    const double h = GameBoard::TileSize / 2;
    _head = takeHead();
    _holder = Global::gameBoard ? Global::gameBoard->effectLayer().get() : nullptr;
    _delay = delay;
    _row = tile.row();
    const auto* defs = ParticleSource::getParticlesByType("StarFallBomb");
    if (!defs) return;
    for (size_t i = 0; i < defs->size(); ++i) {
        const auto& d = (*defs)[i];
        std::shared_ptr<gpu::ParticleSystem> ps;
        // In software rendering an empty system takes the place of the pooled one. It is not added
        // to the juggler or the screen, but its emitter tween still runs and so triggers the head.
        if (fx::hardware())
            ps = ParticlePool::getInstance().getObject(d.name);
        else
            ps = std::make_shared<gpu::ParticleSystem>(gpu::ParticleDefinition{}, nullptr);
        if (!ps) continue;
        ps->setEmitterX(px + h + d.offsetX);
        // The landing height is kept aside because play() first moves the emitter to -120 and
        // needs this value as the tween's end.
        _emitterY[ps.get()] = py + h + d.offsetY;
        _pss[ps.get()] = d;
        _particles.push_back(ps);
        // The first definition alone sets the board's pace. A life is the time for ten tiles, so
        // with a tile size of 60.0 and a life of 1, the 120 pixels above the screen take 120 / 600
        // = 0.2 s and one row takes 0.1 s.
        if (i == 0) {
            _timeStop = 120 / (GameBoard::TileSize * 10) * d.life;
            _timeSlice = d.life / 10;
        }
    }
}

void StarllFallParticles::play() {
    auto self = std::static_pointer_cast<StarllFallParticles>(shared_from_this());
    for (auto& ps : _particles) {
        ps->setEmitterY(-120);
        std::weak_ptr<gpu::ParticleSystem> weak = ps;
        ps->addEventListener(
            gpu::ParticleSystem::COMPLETE,
            [weak](platform::Event&) {
                if (auto s = weak.lock()) fx::removePS(s);
            },
            false, 0, ps.get());
        auto it = _pss.find(ps.get());
        // A negative delay starts no fall, and so no head either.
        if (_delay >= 0 && it != _pss.end()) {
            const double life = it->second.life;
            // The same pace over the whole way: for row 5, a life of 1 and a tile size of 60.0
            // this gives 0.5 + 0.2 = 0.7 s.
            const double d = life * (_row / 10.0) + 120 / (GameBoard::TileSize * 10) * life;
            auto v = linear(_delay);
            // Emission waits for the tween's start, so no particles appear during the delay.
            v.onStart = [self, ps, d] { self->startFalling(ps, d); };
            platform::Tween::to(platform::TweenTarget(ps), d, {fx::EmitterY(ps.get(), _emitterY[ps.get()])}, v);
        }
    }
    if (_head && !_particles.empty()) {
        _head->setX(_particles.back()->emitterX());
        _head->setY(-90);
    }
}

void StarllFallParticles::startFalling(const std::shared_ptr<gpu::ParticleSystem>& ps, double duration) {
    if (fx::hardware()) {
        fx::juggler().add(ps);
        ps->start(duration);
        if (_holder) _holder->addChild(ps);
    }
    // Several trails call this, but there is one head: the first call launches it and later ones
    // stop here.
    if (_startedFalling || !_head) return;
    _startedFalling = true;
    _head->play();
    fx::juggler().add(_head);
    if (_holder) _holder->addChild(_head);
    auto self = std::static_pointer_cast<StarllFallParticles>(shared_from_this());
    auto v = linear();
    v.onComplete = [self] { self->removeHead(); };
    // The head takes 80% of the trail's time, so for a fall of 0.7 s it lands after 0.56 s, ahead
    // of its trail.
    _headTween = fx::tween(_head, 0.8 * duration, {fx::Y(_head.get(), _emitterY[ps.get()])}, v);
}

// Ends the head's tween before the clip goes back, so that a pooled clip is no longer moved by it.
// The member is emptied first, which makes a second call do nothing instead of returning the clip
// twice.
void StarllFallParticles::removeHead() {
    if (_headTween) _headTween->kill();
    _headTween.reset();
    if (!_head) return;
    auto head = std::move(_head);
    _head.reset();
    fx::returnClip("StarFallHead", head);
}

// Leaves the trail list empty and the pace at the defaults of the class, 0.1 s a row and 0.2 s to
// stop.
void StarllFallParticles_iOS_iPhone::init(const Tile& tile, double delay) {
    double px = 0, py = 0;
    tile.localToGlobal(0, 0, px, py);
    const double h = GameBoard::TileSize / 2, s = Defines::scaleXY > 0 ? Defines::scaleXY : 1;
    _head = takeHead();
    // The tile's position is in global pixels, so it is divided by the scale: at scale 2, a column
    // centre at 300 becomes 150.
    if (_head) _head->setPosition((px + h) / s, -90 / s);
    _holder = Global::gameBoard ? Global::gameBoard->effectLayer().get() : nullptr;
    _delay = delay;
}

void StarllFallParticles_iOS_iPhone::play() {
    auto self = std::static_pointer_cast<StarllFallParticles_iOS_iPhone>(shared_from_this());
    platform::Tween::delayedCall(_delay, [self] {
        // Looked at when the delay ends, as the head may have been returned by then.
        if (!self->_head) return;
        self->_head->play();
        fx::juggler().add(self->_head);
        if (self->_holder) self->_holder->addChild(self->_head);
        auto v = linear();
        v.onComplete = [self] { self->removeHead(); };
        self->_headTween = fx::tween(self->_head, 1.5, {fx::Y(self->_head.get(), HudView::SIZE_NORMAL.y)}, v);
    });
}

}  // namespace qrx
