// The label over the line-layout text engine: a fixed-width engine (10 px a
// character, ascent 12, descent 3) for the tables, the real faces for one.
#include <gtest/gtest.h>

#include "platform/display/TextBlock.h"
#include "platform/display/TextLine.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"
#include "tavlist/controls/label/Label.h"

namespace {

using tavlist::Label;

struct FixedWidth : platform::TextMetrics {
    double advance(uint32_t, const platform::ElementFormat&) const override { return 10; }
    double ascent(const platform::ElementFormat&) const override { return 12; }
    double descent(const platform::ElementFormat&) const override { return 3; }
};

struct LabelBase : qrxtest::ProcessReset {
    explicit LabelBase(bool fake = true) {
        if (fake) platform::TextBlock::setMetrics(std::make_shared<FixedWidth>());
        label = tavlist::TavlistComponent::create<Label>();
        driver.stage().addChild(label);
        driver.step(1);
    }
    std::vector<std::string> lineTexts() {
        std::vector<std::string> out;
        for (const auto& c : label->children())
            if (auto* l = dynamic_cast<platform::TextLine*>(c.get())) out.push_back(l->text());
        return out;
    }
    qrxtest::StageDriver driver;
    std::shared_ptr<Label> label;
};

struct LabelTest : LabelBase, ::testing::Test {};

struct Case {
    const char* name;
    bool multiline, autosize, truncate;
    double width, height;
    std::string text;
    std::vector<std::string> lines;
    int measuredWidth;  // -1: not checked
};

class LabelLines : public LabelTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LabelLines, DrawsTheLinesOfItsMode) {
    const Case c = GetParam();
    label->setWidth(c.width);
    label->setHeight(c.height);
    label->setMultiline(c.multiline);
    label->setAutosize(c.autosize);
    label->setTruncate(c.truncate);
    label->setText(c.text);
    driver.step(1);
    EXPECT_EQ(lineTexts(), c.lines);
    if (c.measuredWidth >= 0) {
        EXPECT_EQ(label->measuredWidth(), c.measuredWidth);
    }
    if (c.autosize) {
        EXPECT_EQ(label->width(), label->measuredWidth());
        EXPECT_EQ(label->height(), label->measuredHeight());
    }
}

std::string caseName(const testing::TestParamInfo<Case>& p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(
    FixedWidthEngine, LabelLines,
    ::testing::Values(
        // 10 atoms fit in 100 px: the first 7 and "...".
        Case{"CutAt100", false, false, true, 100, 20, "abcdefghijklmno", {"abcdefg..."}, 100},
        Case{"FitsWhole", false, false, true, 100, 20, "abcdefghij", {"abcdefghij"}, 100},
        Case{"AutosizeMeasuresAtAMillion", false, true, true, 100, 20, "abcdefghijklmno", {"abcdefghijklmno"}, 150},
        Case{"WrapsAt94", true, true, true, 94, 20, "aaaa bbbb cccc dddd", {"aaaa bbbb ", "cccc dddd"}, 90},
        Case{"HeightLimit40",
             true,
             false,
             true,
             94,
             40,
             "aaaa bbbb cccc dddd eeee ffff",
             {"aaaa bbbb ", "cccc dddd "},
             -1},
        Case{"ShortTextStillTooLong", false, false, true, 30, 20, "abcdef", {"..."}, 30},
        // An uncut single line draws whole; the label clips it to its size.
        Case{"UncutSingleLine", false, false, false, 100, 20, "abcdefghijklmno", {"abcdefghijklmno"}, -1},
        Case{"TruncateOffOnMultilineDrawsOneCutLine",
             true,
             false,
             false,
             100,
             40,
             "abcdefghijklmno",
             {"abcdefg..."},
             100}),
    caseName);

TEST_F(LabelTest, UncutSingleLineIsClippedByTheLabel) {
    label->setTruncate(false);
    label->setText("abcdefghijklmno");
    driver.step(1);
    ASSERT_TRUE(label->scrollRect());
    EXPECT_EQ(*label->scrollRect(), platform::Rectangle(0, 0, 100, 20));
    label->setTruncate(true);
    driver.step(1);
    EXPECT_FALSE(label->scrollRect());
}

TEST_F(LabelTest, ThreeChangesInAFrameGiveOneTextDisplayWithTheLastText) {
    const int before = label->textDisplays();
    label->setText("one");
    label->setText("two");
    label->setText("three");
    label->setTextAlign("right");
    driver.step(1);
    EXPECT_EQ(label->textDisplays(), before + 1);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"three"}));
    ASSERT_EQ(label->numChildren(), 1);
    EXPECT_EQ(label->getChildAt(0)->x(), 50) << "right-aligned in 100 px";
}

TEST_F(LabelTest, MultilineLinesSitBelowEachOtherAndMeasureTheirHeight) {
    label->setWidth(94);
    label->setMultiline(true);
    label->setAutosize(true);
    label->setText("aaaa bbbb cccc dddd");
    driver.step(1);
    ASSERT_EQ(label->numChildren(), 2);
    EXPECT_EQ(label->getChildAt(0)->y(), 15);
    EXPECT_EQ(label->getChildAt(1)->y(), 33);
    // Bounds 3..36 (33 high) + ascent - 2 x descent.
    EXPECT_EQ(label->measuredHeight(), 33 + 12 - 6);
}

TEST_F(LabelTest, NoTextDrawsNothingAndKeepsTheMeasuredSize) {
    label->setText("");
    driver.step(1);
    EXPECT_EQ(label->numChildren(), 0);
    label->setText(std::nullopt);
    driver.step(1);
    EXPECT_EQ(label->numChildren(), 0);
}

// The real faces: the cut line fits the width and ends with the truncation text.
TEST(LabelRealEngine, CutLineFitsItsWidthWithRealGlyphs) {
    LabelBase t(false);
    const std::string text = "A rather long friend name that needs cutting";
    t.label->setText(text);
    t.driver.step(1);
    ASSERT_EQ(t.label->numChildren(), 1);
    auto line = std::dynamic_pointer_cast<platform::TextLine>(t.label->getChildAt(0));
    ASSERT_TRUE(line);
    EXPECT_LE(line->textWidth(), 100);
    EXPECT_GT(line->textWidth(), 60);
    const std::string shown = line->text();
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(text.substr(0, shown.size() - 3), shown.substr(0, shown.size() - 3));
    EXPECT_GT(line->ascent(), 8);
    EXPECT_GT(line->descent(), 1);
    // Released in one call: the block's lines leave the label.
    t.label->dispose();
    EXPECT_EQ(t.label->numChildren(), 0);
    EXPECT_FALSE(line->valid());
}

}  // namespace
