#include "Game/Display/ScreenClasses.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Guide/Dialogs/OutOfEnergyDialog.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Managers/PlayerManager.h"
#include "WebDialogsFixture.h"
#include "config/ClassRegistry.h"
#include "platform/display/TextField.h"

using qrx::OutOfEnergyDialog;
using webdialogtest::Json;

namespace {

class EnergyOffer : public webdialogtest::WebDialogsTest {
protected:
    /// Made by its class name and shown at once, as the tutorial's step does.
    EnergyOffer() { qrx::registerDialogClasses(qrx::ClassRegistry::instance()); }
    std::shared_ptr<OutOfEnergyDialog> openOffer() {
        auto& r = qrx::ClassRegistry::instance();
        EXPECT_TRUE(r.has("OutOfEnergyDialog"));
        auto d = std::dynamic_pointer_cast<OutOfEnergyDialog>(r.get("OutOfEnergyDialog").create<norvo2::QBaseDialog>());
        if (!d) return nullptr;
        conn = countCloses(*d);
        d->setData(qrx::TutorialLessonDialog::Data{"the step's message"});
        engine::PopupQueueManager::getInstance().showDialog(d, false);
        run(0.6);
        return d;
    }
    platform::ScopedConnection conn;
};

}  // namespace

// A Buy pressed again twice during the slide out and then on the close
// button, with cash for three: one purchase, one close, energy over its
// maximum, the cash and then the energy news; the dialog leaves the screen.
TEST_F(EnergyOffer, BuysOnceWhateverIsPressedDuringTheSlideOut) {
    record().setCash(30);
    record().setEnergyMax(50);
    record().setEnergy(50);
    std::vector<std::string> news;
    platform::ScopedConnection hub[2];
    int i = 0;
    for (const char* type : {qrx::PlayerEvent::CASH_CHANGED, qrx::PlayerEvent::ENERGY_CHANGED})
        hub[i++] = qrx::PlayerManager::getInstance().addEventListener(
            type, [&news](platform::Event& e) { news.push_back(e.type()); });
    auto d = openOffer();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->stage()) << "on the stage";
    EXPECT_EQ(d->okBtn->text(), "10");
    EXPECT_EQ(d->energy_num_Txt->text(), "25");
    EXPECT_NEAR(d->x(), OutOfEnergyDialog::DEST_X, 0.01);
    EXPECT_NEAR(d->y(), OutOfEnergyDialog::DEST_Y, 0.01);

    tapOn(*d->okBtn);
    run(0.1);
    tapOn(*d->okBtn);
    run(0.1);
    tapOn(*d->okBtn);
    tapOn(*d->closeBtn);
    EXPECT_EQ(record().cash(), 20);
    EXPECT_EQ(record().energy(), 75);
    EXPECT_EQ(news, (std::vector<std::string>{"cashChanged", "energyChanged"}));
    EXPECT_EQ(closes, 1);
    run(0.6);
    EXPECT_FALSE(d->stage()) << "slid out and removed";
    EXPECT_TRUE(console("OutOfEnergyDialog.purchaseEnergyFTUE").empty());
}

// Exactly the price leaves no cash; a cash short of it, or the close button,
// buys nothing; the shortfall alone tells the page console. Each closes once.
TEST_F(EnergyOffer, ThePriceIsCheckedAndTheCloseButtonBuysNothing) {
    struct Case {
        int cash;
        bool closeButton;
        int cashAfter, energyAfter;
        size_t consoleEntries;
    };
    for (const Case c : {Case{10, false, 0, 28, 0}, Case{9, false, 9, 3, 1}, Case{50, true, 50, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.cash << (c.closeButton ? " close" : " buy"));
        record().setCash(c.cash);
        record().setEnergy(3);
        closes = 0;
        page.clear();
        auto d = openOffer();
        ASSERT_TRUE(d);
        tapOn(c.closeButton ? static_cast<platform::DisplayObject&>(*d->closeBtn) : *d->okBtn);
        EXPECT_EQ(record().cash(), c.cashAfter);
        EXPECT_EQ(record().energy(), c.energyAfter);
        EXPECT_EQ(closes, 1);
        const auto entries = console("OutOfEnergyDialog.purchaseEnergyFTUE");
        ASSERT_EQ(entries.size(), c.consoleEntries);
        if (!entries.empty()) {
            EXPECT_EQ(entries[0],
                      Json::array({"OutOfEnergyDialog.purchaseEnergyFTUE", "cannot afford,cash,energy", 10, 25}));
        }
        run(0.7);
        EXPECT_FALSE(d->stage());
    }
}
