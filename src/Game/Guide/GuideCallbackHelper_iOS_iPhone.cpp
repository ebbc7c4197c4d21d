/*
 * Gives the tutorial script its phone-specific answers and actions, drawing on the running round,
 * the power-up selection dialog, the home page and the telemetry manager. Registration binds
 * script names to short lambdas; a lambda that merely acts returns false, while a predicate
 * returns what it tested. Two values outlive a single call: the tutorial section, moved on when
 * the round starts and when play is clicked, and the match count on the blackboard, which ends up
 * in telemetry names. Spotlights go through one shared routine that turns layout units into scaled
 * positions before handing them to the guide.
 */
#include "Game/Guide/GuideCallbackHelper_iOS_iPhone.h"

#include "Game/Bundles/SoundBundle.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/Guide/FTUEUtil.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Sounds/Sounds.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/gpu/GpuLayer.h"

namespace qrx {

namespace {
using Elements = GuideCallbackHelper::Elements;

/// The registry's selection, only while it exists: before its art has
/// arrived every selection predicate answers false.
std::shared_ptr<PowerUpSelectionDialog_iOS_iPhone> selection() { return RoundScreens::selectionDialog(); }

// The visible flag belongs to one object, so a dialog inside a hidden parent still reports true
// for itself. Walking up the ancestors catches that case; one hidden link is enough to answer
// false.
bool shownOnStage(const platform::DisplayObject& o) {
    if (!o.stage() || !o.visible()) return false;
    for (auto* p = o.parent(); p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

// Both factors apply to positions and sizes alike, so a hole keeps its proportions. With a ratio
// of 2 and a scale of 1.5, for example, 100 layout units become 300.
double layout(double v) { return v * Defines::Offset_Ratio * Defines::scaleXY; }

/// One hole of layout units, scaled, on the GPU layer's classic overlay.
void spotlightOn(Guide* g, const Elements* e, const char* cx, const char* cy) {
    if (!g) return;
    // Without a GPU layer the overlay is null, and the guide is still called with it.
    auto* overlay = Global::gameGpuLayer ? Global::gameGpuLayer->nativeOverlay().get() : nullptr;
    std::vector<platform::Point> centers, sizes;
    // Just the first element is read, giving one centre and one size, so the two lists keep equal
    // length. With no element both stay empty and the request carries no hole. A missing attribute
    // reads as 0.
    if (e && !e->empty()) {
        const auto& n = (*e)[0];
        centers.push_back({layout(n.attribute(cx).as_double()), layout(n.attribute(cy).as_double())});
        sizes.push_back({layout(n.attribute("sizeWidth").as_double()), layout(n.attribute("sizeHeight").as_double())});
    }
    g->displaySpotLight(overlay, centers, sizes, GuideConstants::MASK_STYLE_RECTANGLE, GuideConstants::MASK_GAME, 0.7);
}
}  // namespace

// A count that was not yet recorded reads as 0, so "digging_" becomes "digging_0" before the first
// match and "digging_3" after three.
std::string GuideCallbackHelper_iOS_iPhone::withMatchCount(const std::string& s) {
    return s + std::to_string(Global::guideData.value("gemMatchCount", 0));
}

// Order matters here: the board is reset, the chosen power-ups are replaced by an empty list, and
// then the round starts, so that it begins with no choice left over from earlier. Each use of the
// board or the interface is guarded, and the section is recorded even when both are absent.
void GuideCallbackHelper_iOS_iPhone::startGameIOS() {
    auto* b = Global::gameBoard;
    if (b) b->reset();
    GemBoxModel::choicePowerUps = std::make_shared<std::vector<std::string>>();
    if (b) b->startGame();
    if (Global::ui) Global::ui->resetTimeBar();
    Sounds::stopAnyLoopingSounds();
    Sounds::play(Sounds::NAME_LETS_GO_B);
    if (b) b->setGameState(GameBoard::GAME_STARTED);
    // Pausing is switched off just when the phone interface has a score bar. The flag is cleared
    // before the bar is asked to look at its pause button again, so the bar finds the new value.
    if (auto* hud = dynamic_cast<UI_iOS_iPhone*>(Global::ui.get()); hud && hud->getScoreBar()) {
        Global::pauseEnable = false;
        if (auto* bar = dynamic_cast<ScoreBar_iOS_iPhone*>(hud->getScoreBar().get())) bar->checkoutPauseButton();
    }
    Guide_iOS_iPhone::curSection = Guide_iOS_iPhone::SECTION_FIRST;
}

bool GuideCallbackHelper_iOS_iPhone::setSeenFlag(const Elements* e) { return GuideCallbackHelper::setSeenFlag(e); }

bool GuideCallbackHelper_iOS_iPhone::displaySpotlight(const Elements* e) {
    spotlightOn(m_guide, e, "centerX", "centerY");
    return true;
}

// Answers whether at least one tile of the type lies in the row range. A missing type answers
// false without a search, and a missing row bound counts as 0.
bool GuideCallbackHelper_iOS_iPhone::hasTypeOfTile(const Elements* e) {
    const std::string type = attr(e, "tileType");
    if (!e || type.empty()) return false;
    int minRow = wholeNumber(attr(e, "minRow")), maxRow = wholeNumber(attr(e, "maxRow"));
    // Tall screens have two more rows above the dirt.
    if (Defines::is_IPhone5) {
        // A lower bound of 0 means "from the top" and stays, so that the two extra rows are
        // searched too: rows 0 to 5 become 0 to 7, while rows 3 to 5 become 5 to 7.
        if (minRow != 0) minRow += 2;
        maxRow += 2;
    }
    const std::string hidden = attr(e, "hiddenType");
    // An empty hidden type is passed as no value at all, which keeps "not given" distinct from a
    // type whose name is empty.
    return !FTUEUtil::getTilesByTileType(type, minRow, maxRow,
                                         hidden.empty() ? std::nullopt : std::optional<std::string>(hidden))
                .empty();
}

// Answers true whether or not something was counted, so an entry without a counter name passes
// quietly.
bool GuideCallbackHelper_iOS_iPhone::trackCounter(const Elements* e) {
    if (!e || e->empty() || !(*e)[0].attribute("counter")) return true;
    const std::string kingdom = attr(e, "kingdom"), v = attr(e, "value");
    std::string phylum = attr(e, "phylum");
    // The count is added for these two exact pairs: "power_up" with "play_" after four matches
    // sends "play_4", while "digging" with "play_" is sent unchanged.
    if ((kingdom == "digging" && phylum == "digging_") || (kingdom == "power_up" && phylum == "play_"))
        phylum = withMatchCount(phylum);
    // A missing value counts as 1, but a value that does not start with a number is sent as 0.
    TrackManager::getInstance().count(attr(e, "counter"), kingdom, phylum, attr(e, "qclass"), attr(e, "family"),
                                      attr(e, "genus"), v.empty() ? 1 : wholeNumber(v));
    return true;
}

bool GuideCallbackHelper_iOS_iPhone::trackMilestone(const Elements* e) {
    if (!e || e->empty() || !(*e)[0].attribute("milestone")) return true;
    std::string v = attr(e, "value");
    // The whole value must equal one of the two prefixes. "digging_" gets the match count
    // appended; a value that already carries a number, such as "digging_2", goes out as written.
    if (v == "digging_" || v == "power_up_play_") v = withMatchCount(v);
    TrackManager::getInstance().milestone(attr(e, "milestone"), v);
    return true;
}

// The base names go in first, and since the first registration of a name stands, a lambda below
// cannot displace one of them. Some lambdas capture this helper, so it must live as long as the
// guide may call them.
void GuideCallbackHelper_iOS_iPhone::registerHandlers(Guide& g) {
    GuideCallbackHelper::registerHandlers(g);
    auto reg = [&g](const char* name, Guide::Callback fn) { g.registerCallback(name, std::move(fn)); };
    reg("useSpecialSound", [](const Elements*) {
        SoundBundle_FTUE b;
        Sounds::initSoundAssets(Sounds::loadBundleFromDir(b.directory(), b.ids()));
        return false;
    });
    reg("useNormalSound", [](const Elements*) {
        SoundBundle b;
        Sounds::initSoundAssets(Sounds::loadBundleFromDir(b.directory(), b.ids()));
        return false;
    });
    reg("startGameIOS", [](const Elements*) {
        startGameIOS();
        return false;
    });
    reg("isPowerUpSelectDlgShow", [](const Elements*) {
        auto d = selection();
        return d && shownOnStage(*d);
    });
    reg("isPowerUpNoVaClicked", [](const Elements*) {
        auto d = selection();
        return d && d->checkPurpleSelected();
    });
    // This predicate has a side effect: once the play click is seen, it moves the tutorial to its
    // second section before answering true. Asking before the click changes nothing.
    reg("isPowerUpPlayClicked", [](const Elements*) {
        auto d = selection();
        if (!d || !d->checkPlayClicked()) return false;
        Guide_iOS_iPhone::curSection = Guide_iOS_iPhone::SECTION_SECOND;
        return true;
    });
    // Touches one thing, the home page's visibility; the round and the blackboard are left as they
    // are.
    reg("resetGameState", [](const Elements*) {
        if (Global::ui && Global::ui->homePage()) Global::ui->homePage()->setVisible(true);
        return false;
    });
    reg("disableMcHomeInteractive", [](const Elements*) {
        // An empty list names no part that may be clicked. It is static so that the pointer handed
        // over stays valid after this call returns.
        static const std::vector<std::string> none;
        if (auto* home = McHome_iOS_iPhone::installed()) home->enableSomePartCanBeClick(&none);
        return false;
    });
    reg("enableMcHomeInteractive", [](const Elements*) {
        if (auto* home = McHome_iOS_iPhone::installed()) home->enableAllPartCanBeClick();
        return false;
    });
    reg("displayUISpotlight", [this](const Elements* e) {
        // Tall screens have their own centre attributes, but the hole's size comes from the same
        // two attributes on both. A script entry therefore needs both pairs of centres.
        if (Defines::is_IPhone5)
            spotlightOn(m_guide, e, "centerIPhone5X", "centerIPhone5Y");
        else
            spotlightOn(m_guide, e, "centerX", "centerY");
        if (auto d = selection()) d->enableMouseEvent(true);
        return false;
    });
    // An expired round counts as matched, so a script step waiting for this match cannot hang once
    // no further match is possible.
    reg("isGemMatchedInKalith", [this](const Elements* e) {
        if (GemBoxModel::isTimeUp()) return true;
        return isGemMatched(e);
    });
    reg("isGameNotPaused", [](const Elements*) { return !GemBoxModel::pauseGame; });
    // Attaches the match recorder under the same name as the predicate, because isGemMatched can
    // report only what a recorder has noted. Repeating it on the same board has no effect.
    g.registerPreCallback("isGemMatchedInKalith", [this](const Elements* e) {
        addGemMatchListner(e);
        return false;
    });
}

}  // namespace qrx
