/*
 * Fills the art pieces of the result page and turns mouse input on its two buttons into page
 * events. The constructors look up named children of the art and set fonts and localized labels;
 * setMyInfo and changeContent then write one record's values and switch parts on or off. A button
 * keeps its own pressed flag and raises its event on its parent. Lookups may come back empty, so
 * the small helpers skip an empty pointer and a part absent from the art is passed over.
 */
#include "Game/Display/LeaderBoard/ResultPageParts.h"

#include "Game/Display/DialogUtil.h"
#include "Game/Display/LeaderBoard/ResultPageDialogMobile.h"
#include "Game/Events/LeaderBoardEvent.h"
#include "QLocalization/QLoc.h"
#include "config/MathUtil.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {

using QLocalization::QLoc;

void show(const std::shared_ptr<platform::DisplayObject>& o, bool on) {
    if (o) o->setVisible(on);
}

/// The art's embedded font in "en_US", the device's in other locales.
void localeFont(const std::shared_ptr<platform::TextField>& t) {
    if (t) DialogUtil::getInstance().setEmbedFont(*t);
}

// Player names use the device's font in every locale, since an embedded font shows only the glyphs
// packed with it.
void systemFont(const std::shared_ptr<platform::TextField>& t) {
    if (t) t->setEmbedFonts(false);
}

void setText(const std::shared_ptr<platform::TextField>& t, const std::string& text) {
    if (t) t->setText(text);
}

}  // namespace

ResultPageBaseBoardMobile::ResultPageBaseBoardMobile() {
    title = findChild<platform::TextField>("title");
    prompt_top3 = findChild<platform::TextField>("prompt_top3");
    prompt = findChild<platform::TextField>("prompt");
    my_name = findChild<platform::TextField>("my_name");
    my_score = findChild<platform::TextField>("my_score");
    my_rank = findChild<platform::TextField>("my_rank");
    prompt_arrow = getChildByName("prompt_arrow");
    rank1 = getChildByName("rank1");
    rank2 = getChildByName("rank2");
    rank3 = getChildByName("rank3");
    my_rank_bg = getChildByName("my_rank_bg");
    my_icon_blank = getChildByName("my_icon_blank");
    bg = getChildByName("bg");
    for (const auto& t : {title, prompt_top3, prompt, my_score, my_rank}) localeFont(t);
    systemFont(my_name);
    setText(title, QLoc::t("Dialogs", "UI_Dialog_ResultPage_IPhone_Title"));
    setText(prompt_top3, QLoc::t("Dialogs", "UI_Dialog_ResultPage_IPhone_You_Win"));
    setText(prompt, QLoc::t("Dialogs", "UI_Dialog_ResultPage_IPhone_You"));
}

// Ranks 1 to 3 show one medal and the notice and hide the own row; any other rank, 0 and below
// included, does the reverse. Rank 2 turns on rank2 and prompt_top3; rank 7 hides all three medals
// and writes 7 into my_rank.
void ResultPageBaseBoardMobile::setMyInfo(int64_t rank, int64_t score, const std::string& name) {
    show(rank1, rank == 1);
    show(rank2, rank == 2);
    show(rank3, rank == 3);
    const bool medal = rank >= 1 && rank <= 3;
    show(prompt_top3, medal);
    for (const auto& o : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{
             prompt, prompt_arrow, my_name, my_score, my_rank, my_rank_bg, my_icon_blank})
        show(o, !medal);
    // With a medal the own row is hidden, so its texts keep whatever an earlier call wrote.
    if (medal) return;
    setText(prompt, QLoc::t("Dialogs", "UI_Dialog_ResultPage_IPhone_You"));
    setText(my_name, name);
    setText(my_score, MathUtil::number_format(static_cast<int32_t>(score)));
    setText(my_rank, std::to_string(rank));
}

ResultPageTileTop3::ResultPageTileTop3() {
    player_name = findChild<platform::TextField>("player_name");
    player_score = findChild<platform::TextField>("player_score");
    rank1 = getChildByName("rank1");
    rank2 = getChildByName("rank2");
    rank3 = getChildByName("rank3");
    photo_blank = getChildByName("photo_blank");
    systemFont(player_name);
    localeFont(player_score);
}

// Each call sets all three medals, so a tile can be filled again for another row; a rank outside 1
// to 3 shows none.
void ResultPageTileTop3::changeContent(int rank, const std::string& name, int64_t score) {
    show(rank1, rank == 1);
    show(rank2, rank == 2);
    show(rank3, rank == 3);
    setText(player_name, name);
    setText(player_score, MathUtil::number_format(static_cast<int32_t>(score)));
}

ResultPageBtn::ResultPageBtn(std::string eventType, const char* titleKey) : m_eventType(std::move(eventType)) {
    m_up = getChildByName("up");
    m_down = getChildByName("down");
    title = findChild<platform::TextField>("title");
    if (title) {
        // The label takes no mouse events itself, so a press over it goes to the button.
        title->setMouseEnabled(false);
        localeFont(title);
        title->setText(QLoc::t("Dialogs", titleKey));
    }
    showPressed(false);
    addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onPress(); });
    addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onRelease(); });
    addEventListener(platform::MouseEvent::ROLL_OUT, [this](platform::Event&) { onOut(); });
}

void ResultPageBtn::showPressed(bool down) {
    show(m_up, !down);
    show(m_down, down);
}

void ResultPageBtn::onPress() {
    m_mouse_down = true;
    showPressed(true);
}

void ResultPageBtn::onRelease() {
    showPressed(false);
    // The flag is read and cleared before the event goes out, so one press raises at most one
    // event, and a listener finds the button already back in its up state.
    const bool wasPressed = m_mouse_down;
    m_mouse_down = false;
    // The page must be the button's direct parent; under any other parent a release raises
    // nothing.
    auto* page = dynamic_cast<ResultPageDialogMobile*>(parent());
    if (!wasPressed || !page) return;
    LeaderBoardEvent e(m_eventType);
    page->dispatchEvent(e);
}

// Leaving the button ends the press: press, drag off, come back and release raises no event.
void ResultPageBtn::onOut() {
    m_mouse_down = false;
    showPressed(false);
}

ResultPageBtnLater::ResultPageBtnLater() : ResultPageBtn(LeaderBoardEvent::RESULT_PAGE_ON_LATER, "later") {}
ResultPageBtnShare::ResultPageBtnShare()
    : ResultPageBtn(LeaderBoardEvent::RESULT_PAGE_ON_SHARE, "UI_Dialog_FTUE_Share_Btn") {}

}  // namespace qrx
