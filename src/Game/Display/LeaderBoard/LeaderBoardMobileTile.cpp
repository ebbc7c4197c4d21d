/*
 * Fills and switches the single tile clip that leaderboard rows are painted from. The constructor
 * binds the named parts and sets fonts; a caller then sets the row's values, picks score or kalith
 * mode and draws the tile into its own bitmap. Because the same clip serves one row after another,
 * whatever a caller does not set stays from the row before. Parts that were not found stay null
 * and are passed over by the setters.
 */
#include "Game/Display/LeaderBoard/LeaderBoardMobileTile.h"

#include "Engine/Test/TestConsole.h"
#include "Game/Display/UIManager.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"

namespace qrx {

namespace {
// Keeps the tile used while the registry has none; the hook drops it.
std::shared_ptr<LeaderBoardMobileTile>& own() {
    static std::shared_ptr<LeaderBoardMobileTile> s;
    static const platform::ProcessResetHook hook([] { own().reset(); });
    return s;
}

template <class T>
void bindPart(const LeaderBoardMobileTile& tile, std::shared_ptr<T>& field, const char* name) {
    // Each missing part is reported by name when a tile is built, and its field stays null.
    field = tile.findChild<T>(name);
    if (!field) engine::TestConsole::FATAL(std::string("LeaderBoardMobileTile fail to access ") + name);
}

void show(const std::shared_ptr<platform::DisplayObject>& o, bool v) {
    if (o) o->setVisible(v);
}
void setText(const std::shared_ptr<platform::TextField>& f, const std::string& t) {
    if (f) f->setText(t);
}
}  // namespace

LeaderBoardMobileTile::LeaderBoardMobileTile() {
    bindPart(*this, rank, "rank");
    bindPart(*this, player_name, "player_name");
    bindPart(*this, score, "score");
    bindPart(*this, kalith, "kalith");
    bindPart(*this, trophy_1st_num, "trophy_1st_num");
    bindPart(*this, trophy_2nd_num, "trophy_2nd_num");
    bindPart(*this, trophy_3rd_num, "trophy_3rd_num");
    bindPart(*this, icon_kalith, "icon_kalith");
    bindPart(*this, icon_achievement, "icon_achievement");
    bindPart(*this, rank_me, "rank_me");
    bindPart(*this, rank_other, "rank_other");
    bindPart(*this, bg_me, "bg_me");
    bindPart(*this, photo_frame, "photo_frame");
    bindPart(*this, photo_blank, "photo_blank");
    bindPart(*this, trophy_1, "trophy_1");
    bindPart(*this, trophy_2, "trophy_2");
    bindPart(*this, trophy_3, "trophy_3");
    if (player_name) {
        // The size follows the screen: a ratio of 2 gives 28. The format is set both as the
        // default, for names assigned later, and on the text already in the field.
        platform::TextFormat f("ArialMT", 14 * Defines::Offset_Ratio, 0x402323, true);
        player_name->setDefaultTextFormat(f);
        player_name->setTextFormat(f);
    }
    // Editor text keeps its embedded fonts only in English.
    if (Global::preferredLocale != "en_US")
        for (auto* t : {&rank, &player_name, &score, &kalith, &trophy_1st_num, &trophy_2nd_num, &trophy_3rd_num})
            if (*t) (*t)->setEmbedFonts(false);
    // icon_kalith stays hidden in both modes; icon_achievement comes back in selectKalithMode.
    show(icon_kalith, false);
    show(icon_achievement, false);
}

std::shared_ptr<LeaderBoardMobileTile> LeaderBoardMobileTile::getSharedInstance() {
    // Asked first on every call, so the registry's tile replaces the fallback once it exists.
    if (Global::uiManager)
        if (auto t = Global::uiManager->getSingleDialogAs<LeaderBoardMobileTile>("LeaderBoardMobileTile")) return t;
    auto& s = own();
    if (!s) s = platform::ArtLibrary::getInstance().createAs<LeaderBoardMobileTile>("LeaderBoardMobileTile");
    if (!s) {
        engine::TestConsole::FATAL("LeaderBoardMobileTile.getSharedInstance no art");
        // A tile without art has no parts, so its setters do nothing and drawPhotoFrame returns
        // false, but callers can dereference the result without a null test. It is kept, so the
        // art is not requested again until the slot is emptied.
        s = std::make_shared<LeaderBoardMobileTile>();
    }
    return s;
}

void LeaderBoardMobileTile::setRank(int n) { setText(rank, std::to_string(n)); }

void LeaderBoardMobileTile::setUserName(const std::string& text) { setText(player_name, text); }

void LeaderBoardMobileTile::setScore(const std::string& text) {
    // Tested here because the shrink below dereferences the field.
    if (!score) return;
    score->setText(text);
    // Runs after the text is set, since the fit depends on that text.
    norvo2::QuiUtil::shrinkFontToHSize(*score);
}

void LeaderBoardMobileTile::setKalith(const std::string& text) {
    if (!kalith) return;
    kalith->setText(text);
    norvo2::QuiUtil::shrinkFontToHSize(*kalith);
}

// Switches rank_me alone; rank_other and bg_me keep their state.
void LeaderBoardMobileTile::setMe(bool me) { show(rank_me, me); }

// The counts are written whatever the mode; the mode methods decide whether they are seen.
void LeaderBoardMobileTile::setTrophy(int first, int second, int third) {
    setText(trophy_1st_num, std::to_string(first));
    setText(trophy_2nd_num, std::to_string(second));
    setText(trophy_3rd_num, std::to_string(third));
}

// Both mode methods set the same nine parts, so either one fully undoes the other when the next
// row uses a different mode.
void LeaderBoardMobileTile::selectScoreMode() {
    for (auto* o : {&trophy_1, &trophy_2, &trophy_3}) show(*o, true);
    for (auto* t : {&score, &trophy_1st_num, &trophy_2nd_num, &trophy_3rd_num}) show(*t, true);
    show(kalith, false);
    show(icon_achievement, false);
}

void LeaderBoardMobileTile::selectKalithMode() {
    show(kalith, true);
    show(icon_achievement, true);
    show(score, false);
    for (auto* o : {&trophy_1, &trophy_2, &trophy_3}) show(*o, false);
    for (auto* t : {&trophy_1st_num, &trophy_2nd_num, &trophy_3rd_num}) show(*t, false);
}

bool LeaderBoardMobileTile::drawPhotoFrame(platform::BitmapData& canvas, double x, double y, double side) const {
    // With a side of zero or less there is no photo to frame.
    if (!photo_frame || !photo_blank || side <= 0) return false;
    const double blank = photo_blank->width();
    // Written as a negation so that NaN is rejected along with zero and negative widths, before
    // the division.
    if (!(blank > 0)) return false;
    // The frame is drawn for the art's photo size: any other photo scales it.
    const double s = side / blank;
    // The frame's offset from the photo is scaled with it. With a blank 50 wide at x 10, a frame
    // at x 8 and side 100, s is 2 and the frame lands at x + (8 - 10) * 2, which is 4 pixels left
    // of the photo.
    canvas.draw(*photo_frame, platform::Matrix(s, 0, 0, s, x + (photo_frame->x() - photo_blank->x()) * s,
                                               y + (photo_frame->y() - photo_blank->y()) * s));
    return true;
}

}  // namespace qrx
