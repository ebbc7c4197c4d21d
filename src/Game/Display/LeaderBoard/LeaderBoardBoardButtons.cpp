/*
 * Turns press, roll-out and release on the leaderboard's buttons into one action per completed
 * tap. The base constructor hooks the three mouse events and keeps the pressed flag; a release
 * that finds the flag set calls the subclass's action(). The tab, list and flip buttons answer
 * with a LeaderBoardEvent on themselves, while Play calls the phone home page directly.
 */
#include "Game/Display/LeaderBoard/LeaderBoardBoardButtons.h"

#include "Engine/Test/TestConsole.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/LeaderBoardEvent.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace qrx {

LeaderBoardBoardButton::LeaderBoardBoardButton() {
    up = findChild("up");
    down = findChild("down");
    setMouseChildren(false);
    addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) {
        m_pressed = true;
        showLook(true);
    });
    addEventListener(platform::MouseEvent::ROLL_OUT, [this](platform::Event&) {
        m_pressed = false;
        showLook(false);
    });
    // The flag is copied and cleared before action() runs, so code reached from the action already
    // finds the button released.
    addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) {
        showLook(false);
        const bool act = m_pressed;
        m_pressed = false;
        if (act) action();
    });
}

// Either look may be null: art can lack one, and the flip button sets neither.
void LeaderBoardBoardButton::showLook(bool isDown) {
    if (up) up->setVisible(!isDown);
    if (down) down->setVisible(isDown);
}

void LeaderBoardBoardButton::raise(const char* type) {
    LeaderBoardEvent e(type);
    dispatchEvent(e);
}

LeaderBoardBtnPlay::LeaderBoardBtnPlay() { setUp(); }

// Runs twice for a plain button: in the constructor, where no children exist yet and it returns
// early, and again from makePlain() once "txt" is there.
void LeaderBoardBtnPlay::setUp() {
    txt = findChild<platform::TextField>("txt");
    if (!txt) return;
    if (Global::preferredLocale != "en_US") norvo2::FontLibrary::instance().setTextFormat(*txt);
    txt->setText(QLocalization::QLoc::t("Dialogs", "UI_Dialog_Home_Play"));
}

std::shared_ptr<LeaderBoardBtnPlay> LeaderBoardBtnPlay::makePlain() {
    auto b = std::make_shared<LeaderBoardBtnPlay>();
    const double r = Defines::Offset_Ratio, w = 150 * r, h = 34 * r;
    auto face = [&](uint32_t colour, const char* name) {
        auto s = std::make_shared<platform::Shape>();
        s->graphics().lineStyle(2, 0x2A1C10);
        s->graphics().beginFill(colour);
        s->graphics().drawRoundRect(0, 0, w, h, 12 * r);
        s->graphics().endFill();
        s->setName(name);
        b->addChild(s);
    };
    face(0x3FA34D, "up");
    face(0x2D7A38, "down");
    auto t = std::make_shared<platform::TextField>();
    t->setName("txt");
    t->setWidth(w);
    t->setHeight(h);
    t->setDefaultTextFormat(platform::TextFormat("_sans", 18 * r, 0xFFFFFF, true));
    b->addChild(t);
    // The base constructor looked for these before the faces were added, so they must be looked up
    // again here.
    b->up = b->findChild("up");
    b->down = b->findChild("down");
    // showLook() runs only on mouse events, so the pressed face, added above the other, has to be
    // hidden by hand.
    b->down->setVisible(false);
    b->setUp();
    return b;
}

std::string LeaderBoardBtnPlay::text() const { return txt ? txt->text() : std::string(); }

void LeaderBoardBtnPlay::action() {
    // No UI, no home page and a home page of another class all end as null here, so the tap is
    // logged and dropped.
    auto* home = Global::ui ? dynamic_cast<McHome_iOS_iPhone*>(Global::ui->homePage().get()) : nullptr;
    if (!home) {
        engine::TestConsole::FATAL("LeaderBoardMobileBaseBoardWrapper.clickOriClickBtn fail to access mc_home");
        return;
    }
    home->onPlayClick();
}

void LeaderBoardBtnScorePage::action() { raise(LeaderBoardEvent::FLIP); }

void LeaderBoardBtnAchievementPage::action() { raise(LeaderBoardEvent::FLIP); }

void LeaderBoardBtnAchievementList::action() { raise(LeaderBoardEvent::ACHIEVEMENT_LIST_BTN_CLICKED); }

LeaderBoardBtnFlip::LeaderBoardBtnFlip() {
    auto s = std::make_shared<platform::Shape>();
    s->graphics().beginFill(0x000000);
    s->graphics().drawRect(0, 0, 100, 80);
    s->graphics().endFill();
    addChild(s);
}

void LeaderBoardBtnFlip::action() { raise(LeaderBoardEvent::FLIP); }

}  // namespace qrx
