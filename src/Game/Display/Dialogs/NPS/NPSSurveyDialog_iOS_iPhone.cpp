#include "Game/Display/Dialogs/NPS/NPSSurveyDialog_iOS_iPhone.h"

#include "Game/Display/DialogUtil.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/ExternalLink.h"
#include "config/Global.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

NPSSurveyDialog_iOS_iPhone::NPSSurveyDialog_iOS_iPhone() {
    declareMember("closeBtn", closeBtn);
    norvo2::QuiUtil::setNamedInstances(*this);
    if (closeBtn)
        m_closeConn =
            closeBtn->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onClose(); });
}

void NPSSurveyDialog_iOS_iPhone::show() {
    auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
    if (auto* stage = Global::stage)
        if (auto top = stage->findChild<platform::DisplayObjectContainer>(UI::TOP_LAYER_NAME)) top->addChild(self);
    const double w = UI::SIZE_NORMAL.x;
    setX(2 * w);
    setY(0);
    setVisible(true);
    platform::TweenVars v;
    v.delay = 0.5;
    v.ease = platform::Ease::cubicOut;
    platform::Tween::to(
        platform::TweenTarget(self), 0.5,
        {{platform::TweenAccessor::member(self.get(), &platform::DisplayObject::x, &platform::DisplayObject::setX, "x"),
          (w - width()) / 2}},
        v);
    DialogUtil::getInstance().popModalDialog();
    // No web view here: the survey page opens in the device's browser (http(s) only, never a shell).
    if (!m_url.empty()) ExternalLink::open(m_url);
}

void NPSSurveyDialog_iOS_iPhone::onClose() {
    // No web view is ever put on the screen in this runtime, so there is none to release.
    bWebViewShown = false;
    setVisible(false);
    DialogUtil::getInstance().closeModalDialog();
    if (parent()) parent()->removeChild(this);
}

}  // namespace qrx
