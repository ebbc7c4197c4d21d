#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ErrorSink.h"
#include "platform/display/Font.h"
#include "platform/display/FontFace.h"
#include "platform/display/TextField.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"
#include "support/TestWiring.h"

using namespace platform;

namespace {

// Measurements use the shipped DejaVu Sans Mono: every glyph advances 0.6 em.
class TextFieldTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    void SetUp() override {
        Font::setFontsDir(QRX_ASSETS_DIR "/fonts");
        ASSERT_TRUE(Font::registerFont("TestMono", QRX_ASSETS_DIR "/fonts/DejaVuSansMono.ttf", Font::Style::Regular,
                                       "TestMonoClass"));
    }
    std::shared_ptr<TextField> field(double size = 20) {
        auto t = std::make_shared<TextField>();
        TextFormat f("TestMono", size);
        t->setDefaultTextFormat(f);
        return t;
    }
    double lineHeight(double size) {
        auto m = Font::face("TestMono", false, false)->metrics(size);
        return m.ascent + m.descent;
    }
};

TEST_F(TextFieldTest, MeasuresWithTheFixedFont) {
    auto t = field(20);
    t->setText("abcde");
    double adv = Font::face("TestMono", false, false)->advance('a', 20);
    EXPECT_NEAR(adv, 12.04, 0.05);  // 1233/2048 em
    EXPECT_NEAR(t->textWidth(), 5 * adv, 1e-6);
    EXPECT_NEAR(t->textHeight(), lineHeight(20), 1e-6);
    EXPECT_EQ(t->numLines(), 1);
}

TEST_F(TextFieldTest, LineBreaksWordWrapAndAutoSize) {
    auto t = field(20);
    t->setText("ab\ncd\rlonger");
    EXPECT_EQ(t->numLines(), 3);
    EXPECT_EQ(t->text(), "ab\rcd\rlonger");  // the runtime keeps "\r"
    EXPECT_EQ(t->getLineText(0), "ab\r");

    auto w = field(20);
    w->setWordWrap(true);
    w->setMultiline(true);
    w->setWidth(4 + 12.04 * 8);  // eight characters per line
    w->setText("one two three four");
    EXPECT_EQ(w->numLines(), 3);  // "one two " / "three " / "four"
    EXPECT_EQ(w->getLineText(1), "three ");

    auto a = field(20);
    a->setX(100);
    a->setAutoSize(TextFieldAutoSize::CENTER);
    a->setText("abcd");
    EXPECT_NEAR(a->width(), 4 * 12.04 + 4, 0.1);
    EXPECT_NEAR(a->height(), lineHeight(20) + 4, 1e-6);
    // Centred: the box shrank equally on both sides of the old 100-pixel box.
    EXPECT_NEAR(a->x(), 100 + (100 - a->width()) / 2, 1e-6);
}

// Measuring reads the box alone: an auto-sized field's box follows each change
// as it is made, whatever was or was not read in between, and a fixed box is
// what was set. (-1: not checked; the smaller size only narrows the box.)
TEST_F(TextFieldTest, TheMeasuredBoxFollowsEveryChangeWithoutReadingTheLines) {
    const double adv = 12.04, line = lineHeight(20);
    auto a = field(20);
    a->setAutoSize(TextFieldAutoSize::LEFT);
    struct Step {
        const char* what;
        std::function<void(TextField&)> change;
        double width, height;
    } steps[] = {
        {"text", [](TextField& t) { t.setText("abcd"); }, 4 * adv + 4, line + 4},
        {"longer text", [](TextField& t) { t.setText("abcdefgh"); }, 8 * adv + 4, line + 4},
        {"second line", [](TextField& t) { t.setText("abcdefgh\rab"); }, 8 * adv + 4, 2 * line + 4},
        {"smaller size", [](TextField& t) { t.setTextFormat(TextFormat("TestMono", 10)); }, -1, -1},
        {"no auto-size", [](TextField& t) { t.setAutoSize(TextFieldAutoSize::NONE); }, -1, -1},
        {"box set", [](TextField& t) { t.setWidth(33); }, 33, -1},
        {"text in a set box", [](TextField& t) { t.setText("a much longer text than the box"); }, 33, -1},
    };
    for (const auto& s : steps) {
        const double before = a->width();
        s.change(*a);
        const double w = a->width(), h = a->height();
        if (s.width >= 0) {
            EXPECT_NEAR(w, s.width, 0.1) << s.what;
        }
        if (s.height >= 0) {
            EXPECT_NEAR(h, s.height, 1e-6) << s.what;
        }
        if (std::string(s.what) == "smaller size") {
            EXPECT_LT(w, before);
        }
        // The same once the lines are laid out.
        a->numLines();
        EXPECT_EQ(a->width(), w) << s.what;
        EXPECT_EQ(a->height(), h) << s.what;
    }
}

TEST_F(TextFieldTest, FormatRunsAndFormatQueries) {
    auto t = field(20);
    t->setText("hello world");
    TextFormat big;
    big.size = 40.0;
    big.bold = true;
    t->setTextFormat(big, 6, 11);
    EXPECT_EQ(t->getTextFormat(6, 11).size.value(), 40);
    EXPECT_EQ(t->getTextFormat(0, 5).size.value(), 20);
    // Over a mixed range, only the common fields stay set.
    TextFormat mixed = t->getTextFormat();
    EXPECT_FALSE(mixed.size.has_value());
    EXPECT_EQ(mixed.font.value(), "TestMono");
    // The tall run sets the line height.
    EXPECT_NEAR(t->textHeight(), lineHeight(40), 1e-6);
    // Setting the text again gives every character the default format.
    t->setText(t->text());
    EXPECT_EQ(t->getTextFormat().size.value(), 20);
}

// Formats are applied and read run by run: over runs that come back (a b a),
// a range must read as what its characters have in common, and a format set
// over a range must reach every character of each run it crosses.
TEST_F(TextFieldTest, FormatsOverRunsThatComeBack) {
    auto t = field(20);
    t->setText("aaabbbaaaccc");
    TextFormat bold, red, big;
    bold.bold = true;
    red.color = 0xFF0000u;
    big.size = 30.0;
    t->setTextFormat(bold, 3, 6);
    t->setTextFormat(bold, 9, 12);
    t->setTextFormat(red, 9, 12);
    // Over the first three runs and into the fourth.
    t->setTextFormat(big, 2, 10);
    auto at = [&](int i) { return t->getTextFormat(i, i + 1); };
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(at(i).size.value(), i >= 2 && i < 10 ? 30 : 20) << i;
        EXPECT_EQ(at(i).bold.value(), (i >= 3 && i < 6) || i >= 9) << i;
        EXPECT_EQ(at(i).color.value(), i >= 9 ? 0xFF0000u : 0u) << i;
    }
    struct Range {
        int begin, end;
    };
    for (Range r : {Range{0, 12}, Range{2, 10}, Range{3, 9}, Range{4, 5}, Range{6, 12}, Range{0, 3}}) {
        TextFormat common = at(r.begin);
        for (int i = r.begin + 1; i < r.end; ++i) common.intersect(at(i));
        EXPECT_TRUE(t->getTextFormat(r.begin, r.end) == common) << r.begin << ".." << r.end;
    }
}

TEST_F(TextFieldTest, HtmlSubset) {
    auto t = field(20);
    t->setHtmlText("<p align=\"center\">A &amp; <b>B</b><br/><font color=\"#FF0000\" size=\"30\">C</font></p>");
    EXPECT_EQ(t->text(), "A & B\rC");
    EXPECT_TRUE(t->getTextFormat(4, 5).bold.value());
    EXPECT_FALSE(t->getTextFormat(0, 1).bold.value());
    EXPECT_EQ(t->getTextFormat(6, 7).color.value(), 0xFF0000u);
    EXPECT_EQ(t->getTextFormat(6, 7).size.value(), 30);
    EXPECT_EQ(t->getTextFormat(0, 1).align.value(), "center");
    EXPECT_EQ(t->numLines(), 2);
    // Read back and re-parsed, the text survives.
    auto u = field(20);
    u->setHtmlText(t->htmlText());
    EXPECT_EQ(u->text(), t->text());
}

TEST_F(TextFieldTest, FontsByClassNameAndDeviceFallbacks) {
    auto byClass = Font::face("TestMonoClass", false, false);
    ASSERT_NE(byClass, nullptr);
    EXPECT_EQ(byClass, Font::face("TestMono", false, false));
    EXPECT_TRUE(Font::hasFont("TestMonoClass"));
    auto sans = Font::face("_sans", false, false);
    auto serif = Font::face("_serif", false, false);
    auto mono = Font::face("_typewriter", true, false);
    ASSERT_TRUE(sans && serif && mono);
    EXPECT_EQ(sans->familyName(), "DejaVu Sans");
    EXPECT_EQ(serif->familyName(), "DejaVu Serif");
    EXPECT_EQ(mono->familyName(), "DejaVu Sans Mono");
    EXPECT_EQ(Font::face("No Such Font", false, false), sans);
    EXPECT_FALSE(Font::registerFont("Broken", QRX_ASSETS_DIR "/fonts/LICENSE-DejaVu.txt"));
}

TEST_F(TextFieldTest, EachFontFileIsReadOncePerProcessStateAndFolder) {
    // Every name and style a file serves shares its one face.
    const auto sans = Font::fileFace("DejaVuSans.ttf");
    ASSERT_NE(sans, nullptr);
    EXPECT_EQ(Font::face("_sans", false, false), Font::face("_sans", false, false));
    EXPECT_EQ(Font::fileFace("DejaVuSans.ttf"), sans);

    // A fresh process state reads the file again.
    platform::ProcessState::resetAll();
    const auto again = Font::fileFace("DejaVuSans.ttf");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, sans);

    // Another folder: its own file under the same name.
    qrxtest::TempDir other;
    std::filesystem::copy_file(QRX_ASSETS_DIR "/fonts/DejaVuSerif.ttf", other.path() / "DejaVuSans.ttf");
    Font::setFontsDir(other.path().string());
    ASSERT_NE(Font::fileFace("DejaVuSans.ttf"), nullptr);
    EXPECT_EQ(Font::fileFace("DejaVuSans.ttf")->familyName(), "DejaVu Serif");
    Font::setFontsDir(QRX_ASSETS_DIR "/fonts");
}

// The fonts folder (the package's) comes first, Debian's font folders after
// it; a face in neither is reported once, however often texts ask for it.
TEST_F(TextFieldTest, FacesComeFromTheFontsFolderFirstAndAMissingOneIsReportedOnce) {
    std::vector<std::string> reports;
    platform::ErrorSink::handler().install(qrxtest::wiringKey(),
                                           [&](const std::string& where, const std::string& message) {
                                               if (where == "font") reports.push_back(message);
                                           });
    qrxtest::TempDir package;
    // A package's DejaVuSans.ttf wins over the system's.
    std::filesystem::copy_file(QRX_ASSETS_DIR "/fonts/DejaVuSerif.ttf", package.path() / "DejaVuSans.ttf");
    Font::setFontsDir(package.path().string());
    EXPECT_EQ(Font::findFile("DejaVuSans.ttf"), (package.path() / "DejaVuSans.ttf").string());
    ASSERT_NE(Font::fileFace("DejaVuSans.ttf"), nullptr);
    EXPECT_EQ(Font::fileFace("DejaVuSans.ttf")->familyName(), "DejaVu Serif");
    // What the package lacks comes from the system's font folders.
    EXPECT_EQ(Font::findFile("DejaVuSans-Bold.ttf"), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_NE(Font::fileFace(Font::CJK_FILE), nullptr) << "scripts/deps installs fonts-wqy-microhei";
    EXPECT_TRUE(reports.empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Font::fileFace("NoSuchFile.ttf"), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("NoSuchFile.ttf"), std::string::npos) << reports[0];
    platform::ErrorSink::handler().install(qrxtest::wiringKey(), nullptr);
    Font::setFontsDir(QRX_ASSETS_DIR "/fonts");
}

// Wrapping follows the Unicode line-breaking rules: between ideographs and
// kana, never before 。、！？, and at spaces in Latin text as before.
TEST_F(TextFieldTest, CjkTextBreaksBetweenCharactersButNeverBeforeClosingPunctuation) {
    auto t = std::make_shared<TextField>();
    TextFormat f("_sans", 20);
    t->setDefaultTextFormat(f);
    t->setWordWrap(true);
    t->setMultiline(true);
    Font::setLocale("ja_JP");
    const auto face = Font::face("_sans", false, false);
    ASSERT_TRUE(face && face->hasGlyph(0x30DC)) << "the CJK face";
    const double em = face->advance(0x6DF1, 20);
    // "OK ボタンを押してください。": one early space must not strand "OK " on the first line.
    t->setWidth(4 + em * 6.5);
    t->setText("OK \u30DC\u30BF\u30F3\u3092\u62BC\u3057\u3066\u304F\u3060\u3055\u3044\u3002");
    ASSERT_GE(t->numLines(), 2);
    EXPECT_NE(t->getLineText(0), "OK ") << "the line fills up past the space";
    for (int i = 0; i < t->numLines(); ++i) {
        SCOPED_TRACE(t->getLineText(i));
        EXPECT_NE(t->getLineText(i).rfind("\u3002", 0), 0u) << "no line starts with the full stop";
        EXPECT_LE(t->lines()[static_cast<size_t>(i)].width, t->width() - 4 + 1e-6);
    }
    // The full stop goes down with the kana before it, not alone.
    t->setWidth(4 + em * 3.5);
    t->setText("\u3042\u3044\u3046\u3002\u3048\u304A");
    ASSERT_EQ(t->numLines(), 3);
    EXPECT_EQ(t->getLineText(0), "\u3042\u3044");
    EXPECT_EQ(t->getLineText(1), "\u3046\u3002\u3048");
    EXPECT_EQ(t->getLineText(2), "\u304A");
    for (const char* closing : {"\u3001", "\uFF01", "\uFF1F"}) {
        t->setText(std::string("\u3042\u3044\u3046") + closing + "\u3048");
        EXPECT_EQ(t->getLineText(0), "\u3042\u3044") << closing;
    }
    // Korean breaks at its spaces, never inside a word: "게임을 저장하고 계속하세요".
    Font::setLocale("ko_KR");
    const double hangul = Font::face("_sans", false, false)->advance(0xAC8C, 20);
    t->setWidth(4 + hangul * 6.5);
    t->setText("\uAC8C\uC784\uC744 \uC800\uC7A5\uD558\uACE0 \uACC4\uC18D\uD558\uC138\uC694");
    ASSERT_EQ(t->numLines(), 3);
    EXPECT_EQ(t->getLineText(0), "\uAC8C\uC784\uC744 ");
    EXPECT_EQ(t->getLineText(1), "\uC800\uC7A5\uD558\uACE0 ");
    EXPECT_EQ(t->getLineText(2), "\uACC4\uC18D\uD558\uC138\uC694");
    // Latin text still breaks at its spaces, and a word longer than the line inside.
    auto w = field(20);
    w->setWordWrap(true);
    w->setMultiline(true);
    w->setWidth(4 + 12.04 * 8);
    w->setText("one two three four");
    EXPECT_EQ(w->getLineText(0), "one two ");
    w->setText("abcdefghijkl");
    EXPECT_EQ(w->getLineText(0), "abcdefg");
    EXPECT_EQ(w->getLineText(1), "hijkl");
    Font::setLocale("en_US");
}

// A bold CJK caption draws from the bold CJK face where one is installed:
// heavier strokes than the regular face, like the bold digits beside it.
TEST_F(TextFieldTest, BoldCjkTextsTakeTheBoldCjkFaceWhereInstalled) {
    if (Font::findFile(Font::CJK_BOLD_FILE).empty()) GTEST_SKIP() << "no bold CJK face installed";
    Font::setLocale("ja_JP");
    auto ink = [](bool bold, uint32_t c) {
        const auto& g = Font::face("_sans", bold, false)->glyph(c, 40);
        long sum = 0;
        for (uint8_t v : g.coverage) sum += v;
        return sum;
    };
    for (uint32_t c : {0x4FDD, 0x3059, 0xC800}) {  // 保, す, 저
        EXPECT_GT(ink(true, c), ink(false, c) * 1.15) << std::hex << c;
    }
    EXPECT_EQ(Font::cjkFace(false), Font::fileFace(Font::CJK_FILE)) << "regular texts keep their face";
    Font::setLocale("en_US");
}

}  // namespace
