/*
 * Binds the named parts of the leaderboard's background art, sets it up once for the device class
 * and locale, then switches it between the score and achievement pages. The constructor removes
 * the other device class's backgrounds and fits the prompt before it selects the score page. Each
 * page selection goes through helpers that report a real change, and m_looks grows by one when
 * anything changed. The wrapper compares that count with the one it last drew to decide whether
 * its picture is out of date.
 */
#include "Game/Display/LeaderBoard/LeaderBoardMobileBaseBoard.h"

#include <cmath>

#include "Engine/Test/TestConsole.h"
#include "Game/Display/UIManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
// Holds the fallback instance that getSharedInstance builds when the registry has none; the hook
// drops it.
std::shared_ptr<LeaderBoardMobileBaseBoard>& own() {
    static std::shared_ptr<LeaderBoardMobileBaseBoard> s;
    static const platform::ProcessResetHook hook([] { own().reset(); });
    return s;
}

/// Each returns whether what the art shows changed.
bool show(const std::shared_ptr<platform::DisplayObject>& o, bool v) {
    if (!o || o->visible() == v) return false;
    o->setVisible(v);
    return true;
}
bool setText(const std::shared_ptr<platform::TextField>& f, const std::string& t) {
    // A part the art lacks counts as unchanged, so a null field cannot raise m_looks.
    if (!f) return false;
    // Compared as the field keeps it (its line ends are its own).
    const std::string before = f->text();
    f->setText(t);
    return f->text() != before;
}
std::string dialogs(const char* key) { return QLocalization::QLoc::t("Dialogs", key); }
}  // namespace

LeaderBoardMobileBaseBoard::LeaderBoardMobileBaseBoard() {
    bool reported = false;
    auto bind = [&](auto& field, const char* name) {
        using T = typename std::decay_t<decltype(field)>::element_type;
        field = findChild<T>(name);
        // Only the first missing part is reported; later ones stay null silently, which is why
        // each use of a part tests for null.
        if (!field && !reported) {
            reported = true;
            engine::TestConsole::FATAL(std::string("LeaderBoardMobileBase.testAssetsVars fail to access ") + name);
        }
    };
    bind(cover_left, "cover_left");
    bind(cover_right, "cover_right");
    bind(tab_title_left_cover, "tab_title_left_cover");
    bind(tab_title_left_bg, "tab_title_left_bg");
    bind(tab_title_right_cover, "tab_title_right_cover");
    bind(tab_title_right_bg, "tab_title_right_bg");
    bind(title, "title");
    bind(achievement_prompt, "achievement_prompt");
    bind(bg_score_iphone4, "bg_score_iphone4");
    bind(bg_score_iphone5, "bg_score_iphone5");
    bind(bg_achievement_iphone4, "bg_achievement_iphone4");
    bind(bg_achievement_iphone5, "bg_achievement_iphone5");

    // Only the screen class's own pair of backgrounds stays in the art.
    auto drop = [this](std::shared_ptr<platform::DisplayObject>& o) {
        // Takes the clip out only when it is a direct child, then clears the field, so page
        // selections pass over it as null.
        if (o && o->parent() == this) removeChild(o.get());
        o.reset();
    };
    const bool tall = Defines::is_IPhone5;
    for (auto* o : {&bg_score_iphone4, &bg_score_iphone5, &bg_achievement_iphone4, &bg_achievement_iphone5})
        show(*o, false);
    // On a tall screen bg_score_iphone5 is shown and both iphone4 clips are dropped; otherwise the
    // reverse. That lets the page methods name all four clips without asking for the device class.
    show(tall ? bg_score_iphone5 : bg_score_iphone4, true);
    if (tall) {
        drop(bg_score_iphone4);
        drop(bg_achievement_iphone4);
    } else {
        drop(bg_score_iphone5);
        drop(bg_achievement_iphone5);
    }
    // Must run before the texts below are set and fitted, since the font in use decides how wide
    // they come out.
    if (Global::preferredLocale != "en_US")
        for (auto* t : {&tab_title_left_cover, &tab_title_left_bg, &tab_title_right_cover, &tab_title_right_bg, &title,
                        &achievement_prompt})
            if (*t) (*t)->setEmbedFonts(false);
    setText(tab_title_left_cover, dialogs("UI_Dialog_LeaderBoard_IPhone_Score"));
    setText(tab_title_left_bg, dialogs("UI_Dialog_LeaderBoard_IPhone_Score"));
    setText(tab_title_right_cover, "Kalith");
    setText(tab_title_right_bg, "Kalith");
    if (achievement_prompt) {
        achievement_prompt->setText(dialogs("UI_Dialog_LeaderBoard_IPhone_Achievement_Prompt"));
        // The width pass sets the height to the wrapped text's; the height pass
        // fits the art's box, which ends above the list's first row.
        const double box = achievement_prompt->height();
        // The height was saved just above because this pass overwrites it; fitting the height
        // without putting it back would measure the text against itself.
        norvo2::QuiUtil::shrinkFontToHSize(*achievement_prompt);
        achievement_prompt->setHeight(box);
        norvo2::QuiUtil::shrinkFontToVSize(*achievement_prompt);
    }
    // Also hides the prompt, which has its text and font size by now, so the achievement page only
    // has to show it.
    selectScorePage();
    show(cover_left, false);
    show(cover_right, false);
    // Of the four tab titles only tab_title_left_cover stays visible; it is the one the page
    // methods rewrite.
    for (auto* t : {&tab_title_left_bg, &tab_title_right_bg, &tab_title_right_cover})
        if (*t) (*t)->setVisible(false);
}

// The registry is asked on each call, so its instance wins as soon as it exists, even if a
// fallback was handed out earlier. Without art the result is null, nothing is kept, and the next
// call tries again.
std::shared_ptr<LeaderBoardMobileBaseBoard> LeaderBoardMobileBaseBoard::getSharedInstance() {
    if (Global::uiManager)
        if (auto b = Global::uiManager->getSingleDialogAs<LeaderBoardMobileBaseBoard>("LeaderBoardMobileBaseBoard"))
            return b;
    auto& s = own();
    if (!s) s = platform::ArtLibrary::getInstance().createAs<LeaderBoardMobileBaseBoard>("LeaderBoardMobileBaseBoard");
    return s;
}

std::string LeaderBoardMobileBaseBoard::weeklyTournamentTitle() {
    // Rounds down to whole days: 216,000,000 ms is 2.5 days and gives 2, and anything under
    // 86,400,000 ms gives 0. The number fills the title and also goes into the lookup of the day
    // word.
    const int days =
        static_cast<int>(std::floor(LeaderBoardManager::timeLeftBeforeNextLeaderBoardReset() / 86400000.0));
    using QLocalization::QLoc;
    return QLoc::t("Dialogs", "UI_Dialog_LeaderBoard_IPhone_Title",
                   {{"num", days}, {"timeStr", QLoc::tk("Dialogs", "UI_Dialog_LeaderBoard_IPhone_Days", "", days)}});
}

void LeaderBoardMobileBaseBoard::selectScorePage() {
    // The results are gathered with |= because it runs every call; a short-circuiting || would
    // skip the remaining updates after the first change.
    bool changed = setText(tab_title_left_cover, dialogs("UI_Dialog_LeaderBoard_IPhone_Score"));
    changed |= setText(title, weeklyTournamentTitle());
    changed |= show(bg_score_iphone4, true);
    changed |= show(bg_score_iphone5, true);
    changed |= show(bg_achievement_iphone4, false);
    changed |= show(bg_achievement_iphone5, false);
    changed |= show(achievement_prompt, false);
    // One step per selection however many parts changed. Selecting the same page again on the same
    // day leaves the count alone.
    if (changed) ++m_looks;
}

void LeaderBoardMobileBaseBoard::selectAchievementPage() {
    bool changed = setText(tab_title_left_cover, dialogs("UI_Dialog_LeaderBoard_IPhone_Achievement"));
    // The title is emptied here and built afresh by selectScorePage, so coming back to the score
    // page picks up the current day count.
    changed |= setText(title, "");
    changed |= show(bg_score_iphone4, false);
    changed |= show(bg_score_iphone5, false);
    changed |= show(bg_achievement_iphone4, true);
    changed |= show(bg_achievement_iphone5, true);
    changed |= show(achievement_prompt, true);
    if (changed) ++m_looks;
}

}  // namespace qrx
