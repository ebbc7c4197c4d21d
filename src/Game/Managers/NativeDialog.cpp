/*
 * Draws the simulated phone's alerts as sprites on the stage and sends button presses back to the
 * simulated device side. installScreen hooks the drawing in: a call with open alerts redraws the
 * newest, and a call with none removes the view. The device side owns the list of alerts, and this
 * code holds just the drawn view. The drawing follows a fixed order: cover drops the old view and
 * makes a new panel, the caller adds texts and buttons, and show puts it on the stage.
 */
#include "Game/Managers/NativeDialog.h"

#include <algorithm>
#include <memory>

#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "vek/SimulatedDeviceSide.h"

namespace qrx {

namespace {
std::shared_ptr<platform::Sprite>& view() { return NativeDialog::alertView(); }

std::shared_ptr<platform::Sprite> button(const std::string& text, double x, double y, double w, int32_t id, bool ok) {
    return NativeDialog::button(
        {ok ? "okButton" : "cancelButton", text, x, y, w, 40, 10, ok ? 0x3C8D2Fu : 0x7A2E2Eu, 0xFFFFFFu, 8, 18, 2},
        [id, ok] {
            if (auto side = vek::SimulatedDeviceSide::dialogSide()) side->press(id, ok ? 0 : 1);
        });
}

void draw(const vek::SimulatedDeviceSide::OpenDialog& d) {
    platform::Stage* stage = Global::stage;
    const double W = stage ? stage->stageWidth() : 0, H = stage ? stage->stageHeight() : 0;
    // The plate takes 80 % of the stage width and is centred: on a 1000 by 600 stage w = 800, x =
    // 100 and y = 200.
    const double w = W * 0.8, h = 200, x = (W - w) / 2, y = (H - h) / 2;
    auto v = NativeDialog::cover(view(), {"nativeDialog", 0.5, 0xF2EBDD, x, y, w, h, 16});
    // Without a stage the sizes above are 0 and cover returns null, so nothing is drawn.
    if (!v) return;
    v->addChild(NativeDialog::label(d.title, x + 10, y + 14, w - 20, 24, 0x2A1C10, "center", 2));
    v->addChild(NativeDialog::label(d.message, x + 10, y + 60, w - 20, 18, 0x2A1C10, "center", 2));
    const bool two = d.labels.size() > 1;
    // Both layouts leave 20 at each edge of the plate. With w = 800, two buttons are 370 wide, at
    // x + 20 and x + 410, the second ending at x + 780; a single one is 760 wide and ends there
    // too.
    const double bw = two ? (w - 60) / 2 : w - 40;
    v->addChild(button(d.labels.empty() ? std::string() : d.labels[0], x + 20, y + h - 56, bw, d.id, true));
    if (two) v->addChild(button(d.labels[1], x + 40 + bw, y + h - 56, bw, d.id, false));
    NativeDialog::show(view(), v);
}
}  // namespace

void NativeDialog::installScreen(const platform::WiringKey& key) {
    vek::SimulatedDeviceSide::dialogScreen().install(key, [](vek::SimulatedDeviceSide& side) {
        if (side.openDialogs().empty())
            NativeDialog::drop(view());
        else
            draw(side.openDialogs().back());
    });
}

// The result is rebuilt on each call in one static object, so a reference from an earlier call
// shows the newer state; copy it to compare before and after.
const std::optional<NativeDialog::Shown>& NativeDialog::current() {
    static std::optional<Shown> shown;
    shown.reset();
    auto side = vek::SimulatedDeviceSide::dialogSide();
    if (side && !side->openDialogs().empty()) {
        const auto& d = side->openDialogs().back();
        shown = Shown{d.title, d.message, d.labels.empty() ? "" : d.labels[0], d.labels.size() > 1 ? d.labels[1] : ""};
    }
    return shown;
}

// Uses the same indexes as the drawn buttons, and does nothing when no alert is open.
void NativeDialog::answer(bool ok) {
    auto side = vek::SimulatedDeviceSide::dialogSide();
    if (side && !side->openDialogs().empty()) side->press(side->openDialogs().back().id, ok ? 0 : 1);
}

std::string NativeDialog::fontName() {
    // The toolkit maps "_sans" to a face that covers the locale (CJK included).
    return "_sans";
}

std::shared_ptr<platform::TextField> NativeDialog::label(const std::string& text, double x, double y, double w,
                                                         double size, uint32_t color, const char* align, int lines) {
    auto t = std::make_shared<platform::TextField>();
    platform::TextFormat f;
    f.font = fontName();
    f.size = size;
    f.color = color;
    f.align = align;
    t->setDefaultTextFormat(f);
    if (lines > 1) {
        t->setWordWrap(true);
        t->setMultiline(true);
    }
    t->setText(text);
    t->setX(x);
    t->setY(y);
    t->setWidth(w);
    // Wrapped text gets 1.5 times its size for each line, so size 18 with 2 lines is 54 high; a
    // single line of size 18 gets 28.8.
    t->setHeight(lines > 1 ? size * 1.5 * lines : size * 1.6);
    // With the mouse off, a click on a button's text goes to the button rather than stopping at
    // the label.
    t->setMouseEnabled(false);
    return t;
}

std::shared_ptr<platform::Sprite> NativeDialog::button(const ButtonLook& look, std::function<void()> onClick) {
    auto b = std::make_shared<platform::Sprite>();
    b->setName(look.name);
    b->graphics().beginFill(look.fill);
    b->graphics().drawRoundRect(0, 0, look.w, look.h, look.radius);
    b->graphics().endFill();
    b->setX(look.x);
    b->setY(look.y);
    // The label is as wide as the plate, so the "center" alignment centres the text on the button.
    b->addChild(label(look.text, 0, look.textY, look.w, look.textSize, look.ink, "center", look.lines));
    b->addEventListener(platform::MouseEvent::CLICK, [onClick = std::move(onClick)](platform::Event&) { onClick(); });
    return b;
}

// Takes the holder by reference and leaves it null; a null view or one already off the stage is
// accepted.
void NativeDialog::drop(std::shared_ptr<platform::Sprite>& view) {
    if (view && view->parent()) view->parent()->removeChild(view.get());
    view = nullptr;
}

namespace {
// Hands its argument straight back; its purpose is the one static hook shared by both views, made
// when either is first asked for. At a reset the hook drops the two views.
std::shared_ptr<platform::Sprite>& resetSlot(std::shared_ptr<platform::Sprite>& v) {
    static const platform::ProcessResetHook hook([] {
        NativeDialog::drop(NativeDialog::alertView());
        NativeDialog::drop(NativeDialog::sheetView());
    });
    return v;
}
}  // namespace

std::shared_ptr<platform::Sprite>& NativeDialog::alertView() {
    static std::shared_ptr<platform::Sprite> v;
    return resetSlot(v);
}

std::shared_ptr<platform::Sprite>& NativeDialog::sheetView() {
    static std::shared_ptr<platform::Sprite> v;
    return resetSlot(v);
}

// The old view is dropped even when there is no stage to draw on. The new sprite stays at the
// origin and the plate is drawn at look.x and look.y, so children must be placed in stage
// coordinates, as draw does.
std::shared_ptr<platform::Sprite> NativeDialog::cover(std::shared_ptr<platform::Sprite>& view, const Cover& look) {
    drop(view);
    platform::Stage* stage = Global::stage;
    if (!stage) return nullptr;
    auto v = std::make_shared<platform::Sprite>();
    v->setName(look.name);
    v->graphics().beginFill(0x000000, look.dim);
    v->graphics().drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
    v->graphics().endFill();
    v->graphics().beginFill(look.face);
    v->graphics().drawRoundRect(look.x, look.y, look.w, look.h, look.radius);
    v->graphics().endFill();
    return v;
}

void NativeDialog::show(std::shared_ptr<platform::Sprite>& view, std::shared_ptr<platform::Sprite> drawn) {
    // The child is added before the move, since drawn is empty afterwards. Without a stage the
    // view is still kept, just not displayed.
    if (Global::stage) Global::stage->addChild(drawn);
    view = std::move(drawn);
}

}  // namespace qrx
