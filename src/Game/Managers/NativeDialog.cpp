#include "Game/Managers/NativeDialog.h"

#include <algorithm>
#include <memory>

#include "Engine/Test/TestLogClient.h"
#include "Game/Display/DialogArtSetup.h"
#include "Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
struct State {
    std::optional<NativeDialog::Shown> shown;
    NativeDialog::Answer onOk, onCancel;
    std::shared_ptr<platform::Sprite> view;
};
State& st() {
    static State s;
    static const platform::ProcessResetHook hook([] {
        if (st().view && st().view->parent()) st().view->parent()->removeChild(st().view.get());
        st() = State();
    });
    return s;
}

void removeView() {
    auto& s = st();
    if (s.view && s.view->parent()) s.view->parent()->removeChild(s.view.get());
    s.view = nullptr;
}

std::shared_ptr<platform::TextField> label(const std::string& text, double x, double y, double w, double size,
                                           uint32_t color) {
    auto t = std::make_shared<platform::TextField>();
    platform::TextFormat f;
    // A text of plain letters keeps the Latin face: the CJK face "_sans"
    // maps to for the CJK locales has no Latin glyphs.
    const bool latin = std::all_of(text.begin(), text.end(), [](char ch) { return (ch & 0x80) == 0; });
    f.font = latin && DialogArtSetup::needsCjkFace(Global::preferredLocale) ? "HC" : NativeDialog::fontName();
    f.size = size;
    f.color = color;
    f.align = "center";
    t->setDefaultTextFormat(f);
    t->setWordWrap(true);
    t->setMultiline(true);
    t->setText(text);
    t->setX(x);
    t->setY(y);
    t->setWidth(w);
    t->setHeight(size * 3);
    t->setMouseEnabled(false);
    return t;
}

std::shared_ptr<platform::Sprite> button(const std::string& text, double x, double y, double w, bool ok) {
    auto b = std::make_shared<platform::Sprite>();
    b->setName(ok ? "okButton" : "cancelButton");
    b->graphics().beginFill(ok ? 0x3C8D2F : 0x7A2E2E);
    b->graphics().drawRoundRect(0, 0, w, 40, 10);
    b->graphics().endFill();
    b->setX(x);
    b->setY(y);
    auto t = label(text, 0, 8, w, 18, 0xFFFFFF);
    b->addChild(t);
    b->addEventListener(platform::MouseEvent::CLICK, [ok](platform::Event&) { NativeDialog::answer(ok); });
    return b;
}

void show(const NativeDialog::Shown& d, NativeDialog::Answer onOk, NativeDialog::Answer onCancel) {
    auto& s = st();
    removeView();
    s.shown = d;
    s.onOk = std::move(onOk);
    s.onCancel = std::move(onCancel);
    platform::Stage* stage = Global::stage;
    if (!stage) return;
    const double W = stage->stageWidth(), H = stage->stageHeight();
    const double w = W * 0.8, h = 200, x = (W - w) / 2, y = (H - h) / 2;
    auto v = std::make_shared<platform::Sprite>();
    v->setName("nativeDialog");
    v->graphics().beginFill(0x000000, 0.5);
    v->graphics().drawRect(0, 0, W, H);
    v->graphics().endFill();
    v->graphics().beginFill(0xF2EBDD);
    v->graphics().drawRoundRect(x, y, w, h, 16);
    v->graphics().endFill();
    v->addChild(label(d.title, x + 10, y + 14, w - 20, 24, 0x2A1C10));
    v->addChild(label(d.message, x + 10, y + 60, w - 20, 18, 0x2A1C10));
    const bool two = !d.cancelLabel.empty();
    const double bw = two ? (w - 60) / 2 : w - 40;
    v->addChild(button(d.okLabel, x + 20, y + h - 56, bw, true));
    if (two) v->addChild(button(d.cancelLabel, x + 40 + bw, y + h - 56, bw, false));
    stage->addChild(v);
    s.view = v;
}
}  // namespace

void NativeDialog::showTwoButton(const std::string& title, const std::string& message, const std::string& okLabel,
                                 const std::string& cancelLabel, Answer onOk, Answer onCancel) {
    engine::TestLogClient::LOG_TO_SERVER("NativeDialogManager.showTwoButtonDialog title=" + title + " msg=" + message +
                                         " ok=" + okLabel + " cancel=" + cancelLabel);
    show(Shown{title, message, okLabel, cancelLabel}, std::move(onOk), std::move(onCancel));
}

void NativeDialog::showOneButton(const std::string& title, const std::string& message, const std::string& okLabel,
                                 Answer onOk) {
    show(Shown{title, message, okLabel, ""}, std::move(onOk), nullptr);
}

const std::optional<NativeDialog::Shown>& NativeDialog::current() { return st().shown; }

void NativeDialog::answer(bool ok) {
    auto& s = st();
    if (!s.shown) return;
    Answer fn = ok ? std::move(s.onOk) : std::move(s.onCancel);
    s.shown.reset();
    s.onOk = nullptr;
    s.onCancel = nullptr;
    removeView();
    if (fn) fn();
}

void NativeDialog::dismiss() {
    auto& s = st();
    s.shown.reset();
    s.onOk = nullptr;
    s.onCancel = nullptr;
    removeView();
}

std::string NativeDialog::fontName() {
    // The toolkit maps "_sans" to a face that covers the locale (CJK included).
    return "_sans";
}

}  // namespace qrx
