#include <filesystem>
#include <fstream>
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
#include "platform/display/BitmapData.h"
#include "platform/display/Font.h"
#include "platform/display/FontFace.h"
#include "platform/display/TextField.h"
#include "support/FileText.h"
#include "support/TempDir.h"

using namespace norvo2;

namespace {

using qrxtest::readFile;

class DialogArtTest : public radtest::RadTest {
protected:
    DialogArtTest() {
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        // The shipped shared art, read through the same builder the art tool uses.
        auto p =
            platform::ArtPackage::fromDescription(readFile(QRX_ASSETS_DIR "/rad_kalith_dialog/src/ShareButton.json"));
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
    auto okBox = ok->getBounds(d.get()), panel = d->backing->getBounds(d.get());
    EXPECT_NEAR(okBox.x + okBox.width / 2, panel.x + panel.width / 2, 2) << "the OK button stays centred on the panel";

    driver.stage().addChild(d);
    int closes = 0;
    auto c = d->addEventListener(platform::Event::CLOSE, [&](platform::Event&) { ++closes; });
    auto p = d->closeBtn->localToGlobal({18, 18});
    driver.click(p.x, p.y);
    EXPECT_EQ(closes, 1);

    platform::BitmapData shot(800, 480, true, 0);
    shot.draw(driver.stage());
    EXPECT_NE(shot.getPixel32(static_cast<int>(d->x() + 20), static_cast<int>(d->y() + 100)), 0u) << "the panel draws";
}

// The shipped controls build with every part their classes bind.
TEST_F(DialogArtTest, TheShippedControlsHaveThePartsTheirClassesBind) {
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

TEST(DialogFontsTest, CjkLocalesGetAFaceWithTheirGlyphs) {
    EXPECT_TRUE(qrx::DialogArtSetup::needsCjkFace("ja_JP"));
    EXPECT_TRUE(qrx::DialogArtSetup::needsCjkFace("zh_TW"));
    EXPECT_FALSE(qrx::DialogArtSetup::needsCjkFace("fr_FR"));
    if (qrx::DialogArtSetup::findCjkFace().empty()) GTEST_SKIP() << "fonts-droid-fallback is not installed";
    platform::Font::reset();
    qrx::DialogArtSetup::installFonts("ko_KR");
    auto face = platform::Font::face("_sans", false, false);
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->familyName().find("Droid"), std::string::npos) << face->familyName();
    EXPECT_GT(face->glyph(0xD55C, 20).width, 0) << "Hangul";
    platform::Font::reset();
}
