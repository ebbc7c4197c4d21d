/*
 * Builds and drives the achievement popup: a scrolling list, a progress bar, a points box and two
 * buttons that share one place. create() constructs the panel and then runs build(), which makes
 * the children that the data and button methods dereference. initData() has to come before
 * updateValue(), because the bar refuses a current value above its maximum. Calls about a row go
 * down to the list view, which answers through a callback with a string, while button presses go
 * out through the delegate. show() and close() move the panel between an off-screen x and 0 and
 * raise and lower the modal dialog state.
 */
#include "Game/Achievement/View/AchievementView.h"

#include <algorithm>
#include <stdexcept>

#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/HudView.h"
#include "Game/Managers/DialogSource.h"
#include "Game/Managers/TrackConstants.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Sounds/Sounds.h"
#include "Game/Utils/EmbedFont.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "mobile/ui/controller/ScrollController.h"
#include "mobile/ui/events/ScrollEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {
// Falls back to 1 when the ratio is not positive, so that sizes multiplied by it never collapse to
// zero.
double ratio() { return Defines::Offset_Ratio > 0 ? Defines::Offset_Ratio : 1; }
std::string loc(const std::string& key) { return QLocalization::QLoc::t("Achievements", key); }

// Never returns null: a name without art gives an empty sprite, so callers can read its size and
// add it without a check. Mouse input is turned off so that the picture does not take presses
// meant for what holds it.
std::shared_ptr<platform::DisplayObject> art(const std::string& name) {
    auto a = EmbeddedArt::getAssetInstance(name);
    if (!a) a = std::make_shared<platform::Sprite>();
    if (auto* io = a->asInteractive()) io->setMouseEnabled(false);
    return a;
}

// size is given before scaling and width after it: with a ratio of 2, size 16 makes a 32 high font
// in a box 48 high, while width is used as passed.
std::shared_ptr<platform::TextField> label(const std::string& text, double size, double width, const char* align) {
    auto t = std::make_shared<platform::TextField>();
    platform::TextFormat f;
    f.size = size * ratio();
    f.color = 0xFFFFFF;
    f.bold = true;
    f.align = align;
    t->setDefaultTextFormat(f);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    t->setWidth(width);
    t->setHeight(size * 1.5 * ratio());
    useEmbedFont(*t);
    t->setText(text);
    return t;
}

void count(const char* kingdom) { TrackManager::getInstance().count(TrackConstants::ACHIEVEMENT_LIST, kingdom); }
}  // namespace

// ---- list ---------------------------------------------------------------------------------

AchievementListView::AchievementListView(mobile::ui::ItemRendererClass rendererClass,
                                         std::shared_ptr<platform::DisplayObject> background, double spacing)
    : ListView(std::move(rendererClass), std::move(background), spacing) {
    setCacheAsBitmap(true);
}

// Gives null for a position outside the list and also for a renderer of another type, so callers
// have one test to make.
std::shared_ptr<AchievementItemRenderer> AchievementListView::row(int position) const {
    auto rs = renderers();
    if (position < 0 || static_cast<size_t>(position) >= rs.size()) return nullptr;
    return std::dynamic_pointer_cast<AchievementItemRenderer>(rs[static_cast<size_t>(position)]);
}

// A missing row still calls back, at once and with "", so a caller that waits for the answer
// before its next step is not left hanging.
void AchievementListView::scrollToItem(int position, AwardCallback callback) {
    auto r = row(position);
    if (!r) {
        if (callback) callback("");
        return;
    }
    // Held weakly because the row may be gone when the scroll calls back, for example after new
    // data replaced the rows. The callback then still runs, with "".
    std::weak_ptr<AchievementItemRenderer> weak = r;
    // A row near the end comes no higher than the list's end allows: at its
    // top it would leave the view under it empty, the rows above out of sight.
    const double end = std::max(0.0, contentHeight() - height());
    // With 900 of content in a view 400 high, end is 500: a row at 300 scrolls to 300, one at 650
    // stops at 500. Content shorter than the view gives an end of 0, so the list stays at its top.
    mScrollController->scrollToY(std::min(r->y(), end), [weak, callback] {
        auto held = weak.lock();
        if (held) held->remind();
        if (callback) callback(held ? held->getAwardType() : "");
    });
}

// The flare set by scrollToItem() is taken off before the row starts collecting. From there the
// row owns the callback; only a missing row is answered here, with "".
void AchievementListView::collect(int position, AwardCallback callback) {
    auto r = row(position);
    if (!r) {
        if (callback) callback("");
        return;
    }
    r->unremind();
    r->collect(std::move(callback));
}

void AchievementListView::drawBackground() {
    ListView::drawBackground();
    double rows = 0;
    // Adds row heights alone, which fits the zero spacing that build() passes.
    for (const auto& r : renderers()) rows += r->height();
    auto& g = mContentView->graphics();
    // Cleared first, since this can run again and the rectangles would otherwise pile up.
    g.clear();
    g.beginFill(0x000000, 0);
    // Never smaller than the container, so a short or empty list can be dragged anywhere: three
    // rows of 80 make 240, but in a container of 400 the face is 400 high.
    g.drawRect(0, 0, mContainerWidth, std::max(rows, mContainerHeight));
    g.endFill();
}

void AchievementListView::onScroll(platform::Event& e) {
    ListView::onScroll(e);
    // Counts the start event only, so one drag is tracked once and not for every movement it
    // reports.
    if (e.type() == mobile::ui::ScrollEvent::SCROLL_START) count(TrackConstants::SCROLL);
}

// ---- progress bar -------------------------------------------------------------------------

AchievementProgressBar::AchievementProgressBar()
    : mBackground(art("AchievementProgressBackground")),
      mMask(std::make_shared<platform::Shape>()),
      mProgress(art("AchievementProgressBar")) {
    setMouseChildren(false);
    setMouseEnabled(false);
    addChild(mBackground);
    mProgress->setX((mBackground->width() - mProgress->width()) / 2);
    mProgress->setY((mBackground->height() - mProgress->height()) / 2);
    addChild(mProgress);
    // The mask is drawn at the full size of the fill, starting at its own x of 0. redraw() then
    // only changes its horizontal scale, which uncovers the fill from the left edge.
    auto& g = mMask->graphics();
    g.beginFill(0xFFFFFF, 1);
    g.drawRect(0, 0, mProgress->width(), mProgress->height());
    g.endFill();
    mMask->setX(mProgress->x());
    mMask->setY(mProgress->y());
    addChild(mMask);
    mProgress->setMask(mMask);
    mText = label("", 12, mProgress->width(), "center");
    mText->setX(mProgress->x());
    mText->setY(mProgress->y() + (mProgress->height() - mText->height()) / 2);
    // Added last so that the numbers lie over the fill. The mask is set on mProgress alone and
    // does not cut the text.
    addChild(mText);
    redraw();
}

// Raise the maximum before the current value. Lowering it under the current value throws from
// redraw(), so a caller that shrinks both lowers the current value first.
void AchievementProgressBar::setMaxValue(int v) {
    if (v == mMaxValue) return;
    mMaxValue = v;
    redraw();
}

void AchievementProgressBar::setCurrentValue(int v) {
    if (v == mCurrentValue) return;
    // Checked before the value is stored, so a refused value leaves the bar as it was.
    if (v > mMaxValue) throw std::invalid_argument("Current Value must not be greater than Max Value");
    mCurrentValue = v;
    redraw();
}

void AchievementProgressBar::redraw() {
    if (mCurrentValue > mMaxValue) throw std::invalid_argument("Current Value must not be greater than Max Value");
    // The cast avoids integer division: 3 of 12 scales the mask to 0.25, where plain ints would
    // give 0. A maximum of 0, as at construction, shows an empty bar instead of dividing by zero.
    mMask->setScaleX(mMaxValue > 0 ? static_cast<double>(mCurrentValue) / mMaxValue : 0);
    mText->setText(std::to_string(mCurrentValue) + "/" + std::to_string(mMaxValue));
}

// ---- button --------------------------------------------------------------------------------

AchievementButton::AchievementButton(const std::string& text, std::shared_ptr<platform::DisplayObject> up,
                                     std::shared_ptr<platform::DisplayObject> down, std::function<void()> callback)
    : mUp(std::move(up)), mDown(std::move(down)), mCallback(std::move(callback)) {
    // Presses are reported on the button itself and not on the picture or text under the pointer.
    setMouseChildren(false);
    // The whole face takes the press, whatever the pictures' own shapes.
    auto& g = graphics();
    g.beginFill(0x000000, 0);
    // The minimum of 60 by 30, times the ratio, keeps the button usable when its picture is tiny
    // or absent; at a ratio of 2 that is 120 by 60.
    g.drawRect(0, 0, std::max(mUp->width(), 60 * ratio()), std::max(mUp->height(), 30 * ratio()));
    g.endFill();
    addChild(mUp);
    mDown->setVisible(false);
    addChild(mDown);
    mText = label(text, 16, mUp->width(), "center");
    mText->setY((mUp->height() - mText->height()) / 2);
    addChild(mText);
    // Touch or mouse events are chosen once, here, so a single press is not handled through both.
    const bool device = Defines::IsRunOnDevice;
    mConns += (addEventListener(device ? platform::TouchEvent::TOUCH_BEGIN : platform::MouseEvent::MOUSE_DOWN,
                                [this](platform::Event&) { begin(); }));
    mConns += (addEventListener(device ? platform::TouchEvent::TOUCH_END : platform::MouseEvent::MOUSE_UP,
                                [this](platform::Event&) { end(); }));
    mConns += (addEventListener(device ? platform::TouchEvent::TOUCH_OUT : platform::MouseEvent::MOUSE_OUT,
                                [this](platform::Event&) { out(); }));
}

void AchievementButton::begin() {
    mDown->setVisible(true);
    mUp->setVisible(false);
    mPressed = true;
}

void AchievementButton::end() {
    // A release whose press began elsewhere, or slid off on the way, does not count.
    if (!mPressed) return;
    mUp->setVisible(true);
    mDown->setVisible(false);
    mPressed = false;
    // The callback is copied first and runs last: it may change or drop this button, so no member
    // is touched after it, and it sees the button already released.
    if (auto cb = mCallback) cb();
}

// Leaving the button cancels the press, so coming back and letting go does nothing until a new
// press begins.
void AchievementButton::out() {
    mUp->setVisible(true);
    mDown->setVisible(false);
    mPressed = false;
}

// ---- panel ---------------------------------------------------------------------------------

std::shared_ptr<AchievementView> AchievementView::create() {
    // The panel has to be owned by a shared_ptr, because addToStage() calls shared_from_this().
    auto v = std::make_shared<AchievementView>();
    v->build();
    return v;
}

AchievementView::AchievementView() = default;

// Both the start of the slide in show() and the parking place used by close().
double AchievementView::offScreenX() { return HudView::SIZE_NORMAL.x * 2; }

void AchievementView::build() {
    // The list and the buttons read single touch points from here on.
    if (Global::stage) Global::stage->setMouseTouchPoints(true);
    const double r = ratio();
    const bool tall = Defines::is_IPhone5;
    mBackground = art(tall ? "AchievementBackgroundIPhone5" : "AchievementBackground");
    addChild(mBackground);
    const double w = mBackground->width();
    mTitle = label(loc("Title"), 22, w, "center");
    mTitle->setY(14 * r);
    addChild(mTitle);

    // The bar, points box and medal are made before the list because its y depends on their
    // heights, but they are added after it so that they draw on top.
    mProgressBar = std::make_shared<AchievementProgressBar>();
    mProgressBar->setX(16 * r);
    mProgressBar->setY(mTitle->y() + mTitle->height() + 8 * r);
    mValueContainer = std::make_shared<AchievementValueContainer>(false);
    mMedal = art("AchievementValueMedal");
    mTotal = label(loc("Tip_Total"), 13, 90 * r, "right");

    mListBackground = art(tall ? "AchievementListBackgroundIPhone5" : "AchievementListBackground");
    mList = mobile::ui::ScrollView::create<AchievementListView>(AchievementItemRenderer::rendererClass(),
                                                                mListBackground, 0);
    mList->setX((w - mListBackground->width()) / 2);
    // The taller of the two decides: a bar 20 high and a box 26 high at y 60 give 86, and the list
    // starts 10 scaled units below.
    const double barBottom = mProgressBar->y() + std::max(mProgressBar->height(), mValueContainer->boxHeight());
    mList->setY(barBottom + 10 * r);
    mList->setViewPort(mListBackground->width(), mListBackground->height());
    mList->hideScrollBar();
    addChild(mList);

    addChild(mProgressBar);
    // This row is laid out from right to left: the box against the right margin, the medal beside
    // it, then the right-aligned label. Each x needs the one before it.
    mValueContainer->setX(w - mValueContainer->boxWidth() - 16 * r);
    mValueContainer->setY(mProgressBar->y());
    addChild(mValueContainer);
    mMedal->setX(mValueContainer->x() - mMedal->width() - 2 * r);
    mMedal->setY(mProgressBar->y() + (mValueContainer->boxHeight() - mMedal->height()) / 2);
    addChild(mMedal);
    mTotal->setX(mMedal->x() - mTotal->width() - 2 * r);
    mTotal->setY(mProgressBar->y() + (mValueContainer->boxHeight() - mTotal->height()) / 2);
    addChild(mTotal);

    mCollectButton = std::make_shared<AchievementButton>(loc("Button_Collect"), art("AchievementCollectUp"),
                                                         art("AchievementCollectDown"), [this] {
                                                             // mDelegate is read at the press, so it can be set
                                                             // after create() and may be null. The panel does not
                                                             // own it, so it must outlive the panel or be cleared
                                                             // with setDelegate(nullptr).
                                                             if (mDelegate) mDelegate->onCollect();
                                                         });
    mCloseButton = std::make_shared<AchievementButton>(loc("Button_Close"), art("AchievementCloseUp"),
                                                       art("AchievementCloseDown"), [this] {
                                                           if (mDelegate) mDelegate->onClose();
                                                       });
    // Both buttons get the same place and start visible; setButtonStatus() is what leaves one of
    // them showing.
    for (auto& b : {mCollectButton, mCloseButton}) {
        b->setX((w - b->width()) / 2);
        b->setY(mList->y() + mListBackground->height() + 10 * r);
        addChild(b);
    }
    // Applied to the whole panel at the end, so the positions above are in unscaled panel units.
    setScaleX(Defines::scaleXY > 0 ? Defines::scaleXY : 1);
    setScaleY(scaleX());
}

void AchievementView::initData(int total, const std::vector<std::shared_ptr<AchievementRow>>& rows) {
    // total must not be below the collected count already shown, or the bar throws.
    mProgressBar->setMaxValue(total);
    std::vector<mobile::ui::DataItem> items(rows.begin(), rows.end());
    mList->setDataProvider(std::move(items));
    mList->enableItemSelected(false);
}

void AchievementView::updateValue(int collected, uint32_t points) {
    // Throws if collected exceeds the total from initData(), in which case the points are not
    // touched either.
    mProgressBar->setCurrentValue(collected);
    mValueContainer->setValue(points);
}

void AchievementView::updateList() { mList->refreshAll(); }
void AchievementView::updateListItem(int index) { mList->refreshItem(index); }
void AchievementView::scrollToListItem(int index, AchievementListView::AwardCallback callback) {
    mList->scrollToItem(index, std::move(callback));
}
void AchievementView::collect(int index, AchievementListView::AwardCallback callback) {
    mList->collect(index, std::move(callback));
}

void AchievementView::setButtonStatus(int status) {
    // The status starts as BUTTON_UNKNOWN, so the first real status always gets through and sets
    // up both buttons.
    if (status == mButtonStatus) return;
    mButtonStatus = status;
    if (status == BUTTON_CLOSE) {
        mCollectButton->setVisible(false);
        mCollectButton->setMouseEnabled(false);
        mCloseButton->setVisible(true);
        mCloseButton->setMouseEnabled(true);
        mList->enableScroll(true);
    } else if (status == BUTTON_COLLECT) {
        mCollectButton->setVisible(true);
        mCollectButton->setMouseEnabled(true);
        mCloseButton->setVisible(false);
        mCloseButton->setMouseEnabled(false);
        // While there is something to collect the user cannot scroll; BUTTON_CLOSE gives scrolling
        // back.
        mList->enableScroll(false);
    }
}

void AchievementView::addToStage() {
    if (stage()) return;
    auto* ui = Global::ui.get();
    auto layer = ui ? ui->findChild<platform::DisplayObjectContainer>(DialogSource::ACHIEVEMENT_LAYER) : nullptr;
    // Without the layer nothing is added, and a later show() tries again.
    if (!layer) return;
    layer->addChild(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
    // Hidden until show() has put it at its starting place, so that it does not flash up early.
    setVisible(false);
}

void AchievementView::show() {
    if (!stage()) addToStage();
    // An earlier slide still running would fight with the new one over x.
    platform::Tween::killTweensOf(platform::TweenTarget(this));
    setX(offScreenX());
    setY(Defines::is_IPhone5 ? Global::POPUP_Y_POSITION_IPHONE5 : Global::POPUP_Y_POSITION);
    setVisible(true);
    platform::TweenVars v;
    v.ease = platform::Ease::cubicOut;
    // Slides to x 0 in half a second, quick at first and slowing towards the end.
    platform::Tween::to(platform::TweenTarget(this), 0.5,
                        {{platform::TweenAccessor::member<platform::DisplayObject>(this, &platform::DisplayObject::x,
                                                                                   &platform::DisplayObject::setX, "x"),
                          0.0}},
                        v);
    DialogSource::get().modalDialogUp(true);
    Sounds::play(Sounds::NAME_UI_DIALOG_IN_SOUND);
    count(TrackConstants::VIEW);
}

void AchievementView::close() {
    // Without this an unfinished slide from show() would go on pulling x back towards 0.
    platform::Tween::killTweensOf(platform::TweenTarget(this));
    setX(offScreenX());
    setVisible(false);
    DialogSource::get().modalDialogUp(false);
    count(TrackConstants::CLOSE);
}

}  // namespace qrx
