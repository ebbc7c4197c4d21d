/*
 * Checks how text containers fit a caption to its box, how fonts are mapped by locale, and the
 * life of a dialog from construction to closing. Text widths depend on the font in use, so most
 * text tests compare with values measured from the field itself and not with fixed numbers. The
 * dialog tests use a subclass that writes each step it sees to a shared list, which makes the
 * order of construction visible. Snapshots into a target and labelled animations are covered at
 * the end.
 */
#include <cmath>

#include "RadFixture.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/containers/text/HTextContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"

using namespace radtest;
using namespace norvo2;
using platform::TextField;

namespace {

class TextTest : public RadTest {};

// A format without a size reads as 0, which fails the comparisons with a minimum of 8.
double sizeOf(const TextField& f) { return f.getTextFormat().size.value_or(0); }

}  // namespace

TEST_F(TextTest, HorizontalFitHugsShortTextsAndShrinksLongOnesToTheBox) {
    load({symbol("H", "HTextContainer", {text("t", 0, 0, 200, 40, "Hi", 20)})});
    auto h = make<HTextContainer>("H");
    auto& f = *h->textField();
    h->doLayout();
    EXPECT_DOUBLE_EQ(f.width(), f.textWidth() + 4);
    // The first layout narrowed the field to the short text, so reaching 200 again shows that the
    // container remembers its editor width and doesn't measure from the current one.
    f.setText("A much longer caption that cannot fit at twenty points");
    h->doLayout();
    EXPECT_DOUBLE_EQ(f.width(), 200);
    EXPECT_LT(sizeOf(f), 20);
    // The text either fits or the size has reached the floor of 8, where it may still overflow.
    EXPECT_TRUE(f.textWidth() + 4 <= 200 || sizeOf(f) == 8);
    EXPECT_GE(sizeOf(f), 8);
    EXPECT_DOUBLE_EQ(f.height(), f.textHeight() + 3);
    double shrunk = sizeOf(f);
    // No layout runs between this and the check. Shrinking changes the format of the present text,
    // not the default one, so replacing the text is enough to return to 20.
    f.setText("Hi");
    EXPECT_DOUBLE_EQ(sizeOf(f), 20) << "a new text starts again at the default size (was " << shrunk << ")";
}

TEST_F(TextTest, FontShrinkStopsAtEightPoints) {
    // The two boxes are equally narrow and differ in start size: 14 comes down to 8, while 7 is
    // already under the floor and must not be raised to it.
    load({symbol("H", "HTextContainer", {text("t", 0, 0, 20, 40, "An impossibly long text for a tiny box", 14)}),
          symbol("Small", "HTextContainer", {text("t", 0, 0, 20, 40, "Too long for it", 7)})});
    auto h = make<HTextContainer>("H");
    h->doLayout();
    EXPECT_DOUBLE_EQ(sizeOf(*h->textField()), 8);
    auto s = make<HTextContainer>("Small");
    s->doLayout();
    EXPECT_DOUBLE_EQ(sizeOf(*s->textField()), 7) << "a field at or below 8 pt is never shrunk";
}

TEST_F(TextTest, FontFitEndsAtTheLargestFittingSizeNeverBelowEightPoints) {
    struct Row {
        double size, width, height;
        const char* text;
    };
    // The large sizes make sure the search reaches the right point size from far away, and the
    // fractional ones that its result is a whole number unless the start size already fits.
    const Row rows[] = {
        {8.5, 20, 20, "Too long for it"},          // fractional, just above the floor
        {12.5, 20, 20, "Too long for it"},         // fractional, down to the floor
        {13.5, 50, 16, "A caption"},               // fractional, fits somewhere between
        {100000, 300, 300, "A caption"},           // a large start size
        {4000.25, 60, 60, "Quarry"},               // large and fractional
        {20, 2000, 2000, "Fits at its own size"},  // left as it is
    };
    for (bool horizontal : {true, false}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << (horizontal ? "width " : "height ") << row.size << " pt");
            TextField f;
            f.setDefaultTextFormat(platform::TextFormat("_sans", row.size));
            // For the width fit the text stays on one line. For the height fit it wraps inside the
            // fixed width, and a smaller font then lowers the number or height of the lines.
            f.setWordWrap(!horizontal);
            f.setMultiline(!horizontal);
            f.setWidth(row.width);
            f.setHeight(row.height);
            f.setText(row.text);
            // Uses the same measure as the containers, text plus 4 against the box. It reads the
            // field anew at each call, so it can be asked again after the size is changed below.
            auto fits = [&] { return horizontal ? f.textWidth() + 4 <= row.width : f.textHeight() + 4 <= row.height; };
            if (horizontal)
                QuiUtil::shrinkFontToHSize(f);
            else
                QuiUtil::shrinkFontToVSize(f);
            const double got = sizeOf(f);
            EXPECT_GE(got, 8);
            EXPECT_LE(got, row.size);
            EXPECT_TRUE(fits() || got == 8);
            // An untouched size needs no further check; the line above has already shown that it
            // fits or is 8.
            if (got == row.size) continue;
            EXPECT_EQ(got, std::floor(got)) << "a lowered size is a whole point";
            const double next = got + 1;
            // A size above the starting one was not open to the fit. For example, 8.5 comes down
            // to 8, and 9 would be more than 8.5.
            if (next > row.size) continue;
            // Tries the next whole point on the same field. If that fitted too, the result would
            // not have been the largest possible.
            platform::TextFormat bigger = f.getTextFormat();
            bigger.size = next;
            f.setTextFormat(bigger);
            EXPECT_FALSE(fits()) << "one point more would still have fitted";
        }
    }
}

TEST_F(TextTest, HAndHVContainersDifferAtTheBoundary) {
    // Measure the text, then make both boxes exactly text width + 4 wide.
    TextField probe;
    // Font and size must equal those of the symbols below, or the measured width would not be
    // their exact boundary.
    probe.setDefaultTextFormat(platform::TextFormat("_sans", 20));
    probe.setText("Boundary");
    double W = probe.textWidth() + 4;
    load({symbol("H", "HTextContainer", {text("t", 0, 0, W, 60, "Boundary", 20)}),
          symbol("HV", "HVTextContainer", {text("t", 0, 0, W, 60, "Boundary", 20)}),
          symbol("HVshort", "HVTextContainer", {text("t", 0, 0, W + 40, 60, "Boundary", 20)})});
    auto h = make<HTextContainer>("H");
    h->doLayout();
    EXPECT_DOUBLE_EQ(h->textField()->width(), W);
    EXPECT_DOUBLE_EQ(sizeOf(*h->textField()), 20) << "equal to the box: kept on one line, not shrunk";
    // At exact equality the two classes part: the H container keeps one line, and the HV container
    // wraps and keeps the full box width. With 40 to spare, the HV container also stays on one
    // line and narrows to the text.
    auto hv = make<HVTextContainer>("HV");
    hv->doLayout();
    EXPECT_TRUE(hv->textField()->wordWrap()) << "equal to the box: wrapped";
    EXPECT_DOUBLE_EQ(hv->textField()->width(), W);
    auto s = make<HVTextContainer>("HVshort");
    s->doLayout();
    EXPECT_FALSE(s->textField()->wordWrap());
    EXPECT_DOUBLE_EQ(s->textField()->width(), s->textField()->textWidth() + 4);
}

TEST_F(TextTest, FontLibraryMapsPlaceholdersUnderEnglishAndUsesTheSystemFontElsewhere) {
    // The constructor throws once called from outside, so code must go through instance().
    EXPECT_THROW(FontLibrary(), platform::ProgrammingError);
    FontLibrary::instance().addMapping("_serif", "NumberFace");
    for (auto [locale, font, embedded] : {std::tuple{"en_US", "NumberFace", true}, std::tuple{"fr_FR", "_sans", false},
                                          std::tuple{"", "_sans", false}}) {
        SCOPED_TRACE(locale);
        // The locale is read when setTextFormat() runs, so it has to be set first. It is shared
        // static state, which the fixture's constructor sets back to en_US for the next test.
        RadStage::local = locale;
        TextField f;
        f.setDefaultTextFormat(platform::TextFormat("_serif", 18));
        f.setText("12");
        FontLibrary::instance().setTextFormat(f);
        EXPECT_EQ(f.getTextFormat().font.value_or(""), font);
        // The default format has to change along with the current one, because text set later
        // starts from the default.
        EXPECT_EQ(f.defaultTextFormat().font.value_or(""), font);
        EXPECT_EQ(f.embedFonts(), embedded);
    }
}

namespace {

// Shared by constructors and overrides that run before a test holds the dialog. It outlives a
// single test, so the fixture clears it.
std::vector<std::string>& steps() {
    static std::vector<std::string> s;
    return s;
}

/// Records the construction steps its overrides see.
class StepDialog : public QBaseDialog {
public:
    StepDialog() { steps().push_back("own constructor"); }
    void initDisplay() override {
        // Recorded before the base call, so it tells whether the close button was already bound
        // when this step began.
        steps().push_back(std::string("initDisplay, closeBtn ") + (closeBtn ? "bound" : "none"));
        QBaseDialog::initDisplay();
    }
    std::string getTitleString() override { return "Quarry"; }
    std::optional<InterestedEvents> getInterestedEvent() override {
        // The key is an event type on the stage. The handler captures nothing and so doesn't
        // depend on the dialog's lifetime.
        return InterestedEvents{{"resize", [](platform::Event&) { steps().push_back("resize"); }}};
    }
    void init(platform::Event&) override { steps().push_back("init"); }
};

class DialogTest : public RadTest {
protected:
    DialogTest() {
        steps().clear();
        // Dialogs are registered through their own function and not with registerClass, since they
        // need steps that run after the concrete constructor has finished.
        registerDialogClass<StepDialog>(platform::SymbolRegistry::getInstance(), "StepDialog");
        std::vector<json> states;
        for (const char* s : {"up", "over", "down", "disabled"}) states.push_back(place("State", s));
        load({symbol("State", "", {box("backing", 0, 0, 40, 20)}, "sprite"), symbol("Btn", "QButton", states),
              symbol("Nested", "EmptyContainer", {}, "sprite"),
              symbol("D", "StepDialog",
                     {box("backing", 0, 0, 300, 200), text("titleTxt", 10, 10, 280, 30, "", 20, "_typewriter"),
                      text("body", 10, 50, 280, 100, "Body", 16), place("Btn", "closeBtn", 250, 10)}),
              symbol("Plain", "QBaseDialog", {box("backing", 0, 0, 100, 100)})});
    }
};

}  // namespace

TEST_F(DialogTest, ConstructionStepsRunInOrderAndReachTheConcreteClass) {
    auto d = make<StepDialog>("D");
    ASSERT_NE(d, nullptr);
    ASSERT_GE(steps().size(), 2u);
    // A virtual call made from a base constructor would not reach StepDialog's override. This
    // order shows that initDisplay runs after the whole object exists, which is also why the title
    // comes from the subclass.
    EXPECT_EQ(steps()[0], "own constructor");
    EXPECT_EQ(steps()[1], "initDisplay, closeBtn bound");
    EXPECT_EQ(d->titleTxt->text(), "Quarry");
    EXPECT_NE(d->named("body"), nullptr) << "an undeclared part is an extra property of the open dialog";

    // The dialog isn't on the stage yet, and its resize handler already runs.
    driver.stage().dispatchEventType("resize");
    EXPECT_EQ(steps().back(), "resize") << "interested events are registered on the stage at construction";
    driver.stage().addChild(d);
    EXPECT_EQ(steps().back(), "init");
    // Leaving the stage drops the stage listeners, and init stays limited to the first time the
    // dialog is added. The count is taken here so that both can be checked together.
    driver.stage().removeChild(d.get());
    size_t n = steps().size();
    driver.stage().dispatchEventType("resize");
    driver.stage().addChild(d);
    EXPECT_EQ(steps().size(), n) << "after removal: no stage events and no second init";
    // Called twice on purpose: a second registration must not make the handler run twice for one
    // event.
    d->initInterestedListener();
    d->initInterestedListener();
    driver.stage().dispatchEventType("resize");
    EXPECT_EQ(steps().size(), n + 1) << "registered again, once";
}

TEST_F(DialogTest, LayoutCentresAndTheCloseButtonClosesOnce) {
    auto d = make<StepDialog>("D");
    // Starts far off the stage, so the centred position can only come from the layout.
    d->setX(-500);
    d->doLayout();
    EXPECT_DOUBLE_EQ(d->x(), 0.5 * (800 - d->width()));
    EXPECT_DOUBLE_EQ(d->y(), 0.5 * (480 - d->height()));
    int closes = 0;
    auto c = d->addEventListener(platform::Event::CLOSE, [&](platform::Event&) { ++closes; });
    driver.stage().addChild(d);
    // The close button covers 250 to 290 by 10 to 30 inside the dialog, and this point lies within
    // it.
    driver.click(d->x() + 260, d->y() + 20);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(d->parent(), &driver.stage()) << "the base close leaves the dialog attached";
    auto params = d->getCloseTweenBaseParamemeter();
    // Changes the returned set and then asks for another. An empty result shows that callers can
    // add their own tween values without affecting later closes.
    params.values["alpha"] = 0;
    EXPECT_TRUE(d->getCloseTweenBaseParamemeter().values.empty()) << "a fresh set each call";
    // Taking the dialog off the stage is left to the completion callback and doesn't happen when
    // the close event is sent. Code that replaces the closing step must still run it.
    params.onComplete(params.onCompleteParams);
    EXPECT_EQ(d->parent(), nullptr);
    d->onCloseComplete(d);  // no parent: nothing happens
}

TEST_F(DialogTest, ADialogWithoutCloseButtonOrTitleStillWorks) {
    auto d = make<QBaseDialog>("Plain");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->constructed());
    d->doLayout();
    // (800 - 100) / 2 = 350.
    EXPECT_DOUBLE_EQ(d->x(), 350);
    // setUnique does two things: it marks the dialog as unique and stores the name, and a later
    // call replaces the earlier name.
    d->setUnique("a");
    d->setUnique("b");
    EXPECT_TRUE(d->unique());
    EXPECT_EQ(d->dialogName(), "b");
}

TEST_F(TextTest, VerticalAndCentredContainers) {
    load({symbol("V", "VTextContainer", {text("t", 0, 0, 200, 50, "One line", 16)}),
          symbol("C", "HCenterTextContainer", {text("t", 0, 0, 200, 40, "Hi", 20)}),
          symbol("Holder", "", {place("C", "c", 100, 0)}, "sprite")});
    auto v = make<VTextContainer>("V");
    v->doLayout();
    EXPECT_DOUBLE_EQ(v->textField()->height(), v->textField()->textHeight() + 4);
    // Both flags are set before the long text, so the layout has several lines to fit. The field
    // then keeps its full 50 and the font gives way, down to 8 at the least.
    v->textField()->setMultiline(true);
    v->textField()->setWordWrap(true);
    v->textField()->setText("Many words that wrap over a good number of lines in a box only fifty pixels high");
    v->doLayout();
    EXPECT_DOUBLE_EQ(v->textField()->height(), 50);
    EXPECT_TRUE(v->textField()->textHeight() + 4 <= 50 || sizeOf(*v->textField()) == 8);

    auto holder = make<platform::Sprite>("Holder");
    auto c = holder->findChild<HCenterTextContainer>("c");
    // Measured before the layout, while the field still has its editor width of 200; the layout
    // narrows the container and must move x to make up for it.
    double centre = c->x() + 0.5 * c->width();
    c->doLayout();
    EXPECT_NEAR(c->x() + 0.5 * c->width(), centre, 1e-9) << "narrows around its editor centre";
    EXPECT_LT(c->width(), 200);
}

TEST_F(TextTest, PutInTargetFitsASnapshot) {
    struct Case {
        double w, h;
        bool scaleUp;
        double bx, by, bw, bh;
    };
    // The first snapshot is halved to 100 x 50 and centred, which leaves (100 - 50) / 2 = 25 above
    // it. The second may not be enlarged, so it keeps 50 x 50 with 25 on both sides. The third is
    // expected to cover the whole target.
    for (const Case& c : {Case{200, 100, true, 0, 25, 100, 50}, Case{50, 50, false, 25, 25, 50, 50},
                          Case{4, 50, true, 0, 0, 100, 100}}) {
        SCOPED_TRACE(c.w);
        platform::Sprite object, target;
        object.graphics().beginFill(0xFF0000);
        object.graphics().drawRect(0, 0, c.w, c.h);
        target.graphics().beginFill(0x000000, 0.5);
        target.graphics().drawRect(0, 0, 100, 100);
        auto bmp = QuiUtil::putInTarget(object, target, c.scaleUp);
        EXPECT_DOUBLE_EQ(bmp->x(), c.bx);
        EXPECT_DOUBLE_EQ(bmp->y(), c.by);
        EXPECT_DOUBLE_EQ(bmp->width(), c.bw);
        EXPECT_DOUBLE_EQ(bmp->height(), c.bh);
        // The snapshot goes on top of what the target already holds, and the source object must be
        // back at its own scale afterwards.
        EXPECT_EQ(target.getChildAt(target.numChildren() - 1), bmp);
        EXPECT_DOUBLE_EQ(object.scaleX(), 1);
    }
}

TEST_F(TextTest, TimedAnimationStopsAtItsStopLabel) {
    std::vector<std::vector<json>> frames(6);
    // The stop frame is found through a second label made of the animation's name and " stop".
    load({clip("Anim", "", frames, {{"open", 2}, {"open stop", 4}, {"close", 5}}),
          symbol("Owner", "QContainer", {box("backing", 0, 0, 10, 10), place("Anim", "anim")})});
    auto owner = make<QContainer>("Owner");
    auto anim = owner->findChild<platform::MovieClip>("anim");
    driver.stage().addChild(owner);
    owner->playAnimation(anim, "open");
    EXPECT_EQ(anim->currentFrame(), 2);
    // Five frames from frame 2 would run past frame 4, so standing there shows that the stop label
    // took effect.
    driver.step(5);
    EXPECT_EQ(anim->currentFrame(), 4);
    EXPECT_FALSE(anim->isPlaying());
}
