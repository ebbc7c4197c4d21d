/*
 * Feeds key events to the egg manager and checks which typed words run an egg, what the prompt
 * shows and when it closes. A sequence begins with OPEN, collects characters and is judged on
 * ENTER, with CountingEgg recording the matches. Other tests cover the text roll's address rule
 * and its plain-text rendering. The last one joins both halves: a typed word fetches text from a
 * loopback server, and the resulting roll is followed on the clock until it leaves the stage.
 */
#include <gtest/gtest.h>

#include "Engine/Config.h"
#include "Engine/Display/StrokeTextField.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/EasterEggManager.h"
#include "Engine/Managers/TextRollEasterEgg.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "support/LoopbackServer.h"
#include "support/NetworkWait.h"
#include "support/ProcessReset.h"

namespace {

constexpr uint32_t OPEN = engine::EasterEggManager::KEY_OPEN;
constexpr uint32_t BS = platform::Keyboard::BACKSPACE;
constexpr uint32_t ENTER = platform::Keyboard::ENTER;

/// Counts its runs; registered beside the text roll.
class CountingEgg : public engine::IEasterEgg {
public:
    explicit CountingEgg(std::string code) : m_code(std::move(code)) {}
    const std::string& code() const override { return m_code; }
    void execute() override { ++runs; }
    int runs = 0;

private:
    std::string m_code;
};

// Makes the two registration calls public, so tests can swap the registered eggs.
class TestManager : public engine::EasterEggManager {
public:
    using EasterEggManager::addEasterEgg;
    using EasterEggManager::removeEasterEgg;
};

class TypedCodeTest : public ::testing::Test, protected qrxtest::ProcessReset {
protected:
    TypedCodeTest() {
        stage = std::make_shared<platform::Stage>(800, 600);
        engine::GlobalEngine::stage = stage.get();
        egg = std::make_shared<CountingEgg>("dig");
        mgr.addEasterEgg(egg);
    }
    ~TypedCodeTest() override { engine::GlobalEngine::stage = nullptr; }
    void key(uint32_t keyCode, uint32_t charCode = 0) {
        mgr.processKeyStroke(platform::KeyboardEvent(platform::KeyboardEvent::KEY_DOWN, true, true, charCode, keyCode));
    }
    void type(const std::string& word) {
        // Sends the upper-case letter as the key code and the letter as typed as the character, so
        // 'd' goes out as key 'D' with character 'd'. The cast to unsigned char is needed because
        // toupper is undefined for negative char values.
        for (char c : word) key(static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(c))), c);
    }
    // A null prompt field maps to a marker string, so the case table can state open and closed
    // prompts in one column.
    std::string prompt() const { return mgr.promptText() ? mgr.promptText()->text() : "<closed>"; }

    std::shared_ptr<platform::Stage> stage;
    TestManager mgr;
    std::shared_ptr<CountingEgg> egg;
};

TEST_F(TypedCodeTest, KeySequences) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> keys;  // key code, character
        int runs;
        std::string prompt;
    };
    // Matching goes by character, not by key code: the same keys D, I, G with capital characters
    // miss the code "dig". Shift carries character 0 and is still recorded, so the word after it
    // no longer matches.
    const std::vector<Case> cases = {
        {"word then enter", {{OPEN, '`'}, {'D', 'd'}, {'I', 'i'}, {'G', 'g'}, {ENTER, 13}}, 1, "<closed>"},
        {"capitals do not match", {{OPEN, '`'}, {'D', 'D'}, {'I', 'I'}, {'G', 'G'}, {ENTER, 13}}, 0, "<closed>"},
        {"enter at once", {{OPEN, '`'}, {ENTER, 13}}, 0, "<closed>"},
        {"backspace past empty", {{OPEN, '`'}, {'D', 'd'}, {BS, 8}, {BS, 8}}, 0, "Code: "},
        {"shift adds a character",
         {{OPEN, '`'}, {platform::Keyboard::SHIFT, 0}, {'D', 'd'}, {'I', 'i'}, {'G', 'g'}, {ENTER, 13}},
         0,
         "<closed>"},
        {"closed prompt ignores letters", {{'D', 'd'}, {'I', 'i'}, {'G', 'g'}, {ENTER, 13}}, 0, "<closed>"},
        {"backquote inside is a character", {{OPEN, '`'}, {'D', 'd'}, {OPEN, '`'}}, 0, "Code: d`"},
    };
    for (const auto& c : cases) {
        egg->runs = 0;
        for (auto [k, ch] : c.keys) key(k, ch);
        EXPECT_EQ(egg->runs, c.runs) << c.name;
        EXPECT_EQ(prompt(), c.prompt) << c.name;
        key(ENTER);  // leave the prompt closed for the next case
    }
}

TEST_F(TypedCodeTest, FiftyOneCharactersThenTheNextKeyCloses) {
    // The code is exactly as long as the prompt allows, so the run count shows whether a word at
    // the limit is still accepted.
    egg = std::make_shared<CountingEgg>(std::string(51, 'x'));
    mgr.removeEasterEgg("dig");
    mgr.addEasterEgg(egg);
    key(OPEN, '`');
    type(std::string(51, 'x'));
    key(ENTER);
    EXPECT_EQ(egg->runs, 1);  // 51 then Enter still runs

    key(OPEN, '`');
    type(std::string(51, 'x'));
    key('X', 'x');  // the 52nd closes the prompt, unrecorded
    EXPECT_FALSE(mgr.easterEggMode());
    key(ENTER);
    EXPECT_EQ(egg->runs, 1);
}

TEST_F(TypedCodeTest, PromptSitsOnTheStageWhileOpen) {
    key(OPEN, '`');
    ASSERT_TRUE(mgr.promptText());
    EXPECT_EQ(mgr.promptText()->parent(), stage.get());
    EXPECT_DOUBLE_EQ(mgr.promptText()->x(), 10);
    // Keeps the field alive after closing, when promptText() gives null, so that its removal from
    // the stage can be checked.
    auto field = mgr.promptText();
    key(ENTER);
    EXPECT_EQ(field->parent(), nullptr);
}

TEST(TextRoll, ServerTextIsNeverReadAsMarkup) {
    qrxtest::ProcessReset reset;
    const std::string markup = "<b>a</b><br>b";
    // Read as markup, the <br> would split the text into two lines. One line of 24 pixels and
    // unchanged text show that the tags stay literal.
    auto f = engine::TextRollEasterEgg::rollField(markup);
    EXPECT_EQ(f->text(), markup);
    EXPECT_EQ(f->numLines(), 1);
    EXPECT_DOUBLE_EQ(f->height(), 24);
}

TEST(TextRollUrl, OnlyHttpsOrALoopbackHost) {
    qrxtest::ProcessReset reset;
    struct Case {
        const char* base;
        const char* url;
    };
    // A base without a scheme gets http for the loopback address and https for another host, and a
    // trailing slash is not doubled. Plain http is accepted for the loopback host only.
    for (const Case c : {Case{"127.0.0.1", "http://127.0.0.1/credits.txt"},
                         Case{"http://127.0.0.1:8080/", "http://127.0.0.1:8080/credits.txt"},
                         Case{"app.example.org", "https://app.example.org/credits.txt"},
                         Case{"https://app.example.org", "https://app.example.org/credits.txt"},
                         Case{"http://app.example.org", ""}, Case{"file:///etc", ""}, Case{"", ""}}) {
        engine::Config::BASE_PATH = c.base;
        EXPECT_EQ(engine::TextRollEasterEgg::rollUrl(), c.url) << c.base;
    }
}

TEST_F(TypedCodeTest, TheRollShowsTheServersTextAsPlainTextAndScrollsAway) {
    qrxtest::LoopbackServer server;
    std::string text;
    // Thirty lines joined by 29 newlines; with none at the end there is no 31st line, and the
    // bitmap is 30 * 24 = 720 pixels high.
    for (int i = 0; i < 30; ++i) text += i ? "\nline" : "line";
    server.reply("GET", "/credits.txt", 200, text);
    engine::Config::BASE_PATH = server.url("");
    key(OPEN, '`');
    type("plumtan");
    key(ENTER);
    // The roll joins the stage only once the reply has arrived, so the network has to be pumped
    // before anything can be looked up.
    ASSERT_TRUE(qrxtest::pumpNetworkUntil([&] { return stage->numChildren() == 1; }));
    auto roll = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(stage->getChildAt(0));
    ASSERT_TRUE(roll);
    EXPECT_DOUBLE_EQ(roll->x(), 150);
    EXPECT_DOUBLE_EQ(roll->y(), 130);
    auto image = std::dynamic_pointer_cast<platform::Bitmap>(roll->getChildAt(0));
    ASSERT_TRUE(image);
    const int t = image->bitmapData()->height();
    EXPECT_EQ(t, 30 * 24);
    const int lines = t / 24;
    // For 30 lines this is 3000 + 11250 = 14250 ms, half way through the scroll. The next advance
    // reaches 25600 ms, 100 past the end at 3000 + 30 * 750 = 25500, where the image rests at 340
    // - 10 - 720 = -390 and the roll is off the stage.
    advance(3000 + lines * 750 / 2);
    EXPECT_LT(image->y(), 0);
    advance(lines * 750 / 2 + 100);
    EXPECT_DOUBLE_EQ(image->y(), 340 - 10 - t);
    EXPECT_EQ(stage->numChildren(), 0);
}

}  // namespace
