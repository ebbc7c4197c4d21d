/*
 * Shows rising fire at two points for as long as it plays. In hardware rendering the constructor
 * takes emitters from the particle pool and play() starts them; in software rendering it fills two
 * image pools, and play() starts an endless chain per pool and point. A chain is a tween whose end
 * calls chainStep() again, so the playing flag is what lets cleanUp() end it.
 */
#include "Game/Classes/Effects/RushModeParticle.h"

#include "Game/Classes/Effects/EffectPool.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/HudView.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Juggler.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/Sprite.h"
#include "platform/tween/Ease.h"

namespace qrx {

namespace gpu = platform::gpu;

namespace {
std::shared_ptr<gpu::Image> makeImage(const std::string& key) {
    return EmbeddedArt::getGpuAssetInstance(GameConfig::getTextureName(key));
}
}  // namespace

RushModeParticle::RushModeParticle(double) {
    if (!fx::hardware()) {
        for (int i = 0; i < 2; ++i) {
            if (auto img = makeImage("RushModeBack")) _imgFront.push_back(img);
            if (auto img = makeImage("RushModeFront")) _imgBack.push_back(img);
        }
    }
    for (const auto& p : _pos) {
        const auto* defs = ParticleSource::getParticlesByType("RushModeParticle");
        if (!defs) continue;
        for (const auto& d : *defs) {
            auto ps = ParticlePool::getInstance().getObject(d.name);
            if (!ps) continue;
            ps->addEventListener(
                gpu::ParticleSystem::COMPLETE,
                [this, raw = ps.get()](platform::Event&) {
                    // The first emitter to finish already marks the whole effect complete, even
                    // while others still emit.
                    fx::juggler().remove(raw);
                    raw->removeFromParent();
                    _isComplete = true;
                },
                false, 0, ps.get());
            ps->setEmitterX(p.x + d.offsetX);
            ps->setEmitterY(p.y + d.offsetY);
            _particles.push_back(ps);
        }
    }
}

size_t RushModeParticle::pooled(const std::string& key) const {
    return key == "RushModeBack" ? _imgFront.size() : _imgBack.size();
}

void RushModeParticle::play() {
    // A second call during play would start further chains on the same points and add the emitters
    // again.
    if (_isPlaying) return;
    if (!_imgFront.empty()) {
        _isPlaying = true;
        for (const auto& p : _pos) {
            chainStep(&_imgFront, "RushModeBack", p, 1, nullptr);
            chainStep(&_imgBack, "RushModeFront", p, 2, nullptr);
        }
    }
    auto* layer = Global::gameBoard ? Global::gameBoard->particleLayer().get() : nullptr;
    for (auto& ps : _particles) {
        fx::juggler().add(ps);
        ps->start();
        if (layer) layer->addChild(ps);
        _isPlaying = true;
    }
}

// Runs one link of a chain. The new image rises by its own height in `leg` seconds, then comes
// back here as `previous` and flies on above the screen while the next image starts below. With a
// height of 200 at y 650, it goes from 650 to 450 in its first leg and from 450 to -200 in its
// second, then returns to its pool.
void RushModeParticle::chainStep(ImagePool* pool, const std::string& key, gpu::Point point, double leg,
                                 std::shared_ptr<gpu::Image> previous) {
    platform::TweenVars lin;
    lin.ease = platform::Ease::linear;
    lin.overwrite = false;
    // The tween callbacks hold the effect, which also keeps `pool` valid, since that pointer leads
    // to one of its members.
    auto self = std::static_pointer_cast<RushModeParticle>(shared_from_this());
    if (previous) {
        auto v = lin;
        v.onComplete = [self, pool, previous] {
            previous->removeFromParent();
            pool->push_back(previous);
        };
        fx::tween(previous, leg, {fx::Y(previous.get(), -previous->height())}, v);
    }
    // Checked after the old image has its exit tween: once cleanUp() has cleared the flag, images
    // on screen still fly out and return to the pool, but no new one follows.
    if (!_isPlaying) return;
    std::shared_ptr<gpu::Image> img;
    if (!pool->empty()) {
        img = pool->back();
        pool->pop_back();
    } else {
        img = makeImage(key);
    }
    if (!img) return;
    img->setPosition(point.x - img->width() / 2, point.y);
    if (Global::gameBoard) Global::gameBoard->effectLayer()->addChild(img);
    auto v = lin;
    v.onComplete = [self, pool, key, point, leg, img] { self->chainStep(pool, key, point, leg, img); };
    fx::tween(img, leg, {fx::Y(img.get(), point.y - img->height())}, v);
}

void RushModeParticle::cleanUp() {
    if (!fx::hardware()) _isPlaying = false;
    for (auto& ps : _particles) ps->stop();
    _isPlaying = false;
}

RushModeParticle_iOS_iPhone::RushModeParticle_iOS_iPhone(double ignored) : RushModeParticle(ignored) {
    const double s = Defines::scaleXY > 0 ? Defines::scaleXY : 1;
    const double w = HudView::SIZE_NORMAL.x / s, y = HudView::SIZE_NORMAL.y / s + 20 * Defines::Offset_Ratio;
    // The base constructor has placed its emitters by now, so these points reach the image chains
    // alone, which read them in play().
    _pos = {{0, y}, {w, y}};
}

}  // namespace qrx
