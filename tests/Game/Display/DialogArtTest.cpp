/*
 * Checks the shipped dialog art, and the fonts the game draws with, against the code that uses
 * them. The fixture turns the art's JSON description into a package in memory and loads it into
 * the art library; the tests then build a dialog and controls by symbol name and look at their
 * parts, layout and drawing. The font tests do without the fixture: they install the fonts for a
 * locale and ask the resulting faces for glyphs. Installed fonts are shared state, so these tests
 * reset them before installing and again at the end.
 */
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/qButtonExtension/FBQButton.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/qButtonExtension/QCommonToggleButton.h"
#include "Game/Display/qButtonExtension/QIconButton.h"
#include "norvo2/rad/RadFixture.h"
#include "norvo2/rad/buttons/QSelectableButton.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "norvo2/rad/lists/QComboBox.h"
#include "norvo2/rad/scrollbars/BaseScrollBar.h"
#include "platform/core/Utf8.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Font.h"
#include "platform/display/FontFace.h"
#include "platform/display/TextField.h"
#include "platform/gpu/BitmapFont.h"
#include "platform/gpu/TextField.h"
#include "support/FileText.h"
#include "support/TempDir.h"

using namespace norvo2;

namespace {

using qrxtest::readFile;

/// The spaces that draw nothing (no-break, narrow, ideographic).
bool isBlank(int cp) { return cp == 0xA0 || cp == 0x202F || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200B); }

class DialogArtTest : public radtest::RadTest {
protected:
    DialogArtTest() {
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        // The shipped shared art, read through the same builder the art tool uses.
        auto p =
            platform::ArtPackage::fromDescription(readFile(QRX_ASSETS_DIR "/rad_kalith_dialog/src/ShareButton.json"));
        // An ASSERT returns from its function and cannot be used in a constructor, so a failed
        // parse is recorded here and the check below keeps p from being dereferenced.
        EXPECT_TRUE(p.ok()) << p.error().message;
        if (p.ok())
            platform::ArtLibrary::getInstance().load("assets/rad_kalith_dialog/ShareButton.qxa", p->write(true));
    }
};

}  // namespace

// Every name the toolkit asks of the shipped dialog art exists there.
TEST_F(DialogArtTest, TheGenericDialogBindsLaysOutAndCloses) {
    auto d = make<QBaseDialog>("GenericDialog");
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->closeBtn, nullptr);
    ASSERT_NE(d->titleTxt, nullptr);
    ASSERT_NE(d->named("okBtn"), nullptr);
    ASSERT_NE(d->named("bodyTxt"), nullptr);
    EXPECT_EQ(d->titleTxt->text(), "title");
    EXPECT_EQ(d->titleTxt->getTextFormat().font.value_or(""), "HC") << "the placeholder maps to the game font";
    auto body = d->namedAs<platform::TextField>("bodyTxt");
    body->setText("A longer body text that has to wrap over several lines inside the panel of the dialog.");
    d->doLayout();
    EXPECT_NEAR(d->x() + d->width() / 2, 400, 1);
    auto ok = d->namedAs<qrx::QCommonButton>("okBtn");
    // Both boxes are taken in the dialog's own coordinates, so their centres can be compared
    // wherever the dialog stands.
    auto okBox = ok->getBounds(d.get()), panel = d->backing->getBounds(d.get());
    EXPECT_NEAR(okBox.x + okBox.width / 2, panel.x + panel.width / 2, 2) << "the OK button stays centred on the panel";

    driver.stage().addChild(d);
    int closes = 0;
    auto c = d->addEventListener(platform::Event::CLOSE, [&](platform::Event&) { ++closes; });
    // The driver takes stage coordinates, so a point 18 pixels into the close button is converted
    // first.
    auto p = d->closeBtn->localToGlobal({18, 18});
    driver.click(p.x, p.y);
    EXPECT_EQ(closes, 1);

    // The bitmap starts fully transparent, so a pixel other than 0 can only come from the drawing.
    // The point read is 20 right of and 100 below the dialog's origin.
    platform::BitmapData shot(800, 480, true, 0);
    shot.draw(driver.stage());
    EXPECT_NE(shot.getPixel32(static_cast<int>(d->x() + 20), static_cast<int>(d->y() + 100)), 0u) << "the panel draws";
}

// The shipped controls build with every part their classes bind.
TEST_F(DialogArtTest, TheShippedControlsHaveThePartsTheirClassesBind) {
    // Built without a type first, so that a failed cast can still print what was made.
    auto raw = make("TabButton");
    ASSERT_NE(raw, nullptr);
    auto tab = std::dynamic_pointer_cast<QTabButton>(raw);
    ASSERT_NE(tab, nullptr) << textForm(*raw);
    EXPECT_NE(tab->selected, nullptr);
    auto sw = make<qrx::QCommonToggleButton>("ToggleSwitch");
    ASSERT_NE(sw, nullptr);
    sw->toggle();
    EXPECT_EQ(sw->currentFrameLabel(), "toggled");
    auto icon = make<qrx::QIconButton>("IconButton");
    ASSERT_NE(icon, nullptr);
    // A state without a holder would end the search there and give a smaller count, so 4 means
    // that none did.
    EXPECT_EQ(icon->stateControllers().size(), 4u) << "every state has its icon holder";
    EXPECT_NE(make<qrx::FBQButton>("LoginButton"), nullptr);
    auto bar = make<VScrollBar>("ScrollBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->backing, nullptr);
    EXPECT_NE(bar->scrollButton, nullptr);
    auto combo = make<QComboBox>("ComboBox");
    ASSERT_NE(combo, nullptr);
    EXPECT_NE(combo->button, nullptr);
    EXPECT_NE(combo->list, nullptr);
    EXPECT_NE(combo->listContainer, nullptr);
    // Read before entries or layout can change it, as the width the panel must still have after
    // doLayout.
    const double editorWidth = combo->listContainer->backing->width();
    for (int i = 0; i < 3; ++i) {
        auto entry = make<QSelectableButton>("ComboEntry");
        entry->setText("Entry " + std::to_string(i + 1));
        combo->addItem(entry);
    }
    EXPECT_EQ(combo->list->items().size(), 3u);
    combo->doLayout();
    EXPECT_DOUBLE_EQ(combo->listContainer->backing->width(), editorWidth) << "the panel keeps its editor margins";
}

// Every character of every shipped locale's texts has a real glyph, not the
// missing-glyph box, in each face the game draws that locale with: the
// embedded fonts under en_US, the device "_sans" elsewhere, and the GPU
// layer's bitmap fonts everywhere.
TEST(DialogFontsTest, EveryShippedLocaleDrawsEveryCharacterOfItsTexts) {
    EXPECT_TRUE(qrx::DialogArtSetup::needsCjkFace("ja_JP"));
    EXPECT_TRUE(qrx::DialogArtSetup::needsCjkFace("zh_TW"));
    EXPECT_TRUE(qrx::DialogArtSetup::needsCjkFace("ko_KR"));
    EXPECT_FALSE(qrx::DialogArtSetup::needsCjkFace("fr_FR"));
    ASSERT_FALSE(qrx::DialogArtSetup::findCjkFace().empty())
        << platform::Font::CJK_FILE << " is missing: scripts/deps installs fonts-wqy-microhei";
    int locales = 0;
    // Each .xml file directly in the assets directory counts as one locale, named by its stem:
    // ja_JP.xml would give ja_JP.
    for (const auto& entry : std::filesystem::directory_iterator(QRX_ASSETS_DIR)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string locale = entry.path().stem().string();
        SCOPED_TRACE(locale);
        ++locales;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(entry.path().c_str()));
        // A set, so a character used many times is looked up once per face. The plain space and
        // the control characters below it are left out, as they have nothing to draw.
        std::set<int> chars;
        for (const auto& n : doc.select_nodes("//original"))
            for (int cp : platform::gpu::decodeUtf8(n.node().text().as_string()))
                if (cp > ' ') chars.insert(cp);
        // Without this floor, a file whose texts were not found would leave the set nearly empty
        // and pass the glyph checks below.
        ASSERT_GT(chars.size(), 20u);
        // Clears what the previous locale installed, so a glyph is not found in a font left over
        // from it.
        platform::Font::reset();
        platform::gpu::TextField::unregisterBitmapFont("FB");
        platform::gpu::TextField::unregisterBitmapFont("HC");
        qrx::DialogArtSetup::installFonts(locale);
        std::vector<std::string> names = {"_sans"};
        if (locale == "en_US") names = {"HC", "FB", "BB"};
        for (const auto& name : names) {
            auto face = platform::Font::face(name, false, false);
            ASSERT_NE(face, nullptr) << name;
            // Gathered rather than asserted one by one, so that a single failure lists all the
            // characters the face lacks.
            std::string missing;
            for (int cp : chars)
                if (!face->hasGlyph(static_cast<uint32_t>(cp)))
                    platform::appendUtf8(missing, static_cast<uint32_t>(cp));
            EXPECT_EQ(missing, "") << name << " (" << face->familyName() << ") has no glyph for these";
        }
        for (const char* gpu : {"FB", "HC"}) {
            auto font = platform::gpu::TextField::getBitmapFont(gpu);
            ASSERT_NE(font, nullptr) << gpu;
            std::string missing;
            for (int cp : chars) {
                const auto* ch = font->getChar(cp);
                // A character fails if the font has no entry for it, or has an entry without a
                // texture and is not blank. U+3000 with an entry but no texture passes, a letter
                // in the same state fails, and so does U+3000 without an entry.
                if (!ch || (!ch->texture && !isBlank(cp))) platform::appendUtf8(missing, static_cast<uint32_t>(cp));
            }
            EXPECT_EQ(missing, "") << "the GPU font " << gpu << " cannot draw these";
        }
    }
    // Guards the loop itself, which would pass on a directory without locale files. Adding or
    // removing a locale file means changing this number.
    EXPECT_EQ(locales, 13);
    platform::Font::reset();
}

// The device's face in a CJK locale is the CJK face, DejaVu behind it; the
// game's own fonts keep DejaVu's digits and letters and take only what
// DejaVu lacks from the CJK face.
TEST(DialogFontsTest, TheFallbackChainPicksAFaceGlyphByGlyph) {
    ASSERT_FALSE(qrx::DialogArtSetup::findCjkFace().empty());
    platform::Font::reset();
    qrx::DialogArtSetup::installFonts("ko_KR");
    auto sans = platform::Font::face("_sans", false, false);
    ASSERT_NE(sans, nullptr);
    EXPECT_NE(sans->familyName().find("WenQuanYi"), std::string::npos) << sans->familyName();
    auto dejaVu = platform::Font::fileFace("DejaVuSans.ttf");
    auto cjk = platform::Font::fileFace(platform::Font::CJK_FILE);
    ASSERT_TRUE(dejaVu && cjk);
    // U+2603 (a snowman) is DejaVu's alone: the chain reaches past its first face.
    ASSERT_FALSE(cjk->hasGlyph(0x2603));
    EXPECT_TRUE(sans->hasGlyph(0x2603));
    // Equal coverage at the same size shows which face drew the glyph, which hasGlyph on the chain
    // cannot tell.
    EXPECT_EQ(sans->glyph(0x2603, 20).coverage, dejaVu->glyph(0x2603, 20).coverage);
    EXPECT_EQ(sans->glyph(0xD55C, 20).coverage, cjk->glyph(0xD55C, 20).coverage) << "Hangul";
    EXPECT_FALSE(sans->hasGlyph(0x10FFFD)) << "a private-use code point nobody draws";
    auto text = platform::Font::face("HC", false, false);
    EXPECT_EQ(text->familyName(), "DejaVu Sans");
    // The digit is compared with the bold DejaVu file, so this pins the weight, which the family
    // name above does not show.
    EXPECT_EQ(text->glyph('7', 20).coverage, platform::Font::fileFace("DejaVuSans-Bold.ttf")->glyph('7', 20).coverage);
    // The bold text font takes the bold CJK face where one is installed.
    EXPECT_EQ(text->glyph(0x6DF1, 20).coverage, platform::Font::cjkFace(true)->glyph(0x6DF1, 20).coverage)
        << "the kanji of the depth text";
    platform::Font::reset();
}
