/*
 * Plays the collection of a super gem as a chain of timed steps. init() stores the start point and
 * the callback, and play() dims the screen and queues the gem's flight, its shakes, the burst and
 * the explosion by delay. The explosion sends one fragment to each target and on to the collection
 * panel, where a medal shows before the screen clears and the callback runs. The basic variant
 * moves the fragments as one group with one medal, while the phone variant gives each fragment its
 * own medal and counts them to find the end. Pending callbacks hold the effect, so it must be
 * owned by a shared pointer.
 */
#include "Game/Classes/Effects/SuperKalithCollectionEffect.h"

#include <cstdlib>

#include "Game/Classes/CollectionPanel.h"
#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Classes/HudView.h"
#include "Game/Sounds/Sounds.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/ParticleSystem.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"
#include "platform/tween/Ease.h"

namespace qrx {

namespace gpu = platform::gpu;
using platform::Ease;
using platform::TweenVars;

namespace {
// Process-wide settings shared by all instances: the source of the shakes' random draws and the
// achievement check, which does nothing until one is installed.
struct Slots {
    std::function<double()> random;
    platform::Hook<void()> achievement{"SuperKalithCollectionEffect.achievementCheck", [] {}};
};
Slots& slots() {
    static Slots s;
    static const platform::ProcessResetHook resetHook([] { slots() = Slots(); });
    return s;
}
/// Steps one after another: each starts after the ones before it (top-level
/// tweens with delays, so each step's start values are read when it starts).
struct Sequence {
    double at = 0;
    // Gives the step the current end of the sequence as its delay, then moves that end on: after
    // next(1, ...) on a fresh sequence the step has delay 0 and the following one has delay 1.
    TweenVars next(double seconds, TweenVars v) {
        v.delay = at;
        at += seconds;
        return v;
    }
    // Returns the time after the pause, so skip(0) reads the current end without moving it.
    double skip(double seconds) {
        at += seconds;
        return at;
    }
};
gpu::Sprite* layer() { return Global::gameBoard ? Global::gameBoard->effectLayer().get() : nullptr; }
CollectionPanel* panel() { return Global::gameBoard ? Global::gameBoard->getCollectionPanel() : nullptr; }
TweenVars vars(double delay, double (*ease)(double)) {
    TweenVars v;
    v.delay = delay;
    v.ease = ease;
    v.overwrite = false;
    return v;
}
// Makes the image turn and scale about its middle, with x and y as that middle. Without art it
// returns null and adds nothing to the layer, so callers have to supply their own image.
std::shared_ptr<gpu::Image> centred(const std::string& name, double x, double y) {
    auto img = EmbeddedArt::getGpuAssetInstance(name);
    if (!img) return nullptr;
    img->alignPivotCenter();
    img->setPosition(x, y);
    if (auto* l = layer()) l->addChild(img);
    return img;
}
}  // namespace

// The length of this list sets the number of fragments and also the number of medals the phone
// variant waits for, so the two stay in step when a point is added.
const std::vector<gpu::Point>& SuperKalithCollectionEffect::targets() {
    static const std::vector<gpu::Point> t = {{270, 90}, {127, 435}, {470, 300}, {430, 180}, {70, 303}};
    return t;
}

void SuperKalithCollectionEffect::setRandom(std::function<double()> r) { slots().random = std::move(r); }
void SuperKalithCollectionEffect_iOS_iPhone::setAchievementCheck(const platform::WiringKey& key,
                                                                 std::function<void()> c) {
    slots().achievement.install(key, std::move(c));
}

double SuperKalithCollectionEffect::random() {
    if (auto& r = slots().random) return r();
    // The 1 is added in floating point: RAND_MAX may be the largest int, where an integer sum
    // would overflow. The larger divisor keeps the result below 1.
    return static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1);
}

void SuperKalithCollectionEffect::init(double x, double y, std::function<void()> callback) {
    m_originalX = x;
    m_originalY = y;
    m_callBack = std::move(callback);
}

// Starts the particles and hands back their systems, so that a caller can move the emitters along
// with a flying image.
std::vector<std::shared_ptr<gpu::ParticleSystem>> SuperKalithCollectionEffect::particlesAt(const std::string& type,
                                                                                           double x, double y) {
    std::vector<std::shared_ptr<gpu::ParticleSystem>> out;
    for (auto& sp : fx::playParticles(type, x, y, layer())) out.push_back(sp.system);
    return out;
}

void SuperKalithCollectionEffect::dim() {
    // Without a stage the normal HUD size serves, so the mask still has an area to cover.
    const double w = Global::stage ? Global::stage->stageWidth() : HudView::SIZE_NORMAL.x;
    const double h = Global::stage ? Global::stage->stageHeight() : HudView::SIZE_NORMAL.y;
    m_mask = std::make_shared<gpu::Quad>(w, h, 0x000000);
    m_mask->setAlpha(0.4);
    if (auto* l = layer()) l->addChild(m_mask);
}

void SuperKalithCollectionEffect::undim() {
    // Makes a second call, or one without dim() before it, do nothing.
    if (!m_mask) return;
    m_mask->removeFromParent(true);
    m_mask.reset();
}

void SuperKalithCollectionEffect::burst() {
    ++m_bursts;
    Sounds::play(Sounds::QRX_SFX_Super_Kalith_Collect);
    particlesAt("super_kalith_boom", m_explodeX, m_explodeY);
    particlesAt("super_kalith_boom_stay", m_explodeX, m_explodeY);
}

// Queues the whole first half at once. The delays add up: the flight takes 0 to 1 s, ten shakes of
// 0.04 s last until 1.4 s, the burst comes at 1.4 s and the explosion at 1.5 s.
void SuperKalithCollectionEffect::play() {
    auto self = shared_from_this();
    dim();
    for (auto& ps : particlesAt("super_kalith_start_fly", m_originalX, m_originalY))
        platform::Tween::to(platform::TweenTarget(ps), 1.2, {fx::EmitterX(ps.get(), 270), fx::EmitterY(ps.get(), 350)},
                            vars(0, Ease::linear));
    m_bigGem = centred("SuperKalith_gem_240", m_originalX, m_originalY);
    // Without art an image outside the layer takes its place: nothing shows, but the tweens keep a
    // target and the timing stays the same.
    if (!m_bigGem) m_bigGem = std::make_shared<gpu::Image>(gpu::Texture::fromColor(1, 1, 0));
    // Both factors are read before either is applied. An image 240 wide starts at 240 / 320 = 0.75
    // and grows to full size during the flight.
    const double sx = m_bigGem->width() / 320, sy = m_bigGem->height() / 320;
    m_bigGem->setScaleX(sx);
    m_bigGem->setScaleY(sy);
    auto* g = m_bigGem.get();
    Sequence tl;
    fx::tween(m_bigGem, 1, {fx::X(g, 270), fx::Y(g, 300), fx::ScaleX(g, 1), fx::ScaleY(g, 1)},
              tl.next(1, vars(0, nullptr)));
    for (int i = 0; i < SHAKES; ++i) {
        // The sideways offset lies in [-20, 20) and the vertical one in [-10, 0), so the gem jumps
        // up from its resting height and not below it. Two draws of 0.5 give 0 and -5. The
        // sideways draw comes first, which matters to a scripted source.
        const double dx = random() * 40 - 20, dy = random() * 10 - 10;
        fx::tween(m_bigGem, SHAKE_STEP, {fx::X(g, 270 + dx), fx::Y(g, 300 + dy)},
                  tl.next(SHAKE_STEP, vars(0, nullptr)));
    }
    // The empty 0.1 s step: the burst at its start, the explosion at its end.
    platform::Tween::delayedCall(tl.skip(0), [self] { self->burst(); });
    // The pause is added before the time is read, which puts the explosion 0.1 s after the burst.
    platform::Tween::delayedCall(tl.skip(0.1), [self] { self->explodeBase(); });
}

// Throws the fragments and queues their way home. They fly out for 0.6 s, hang until 1 s and reach
// the panel at 1.6 s, counted from this call; the medal and the end of the scene follow from
// there.
void SuperKalithCollectionEffect::explodeBase() {
    auto self = shared_from_this();
    if (m_bigGem) m_bigGem->removeFromParent();
    struct Piece {
        std::shared_ptr<gpu::Image> frag;
        std::vector<std::shared_ptr<gpu::ParticleSystem>> trails;
    };
    // Shared with the landing callback, which needs the same fragments long after this method has
    // returned.
    auto pieces = std::make_shared<std::vector<Piece>>();
    for (const auto& t : targets()) {
        Piece p{centred("SuperKalith_gem_40", m_explodeX, m_explodeY),
                particlesAt("super_kalith_fly", m_explodeX, m_explodeY)};
        if (!p.frag) p.frag = std::make_shared<gpu::Image>(gpu::Texture::fromColor(1, 1, 0));
        ++m_fragments;
        if (p.frag)
            fx::tween(p.frag, 0.6, {fx::X(p.frag.get(), t.x), fx::Y(p.frag.get(), t.y)}, vars(0, Ease::cubicOut));
        for (auto& ps : p.trails)
            platform::Tween::to(platform::TweenTarget(ps), 0.6,
                                {fx::EmitterX(ps.get(), t.x), fx::EmitterY(ps.get(), t.y)}, vars(0, Ease::cubicOut));
        pieces->push_back(p);
    }
    // Serves as a holder for the two notices of the flight; the loop below copies them onto the
    // first fragment's tween.
    TweenVars fly = vars(1, Ease::cubicIn);
    fly.onStart = [] {
        if (auto* pn = panel()) pn->show();
    };
    fly.onComplete = [self, pieces] {
        for (auto& p : *pieces)
            if (p.frag) p.frag->removeFromParent();
        // Asked for at landing, when the panel has been told to show. Without a panel the medal
        // goes to the origin.
        const auto L = panel() ? panel()->getLandPosition("") : gpu::Point{};
        auto medal = EmbeddedArt::getGpuAssetInstance("SuperKalith_gem_80");
        if (!medal) medal = std::make_shared<gpu::Image>(gpu::Texture::fromColor(1, 1, 0));
        medal->alignPivotCenter();
        // The pivot is the medal's middle, so half its size is added to the landing corner: a
        // medal 80 wide landing at x 100 is centred at 140. This is done before the scale drops to
        // 0.2, while the size is still the full one.
        medal->setPosition(L.x + medal->width() / 2, L.y + medal->height() / 2);
        medal->setAlpha(0);
        medal->setScale(0.2);
        if (auto* l = layer()) l->addChild(medal);
        self->particlesAt("super_kalith_stay_in_hand", medal->x(), medal->y());
        auto* m = medal.get();
        Sequence tl;
        fx::tween(medal, 0.1, {fx::ScaleX(m, 1), fx::ScaleY(m, 1), fx::Alpha(m, 1)}, tl.next(0.1, vars(0, nullptr)));
        // Runs 0.1 + 0.75 = 0.85 s after the landing. The medal's exit tween waits a further 0.5 s
        // and takes 0.4 s, but the panel, the mask and the callback do not wait for it: the
        // callback runs while the medal is still on screen.
        platform::Tween::delayedCall(tl.skip(0.75), [self, medal] {
            TweenVars out = vars(0.5, Ease::backIn);
            out.onComplete = [medal] { medal->removeFromParent(); };
            fx::tween(medal, 0.4, {fx::X(medal.get(), HudView::SIZE_NORMAL.x)}, out);
            if (auto* pn = panel()) pn->hide();
            self->undim();
            if (self->m_callBack) self->m_callBack();
        });
    };
    // One tween carries the group's flight and its start and end notices.
    auto done = std::make_shared<bool>(false);
    for (size_t i = 0; i < pieces->size(); ++i) {
        auto& p = (*pieces)[i];
        TweenVars v = vars(1, Ease::cubicIn);
        // The other fragments fly with the same delay and duration but without notices; if all
        // carried them, the panel would be shown and the callback run once per fragment.
        if (i == 0) {
            v.onStart = fly.onStart;
            v.onComplete = [done, cb = fly.onComplete] {
                // Keeps the ending to a single run even if the tween reports completion again.
                if (*done) return;
                *done = true;
                cb();
            };
        }
        if (p.frag)
            fx::tween(p.frag, 0.6, {fx::X(p.frag.get(), m_finalyX), fx::Y(p.frag.get(), m_finalyY)}, v);
        else
            platform::Tween::to(platform::TweenTarget(), 0.6, {}, v);
        // The trails follow with the same delay, time and ease as their fragment, so that they
        // stay on it.
        for (auto& ps : p.trails)
            platform::Tween::to(platform::TweenTarget(ps), 0.6,
                                {fx::EmitterX(ps.get(), m_finalyX), fx::EmitterY(ps.get(), m_finalyY)},
                                vars(1, Ease::cubicIn));
    }
}

// Moves the fragments' goal to the phone's layout: a ratio of 2 gives (300, 40). explode() flies
// them there, and the medal uses the same point when there is no panel.
SuperKalithCollectionEffect_iOS_iPhone::SuperKalithCollectionEffect_iOS_iPhone() {
    const gpu::Point land{150 * Defines::Offset_Ratio, 20 * Defines::Offset_Ratio};
    m_finalyX = land.x;
    m_finalyY = land.y;
}

// Has the same timing as the base version, but the gem moves linearly and keeps its starting
// scale, as the flight tweens its position alone.
void SuperKalithCollectionEffect_iOS_iPhone::play() {
    auto self = std::static_pointer_cast<SuperKalithCollectionEffect_iOS_iPhone>(shared_from_this());
    dim();
    m_bigGem = centred("SuperKalith_gem_240", m_originalX, m_originalY);
    if (!m_bigGem) m_bigGem = std::make_shared<gpu::Image>(gpu::Texture::fromColor(1, 1, 0));
    m_bigGem->setScaleX(m_bigGem->width() / 320);
    m_bigGem->setScaleY(m_bigGem->height() / 320);
    auto* g = m_bigGem.get();
    Sequence tl;
    fx::tween(m_bigGem, 1, {fx::X(g, 270), fx::Y(g, 300)}, tl.next(1, vars(0, Ease::linear)));
    for (int i = 0; i < SHAKES; ++i) {
        const double dx = random() * 40 - 20, dy = random() * 10 - 10;
        fx::tween(m_bigGem, SHAKE_STEP, {fx::X(g, 270 + dx), fx::Y(g, 300 + dy)},
                  tl.next(SHAKE_STEP, vars(0, Ease::linear)));
    }
    platform::Tween::delayedCall(tl.skip(0), [self] { self->burst(); });
    platform::Tween::delayedCall(tl.skip(0.1), [self] { self->explode(); });
}

// Gives each fragment a sequence of its own: out for 0.6 s, home for another 0.6 s, then a medal
// for 0.75 s. All run side by side, so the medals are hidden about 1.95 s after this call.
void SuperKalithCollectionEffect_iOS_iPhone::explode() {
    auto self = std::static_pointer_cast<SuperKalithCollectionEffect_iOS_iPhone>(shared_from_this());
    if (m_bigGem) m_bigGem->removeFromParent();
    for (const auto& t : targets()) {
        auto frag = centred("SuperKalith_gem_40", m_explodeX, m_explodeY);
        if (!frag) frag = std::make_shared<gpu::Image>(gpu::Texture::fromColor(1, 1, 0));
        ++m_fragments;
        Sequence tl;
        fx::tween(frag, 0.6, {fx::X(frag.get(), t.x), fx::Y(frag.get(), t.y)}, tl.next(0.6, vars(0, Ease::linear)));
        TweenVars land = vars(0, Ease::linear);
        // Runs once per fragment, so the medals lie on top of each other at the same landing
        // point. Each one reports to hideMedal() separately.
        land.onComplete = [self, frag] {
            frag->removeFromParent();
            const auto L = panel() ? panel()->getLandPosition("") : gpu::Point{self->m_finalyX, self->m_finalyY};
            auto medal = EmbeddedArt::getGpuAssetInstance("SuperKalith_gem_80");
            if (!medal) medal = std::make_shared<gpu::Image>(gpu::Texture::fromColor(1, 1, 0));
            medal->alignPivotCenter();
            // The landing point is the medal's corner and its pivot the middle, hence the added
            // half size.
            medal->setPosition(L.x + medal->width() / 2, L.y + medal->height() / 2);
            if (auto* l = layer()) l->addChild(medal);
            // Shown for 0.5 s, then a 0.25 s step ends in the hide step.
            platform::Tween::delayedCall(0.75, [self, medal] { self->hideMedal(medal); });
        };
        fx::tween(frag, 0.6, {fx::X(frag.get(), m_finalyX), fx::Y(frag.get(), m_finalyY)}, tl.next(0.6, land));
    }
}

void SuperKalithCollectionEffect_iOS_iPhone::hideMedal(const std::shared_ptr<gpu::Image>& medal) {
    medal->removeFromParent();
    // With five targets, the first four medals stop here and the fifth goes on to the ending.
    if (++m_smallKalithHideTimes < static_cast<int>(targets().size())) return;
    // The last fragment of the one explosion: the collection ends here, once.
    m_smallKalithHideTimes = 0;
    // The panel is told to hide before it receives the event that adds the experience gem; without
    // a panel, both are skipped and the ending still runs.
    if (auto* pn = panel()) {
        pn->hide();
        platform::Event e(CollectionPanel::ADD_KALITH_XP_GEM);
        pn->dispatchEvent(e);
    }
    undim();
    if (m_callBack) m_callBack();
    // Comes last, after the callback has run. The hook starts with an empty function, so it can be
    // called when no check is installed.
    slots().achievement();
}

}  // namespace qrx
