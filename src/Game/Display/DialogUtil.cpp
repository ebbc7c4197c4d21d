/*
 * Brings dialogs on and off the screen with tweens. The show methods set up a `DialogTween` and
 * pass it to `tweenTo`; closing tweens the dialog out and removes it from its parent on
 * completion. `m_backs` links the two halves: showing stores a backdrop under the dialog's
 * pointer, and closing looks it up there to fade it. The slide methods hand `PopupManager` a
 * callback that does the actual showing or closing.
 */
#include "Game/Display/DialogUtil.h"

#include "Game/Display/ui/UI.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Utils/EmbedFont.h"
#include "config/Global.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/DisplayTween.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {
using platform::Tween;
using platform::TweenVars;

struct Slot {
    std::unique_ptr<DialogUtil> util;
    platform::Hook<platform::DisplayObjectContainer*()> homePage{
        "DialogUtil.homePage", [] { return static_cast<platform::DisplayObjectContainer*>(nullptr); }};
};
Slot& slot() {
    static Slot s;
    // Registered once, on the first call. The callback swaps in a fresh slot, which drops the
    // instance, its backdrop map and an installed home page hook, so a reference from
    // `getInstance` must not be kept across it.
    static const platform::ProcessResetHook hook([] { slot() = Slot(); });
    return s;
}

double W() { return UI::SIZE_NORMAL.x; }
double H() { return UI::SIZE_NORMAL.y; }

void removeFromParent(const std::shared_ptr<platform::DisplayObject>& o) {
    if (o && o->parent()) o->parent()->removeChild(o.get());
}

void setInput(platform::DisplayObjectContainer* c, bool on) {
    if (!c) return;
    c->setMouseEnabled(on);
    c->setMouseChildren(on);
}

/// Tweens the dialog to the set values of `t`.
void tweenTo(const std::shared_ptr<platform::DisplayObject>& d, double duration, const DialogTween& t) {
    // Only the set fields become tween targets, so an unset property keeps its value. With x = 100
    // and scale = 1 the list holds x, scaleX and scaleY.
    std::vector<platform::TweenValue> values;
    if (t.x) values.push_back({"x", *t.x});
    if (t.y) values.push_back({"y", *t.y});
    if (t.scale) {
        values.push_back({"scaleX", *t.scale});
        values.push_back({"scaleY", *t.scale});
    }
    if (t.alpha) values.push_back({"alpha", *t.alpha});
    TweenVars v;
    v.delay = t.delay;
    v.ease = t.ease;
    v.onComplete = t.onComplete;
    Tween::to(d, duration, values, v);
}
}  // namespace

DialogUtil& DialogUtil::getInstance() {
    auto& s = slot();
    if (!s.util) s.util = std::make_unique<DialogUtil>();
    return *s.util;
}

platform::Hook<platform::DisplayObjectContainer*()>& DialogUtil::homePage() { return slot().homePage; }

// Null when there is no stage, no child of that name, or the child is not a container; callers
// have to test for it.
platform::DisplayObjectContainer* DialogUtil::dialogLayer() {
    if (!Global::stage) return nullptr;
    return dynamic_cast<platform::DisplayObjectContainer*>(Global::stage->getChildByName(UI::DIALOG_LAYER_NAME).get());
}

std::shared_ptr<platform::Sprite> DialogUtil::backdropOf(const platform::DisplayObject* dialog) const {
    auto it = m_backs.find(dialog);
    return it == m_backs.end() ? nullptr : it->second;
}

void DialogUtil::showDialogWithBack(const Dialog& dialog, bool withBack, std::optional<platform::Point> start,
                                    double duration, std::optional<DialogTween> tween, double backAlpha, bool playSound,
                                    bool scaleMode, std::optional<platform::Point> scaleCentre) {
    if (!dialog) return;
    if (playSound) playDialogEntryInSound();
    auto* layer = dialogLayer();
    if (withBack) {
        auto back = std::make_shared<platform::Sprite>();
        back->setName(BACKDROP_NAME);
        auto& g = back->graphics();
        g.beginFill(0x000000, backAlpha);
        g.drawRect(0, 0, W(), H());
        g.endFill();
        // The sprite's alpha multiplies the fill's, so the fade ends at exactly `backAlpha`: with
        // 0.5 the dimming runs from 0.05 to 0.5.
        back->setAlpha(0.1);
        // Every tap on the backdrop ends there: nothing below reacts.
        for (const char* type :
             {platform::MouseEvent::MOUSE_DOWN, platform::MouseEvent::MOUSE_UP, platform::MouseEvent::CLICK})
            back->addEventListener(type, [](platform::Event& e) { e.stopPropagation(); });
        // Added before the dialog, so that the dialog added below lies on top of it.
        if (layer) layer->addChild(back);
        m_backs[dialog.get()] = back;
        Tween::to(back, BACKDROP_FADE, {{"alpha", 1.0}});
    }
    // Scale mode has its own motion and uses neither `start` nor `tween`.
    if (scaleMode) {
        scaleIn(dialog, duration, scaleCentre, {});
        return;
    }
    const double cx = (W() - dialog->width()) / 2, cy = (H() - dialog->height()) / 2;
    if (layer) layer->addChild(dialog);
    const platform::Point from = start ? *start : platform::Point{cx, -H()};
    dialog->setX(from.x);
    dialog->setY(from.y);
    // A given tween replaces the default as a whole: one without x and y leaves the dialog at its
    // start point.
    DialogTween t;
    if (tween) {
        t = *tween;
    } else {
        t.x = cx;
        t.y = cy;
        t.ease = platform::Ease::cubicOut;
    }
    tweenTo(dialog, duration, t);
}

// Position and scale share one tween and ease, so the dialog grows about a fixed centre. For a 400
// x 200 dialog centred on (500, 300) it goes from (500, 300) at scale 0 to (300, 200) at scale 1;
// halfway it is at (400, 250), 200 x 100, still centred there.
void DialogUtil::scaleIn(const Dialog& dialog, double duration, std::optional<platform::Point> centre,
                         std::function<void()> completion) {
    const platform::Point c = centre ? *centre : platform::Point{W() / 2, H() / 2};
    // The full size is read at scale 1; callers reset the scale before showing.
    const double fx = c.x - dialog->width() / 2, fy = c.y - dialog->height() / 2;
    dialog->setScaleX(0);
    dialog->setScaleY(0);
    dialog->setX(c.x);
    dialog->setY(c.y);
    DialogTween t;
    t.x = fx;
    t.y = fy;
    t.scale = 1;
    t.delay = 0.2;
    t.ease = platform::Ease::backOut;
    t.onComplete = std::move(completion);
    tweenTo(dialog, duration, t);
}

void DialogUtil::closeDialogWithBack(const Dialog& dialog, double duration, std::optional<DialogTween> tween,
                                     bool playSound, bool scaleMode) {
    if (!dialog) return;
    if (playSound) playDialogEntryOutSound();
    if (auto back = backdropOf(dialog.get())) {
        TweenVars v;
        // The captured shared pointer keeps the backdrop alive until its fade has ended.
        v.onComplete = [back] { removeFromParent(back); };
        Tween::to(back, BACKDROP_FADE, {{"alpha", 0.0}}, v);
    }
    // Held weakly, so the callback does not prolong the dialog's life; `removeFromParent` accepts
    // the null that `lock` gives once it is gone.
    std::weak_ptr<platform::DisplayObject> weak = dialog;
    auto removeDialog = [weak] { removeFromParent(weak.lock()); };
    if (scaleMode) {
        // Shrinks to its own centre, taken in stage coordinates at the start.
        platform::Point centre{dialog->x() + dialog->width() / 2, dialog->y() + dialog->height() / 2};
        if (dialog->parent()) centre = dialog->parent()->localToGlobal(centre);
        DialogTween t;
        t.x = centre.x;
        t.y = centre.y;
        t.scale = 0;
        t.ease = platform::Ease::cubicOut;
        t.onComplete = removeDialog;
        tweenTo(dialog, duration, t);
        return;
    }
    DialogTween t;
    if (tween) {
        t = *tween;
    } else {
        t.y = -H();
        t.ease = platform::Ease::cubicOut;
    }
    // A tween that brings its own `onComplete` suppresses the default removal, so that callback
    // must take the dialog off its parent itself.
    if (!t.onComplete) t.onComplete = removeDialog;
    tweenTo(dialog, duration, t);
}

void DialogUtil::showDialog(const Dialog& dialog, bool scaleMode, platform::DisplayObjectContainer* parent,
                            std::function<void()> completion) {
    if (!dialog) return;
    // Without a parent argument the game's overlay is used, if a game and its GPU layer exist;
    // failing that, the dialog is still tweened but gets no new parent.
    if (!parent && Global::game && Global::gameGpuLayer) parent = Global::gameGpuLayer->nativeOverlay().get();
    if (parent) parent->addChild(dialog);
    if (scaleMode) {
        scaleIn(dialog, 0.5, std::nullopt, std::move(completion));
        return;
    }
    dialog->setX(-dialog->width());
    dialog->setY((H() - dialog->height()) / 2);
    DialogTween t;
    t.x = (W() - dialog->width()) / 2;
    t.delay = 0.2;
    t.ease = platform::Ease::cubicOut;
    t.onComplete = std::move(completion);
    tweenTo(dialog, 0.5, t);
}

// Sets no start place: the dialog moves from wherever the caller has left it.
void DialogUtil::showDialogWithTweenParameter(const Dialog& dialog, platform::DisplayObjectContainer* parent,
                                              double duration, const DialogTween& tween) {
    if (!dialog) return;
    if (!parent && Global::game && Global::gameGpuLayer) parent = Global::gameGpuLayer->nativeOverlay().get();
    if (parent) parent->addChild(dialog);
    tweenTo(dialog, duration, tween);
}

void DialogUtil::popModalDialog() {
    if (Global::ui) setInput(homePage()(), false);
}

// Input is a plain on/off switch, not a count: one call turns it back on however many
// `popModalDialog` calls came before.
void DialogUtil::closeModalDialog() {
    if (Global::ui) setInput(homePage()(), true);
}

void DialogUtil::playDialogEntryInSound() { Sounds::play(Sounds::NAME_UI_DIALOG_IN_SOUND); }
void DialogUtil::playDialogEntryOutSound() { Sounds::play(Sounds::NAME_UI_DIALOG_OUT_SOUND); }

void DialogUtil::setEmbedFont(platform::TextField& field) { useEmbedFont(field); }

void DialogUtil::formateTextFields(const std::vector<platform::TextField*>& fields) {
    for (auto* f : fields)
        if (f) norvo2::FontLibrary::instance().setTextFormat(*f);
}

void DialogUtil::disableMouseEvent(const std::vector<platform::InteractiveObject*>& objects) {
    for (auto* o : objects)
        if (o) o->setMouseEnabled(false);
}

// Start and end share the same x, so the motion is vertical. Without `fromY` it begins one screen
// height above the top; a `fromY` of 0 is a real value, not a missing one.
void DialogUtil::slideDownAndShow(const Dialog& dialog, platform::Point to, std::optional<double> fromY) {
    slideInAndShow(dialog, platform::Point{to.x, fromY ? *fromY : -UI::SIZE_NORMAL.y}, to);
}

void DialogUtil::slideInAndShow(const Dialog& dialog, platform::Point from, platform::Point to, double seconds,
                                std::function<void()> done) {
    std::weak_ptr<platform::DisplayObject> weak = dialog;
    PopupManager::getInstance().oldDisplayDialog(dialog, [weak, from, to, seconds, done = std::move(done)] {
        // The popup manager may run this later. If the dialog is gone by then, nothing is shown
        // and `done` is not called.
        auto d = weak.lock();
        if (!d) return;
        DialogTween t;
        t.x = to.x;
        t.y = to.y;
        t.ease = platform::Ease::cubicOut;
        t.onComplete = done;
        getInstance().showDialogWithBack(d, true, from, seconds, t);
    });
}

void DialogUtil::slideUpAndClose(const Dialog& dialog, double seconds, std::optional<double> toY) {
    std::weak_ptr<platform::DisplayObject> weak = dialog;
    PopupManager::getInstance().oldCloseDialog(dialog, [weak, seconds, toY] {
        auto d = weak.lock();
        if (!d) return;
        DialogTween t;
        // By default it stops just out of sight: a dialog 200 high ends at y = -200. x is left
        // unset and so does not change.
        t.y = toY ? *toY : -d->height();
        t.ease = platform::Ease::cubicOut;
        // Being set here, this replaces the default removal in `closeDialogWithBack` and so has to
        // remove the dialog itself.
        t.onComplete = [weak] {
            auto o = weak.lock();
            if (o && o->parent()) o->parent()->removeChild(o.get());
        };
        getInstance().closeDialogWithBack(d, seconds, t);
    });
}

}  // namespace qrx
