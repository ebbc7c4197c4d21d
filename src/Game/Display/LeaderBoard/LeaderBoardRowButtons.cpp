/*
 * Binds the gift buttons to their named art parts and writes their localized captions. The base
 * constructor finds the two looks and switches pointer input off; each derived constructor then
 * finds its own parts and hands its text field to setCaption. A part that is not found is reported
 * and left null, which the later code tolerates.
 */
#include "Game/Display/LeaderBoard/LeaderBoardRowButtons.h"

#include "Engine/Test/TestConsole.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
// Reports a missing or wrongly typed child and returns null, so callers must check the result
// before use.
template <class T>
std::shared_ptr<T> part(const platform::MovieClip& b, const char* name) {
    auto p = b.findChild<T>(name);
    if (!p) engine::TestConsole::FATAL(std::string("LeaderBoardRowButton fail to access ") + name);
    return p;
}
}  // namespace

LeaderBoardRowButton::LeaderBoardRowButton() {
    up = part<platform::DisplayObject>(*this, "up");
    down = part<platform::DisplayObject>(*this, "down");
    setMouseEnabled(false);
    setMouseChildren(false);
}

// Each look is checked by itself, so a button with one look missing can still switch the other.
void LeaderBoardRowButton::showBtnUp() {
    if (up) up->setVisible(true);
    if (down) down->setVisible(false);
}

void LeaderBoardRowButton::showBtnDown() {
    if (up) up->setVisible(false);
    if (down) down->setVisible(true);
}

// The font choices are made before the text is set, so the caption is written with its final
// format. A null field leaves the button without a caption.
void LeaderBoardRowButton::setCaption(platform::TextField* field, const char* key, bool throughFonts) {
    if (!field) return;
    if (Global::preferredLocale != "en_US") field->setEmbedFonts(false);
    if (throughFonts) norvo2::FontLibrary::instance().setTextFormat(*field);
    field->setText(QLocalization::QLoc::t("Dialogs", key));
}

LeaderBoardBtnSend::LeaderBoardBtnSend() {
    send = part<platform::TextField>(*this, "send");
    myst = part<platform::DisplayObject>(*this, "myst");
    setCaption(send.get(), "SGD_Send_Text", false);
}

LeaderBoardBtnCoverGive::LeaderBoardBtnCoverGive() {
    txt = part<platform::TextField>(*this, "txt");
    icon = part<platform::DisplayObject>(*this, "icon");
    setCaption(txt.get(), "UI_Dialog_LeaderBoard_Viral_Cover_Send", true);
}

LeaderBoardBtnCoverGet::LeaderBoardBtnCoverGet() {
    txt = part<platform::TextField>(*this, "txt");
    icon = part<platform::DisplayObject>(*this, "icon");
    setCaption(txt.get(), "UI_Dialog_LeaderBoard_Viral_Cover_Collect", true);
}

}  // namespace qrx
