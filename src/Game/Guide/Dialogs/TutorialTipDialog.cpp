/*
 * Carries one tip from its data to its removal: setData() stores text, place and life, show() puts
 * the tip on the overlay and fades it in, and close() fades it out and detaches it. show() reads
 * what setData() stored, so the data has to come first. Two flags, m_shown and m_closed, are set
 * once and not cleared here; they let timers and outside callers overlap without showing or
 * closing the tip twice.
 */
#include "Game/Guide/Dialogs/TutorialTipDialog.h"

#include <algorithm>

#include "Game/Display/ui/UI.h"
#include "Game/Guide/Dialogs/DialogArgs.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/DisplayTween.h"
#include "platform/display/TextField.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/tween/Tween.h"

namespace qrx {

TutorialTipDialog::TutorialTipDialog() { declareMember("tipText", tipText); }

TutorialTipDialog::~TutorialTipDialog() = default;

std::shared_ptr<TutorialTipDialog> TutorialTipDialog::make() {
    if (auto tip = platform::ArtLibrary::getInstance().createAs<TutorialTipDialog>("TutorialTipDialog")) return tip;
    return QBaseDialog::create<TutorialTipDialog>();
}

void TutorialTipDialog::initDisplay() {
    // A tip is only read: taps go through it to the board.
    setMouseEnabled(false);
    setMouseChildren(false);
    setAlpha(0);
}

void TutorialTipDialog::setData(const Data& data) {
    if (tipText) tipText->setText(data.text);
    m_x = data.x;
    m_y = data.y;
    const bool withBacking = data.withBacking;
    m_life = data.life;
    if (backing) {
        backing->setVisible(withBacking);
        backing->setAlpha(withBacking ? BACKING_ALPHA : 0);
    }
    doLayout();
}

void TutorialTipDialog::delayShow(double seconds) {
    // The timer holds a weak pointer, so it does not keep a released tip alive; the call then does
    // nothing.
    std::weak_ptr<platform::EventDispatcher> weak = shared_from_this();
    m_delayed = platform::Tween::delayedCall(seconds, [weak] {
        if (auto self = std::static_pointer_cast<TutorialTipDialog>(weak.lock())) self->show();
    });
}

void TutorialTipDialog::show() {
    if (m_closed || m_shown) return;
    m_shown = true;
    m_delayed.reset();
    setScaleX(Defines::scaleXY);
    setScaleY(Defines::scaleXY);
    // x() must hold the script's value before the clamp below reads it. On a screen 320 wide, a
    // tip at 250 that is 100 wide would end at 350, so it moves to 220; one 400 wide gives -80 and
    // is held at 0.
    setX(m_x);
    setY(m_y);
    // The script places tips for the narrow screen: a wider text stays inside the screen.
    if (const double screenW = UI::SIZE_NORMAL.x; screenW > 0 && x() + width() > screenW)
        setX(std::max(0.0, screenW - width()));
    auto self = std::static_pointer_cast<TutorialTipDialog>(shared_from_this());
    if (Global::gameGpuLayer) {
        if (auto overlay = Global::gameGpuLayer->nativeOverlay()) overlay->addChild(self);
    }
    platform::Tween::to(self, FADE, {{"alpha", 1.0}});
    if (m_life != NO_LIFE) {
        std::weak_ptr<platform::EventDispatcher> weak = self;
        m_lifeCall = platform::Tween::delayedCall(m_life, [weak] {
            if (auto tip = std::static_pointer_cast<TutorialTipDialog>(weak.lock())) tip->close();
        });
    }
}

void TutorialTipDialog::close() {
    if (m_closed) return;
    m_closed = true;
    for (auto* call : {&m_delayed, &m_lifeCall}) {
        if (*call) (*call)->kill();
        call->reset();
    }
    auto self = std::static_pointer_cast<TutorialTipDialog>(shared_from_this());
    // An unshown tip has nothing to fade; m_closed alone makes a later show() return.
    if (!m_shown) return;
    platform::TweenVars v;
    std::weak_ptr<platform::DisplayObject> weak = self;
    v.onComplete = [weak] { dialogargs::detach(weak.lock()); };
    platform::Tween::to(self, FADE, {{"alpha", 0.0}}, v);
}

}  // namespace qrx
