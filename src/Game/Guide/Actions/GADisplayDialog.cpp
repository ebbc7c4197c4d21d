/*
 * Shows the dialog a guide step names and decides when that step ends. createFromXml takes the
 * first dialog element whose experiment condition fits; enter turns its type into a class name,
 * makes the dialog, gives it its data and shows it. Text tips end the step at once, while other
 * dialogs hold it until their CLOSE event reaches onDialogClose. m_dialog and m_closeConn belong
 * to the current showing and are reset on every enter. The phone class handles three types itself
 * and leaves the rest to the base.
 */
#include "Game/Guide/Actions/GADisplayDialog.h"

#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/ExperimentManager.h"
#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog.h"
#include "Game/Display/Dialogs/MFS/MFSWallDialog.h"
#include "Game/Display/Dialogs/PowerUpSelection/PowerUpSelectionDialog_iOS_iPhone.h"
#include "Game/Display/Dialogs/RoundScreens.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/Tip/TileTip.h"
#include "Game/Guide/Dialogs/FtueInvite.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Guide/Dialogs/TutorialTipDialog.h"
#include "Game/Guide/GuideCallbackHelper.h"
#include "Game/Guide/TutorialDialog.h"
#include "QLocalization/QLoc.h"
#include "config/ClassRegistry.h"
#include "config/Defines.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/art/ArtLibrary.h"
#include "platform/events/Event.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {
std::string text(pugi::xml_node n, const char* name) { return n.attribute(name).as_string(); }

/// The type that shows nothing.
bool endsAtOnce(const std::string& type) { return type == GADisplayDialog::TYPE_HUD; }

// An object's own visible flag says nothing about its ancestors, so the walk goes up to the root:
// one hidden container is enough to answer false.
bool shownOnStage(const platform::DisplayObject& o) {
    if (!o.stage() || !o.visible()) return false;
    for (auto* p = o.parent(); p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}
}  // namespace

// The type strings of the XML are not class names: "TipDialog", for example, becomes
// "TutorialTipDialog". An empty result covers HUD, PowerUpSelect and unknown types, and make turns
// it into null.
std::string GADisplayDialog::classOfType(const std::string& type) {
    if (type == TYPE_WELCOME) return "WelcomeDialog";
    if (type == TYPE_TIP) return "TutorialTipDialog";
    if (type == TYPE_CLEAR_DIRT) return "ClearDirtToDigDownDialog";
    if (type == TYPE_UNLOCK_POWERUP) return "UnlockPowerUpDialog";
    if (type == TYPE_COLLECT_KALITH) return "CollectKalithDialog";
    if (type == TYPE_FTUE_SHARE) return "FtueShare";
    if (type == TYPE_FTUE_INVITE) return "FtueInvite";
    if (type == TYPE_MFS_WALL) return "MFSWallDialog";
    if (type == TYPE_OUT_OF_ENERGY) return "OutOfEnergyDialog";
    if (type == TYPE_LEVEL_UP) return "LevelUpDialog";
    if (type == TYPE_TIP_FOR_TILE) {
        // The class factory may name another class for this tooltip; the fixed name serves when
        // there is no factory instance or it has no entry.
        const std::string cls =
            GameClassFactory::hasInstance() ? GameClassFactory::getInstance().classNameOf("tooltipForTile") : "";
        return cls.empty() ? "ToolTipForTile" : cls;
    }
    return {};
}

bool GADisplayDialog::knownType(const std::string& type) const {
    // HUD has no class, so without the first test it would be reported as an unknown type.
    return endsAtOnce(type) || !classOfType(type).empty();
}

// Tests the element against the player's experiment variant. With expvars "1,3", variant 3 matches
// the second part and variant 2 matches none. Parts are compared as text without trimming, so
// spaces around the commas count.
bool GADisplayDialog::isDialogValid(pugi::xml_node element) {
    const std::string exp = text(element, "expname"), vars = text(element, "expvars");
    // Both attributes are needed to make a condition; an element with only one of them is shown to
    // everybody.
    if (exp.empty() || vars.empty()) return true;
    const std::string variant = std::to_string(engine::ExperimentManager::currentVariant(exp));
    size_t start = 0;
    while (start <= vars.size()) {
        const size_t comma = vars.find(',', start);
        const std::string part = vars.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (part == variant) return true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return false;
}

bool GADisplayDialog::createFromXml(pugi::xml_node action) {
    auto list = checkAndGetElement(action, "dialog");
    if (list.empty()) return false;
    for (const auto& d : list) {
        // Elements for other variants are passed over, so the order in the XML decides which of
        // several fitting dialogs is used.
        if (!isDialogValid(d)) continue;
        m_type = text(d, "type");
        m_message = text(d, "text");
        m_xmldef = d;
        // An absent attribute must leave the default alone: reading it anyway would turn a life of
        // NEVER into 0.
        auto num = [&d](const char* n, double& into) {
            if (!text(d, n).empty()) into = d.attribute(n).as_double();
        };
        num("x", m_x);
        num("y", m_y);
        num("delay", m_delay);
        num("life", m_life);
        m_showBg = text(d, "showBg") == "true";
        // A type nothing shows would hold its sequence for ever: say so now.
        if (!knownType(m_type)) engine::ErrorManager::addError("Unknown tutorial dialog type: " + m_type);
        return true;
    }
    // No element fits this variant. The step is still accepted with an empty type, and enter then
    // finds no class and ends it at once, so the sequence goes on.
    return true;
}

// Tries the class table first, and only for classes registered as a QBaseDialog. The cast on the
// art library's result gives null for art of another kind, so callers must check for null.
std::shared_ptr<norvo2::QBaseDialog> GADisplayDialog::make(const std::string& className) {
    if (className.empty()) return nullptr;
    auto& r = ClassRegistry::instance();
    if (r.has(className) && r.get(className).isA<norvo2::QBaseDialog>())
        return r.get(className).create<norvo2::QBaseDialog>();
    // The browser's dialogs are made from their art, as the popup scheduler makes them.
    return std::dynamic_pointer_cast<norvo2::QBaseDialog>(platform::ArtLibrary::getInstance().create(className));
}

void GADisplayDialog::waitFor(const std::shared_ptr<norvo2::QBaseDialog>& d) {
    // The listener holds the step weakly: a dialog that outlives its step neither keeps it alive
    // nor calls into a destroyed one.
    std::weak_ptr<GuideAction> weak = weak_from_this();
    m_closeConn = d->addEventListener(platform::Event::CLOSE, [weak](platform::Event&) {
        if (auto self = std::static_pointer_cast<GADisplayDialog>(weak.lock())) self->onDialogClose();
    });
}

void GADisplayDialog::showAndWait(const std::shared_ptr<norvo2::QBaseDialog>& d, bool track) {
    m_dialog = d;
    // Listening and tracking come before showing, so a dialog that closes while it is being shown
    // still ends the step.
    waitFor(d);
    if (track && m_guide) m_guide->trackDialog(d);
    engine::PopupQueueManager::getInstance().showDialog(d, false);
}

void GADisplayDialog::showTip(const std::string& tipText, double x, double y) {
    // Keeps the step alive through removeState at the end, whatever the guide lets go of.
    auto keep = shared_from_this();
    auto d = make(classOfType(TYPE_TIP));
    if (d) {
        m_dialog = d;
        d->setData(TutorialTipDialog::Data{tipText, x, y, m_showBg, m_life});
        if (m_guide) m_guide->trackDialog(d);
        // A tip is no modal dialog: it shows itself (on the GPU layer's overlay),
        // not through the popup queue, so the board goes on taking taps.
        if (auto* delayed = dynamic_cast<IDelayedShow*>(d.get())) {
            // Such a dialog runs the delay itself; the others are shown by the delayed call below.
            delayed->delayShow(m_delay);
        } else {
            // Shown only while the tutorial still holds it (removeDialogs may have closed it).
            std::weak_ptr<norvo2::QBaseDialog> w = d;
            Guide* guide = m_guide;
            // The call holds the tip weakly and compares it with the guide's list, so a tip
            // removed during the delay is not shown late.
            platform::Tween::delayedCall(m_delay, [w, guide] {
                auto tip = w.lock();
                if (!tip || !guide) return;
                for (const auto& held : guide->dialogs())
                    if (held == tip) {
                        tip->show();
                        return;
                    }
            });
        }
    }
    // A tip holds nothing: the sequence goes on.
    removeState();
}

// Unlike a text tip, this one holds the step until it closes. The tile type and hidden type are
// read from the stored XML node at the time of showing.
void GADisplayDialog::showTileTip(int minRow, int maxRow, double scale) {
    auto d = make(classOfType(TYPE_TIP_FOR_TILE));
    if (!d) {
        // Without a dialog no CLOSE would ever come, so the step has to end here.
        removeState();
        return;
    }
    d->setData(TileTip{m_message, text(m_xmldef, "tileType"), minRow, maxRow, text(m_xmldef, "hiddenType")});
    if (scale != 1) {
        d->setScaleX(scale);
        d->setScaleY(scale);
    }
    showAndWait(d);
}

void GADisplayDialog::enter() {
    auto keep = shared_from_this();
    // A step can be entered again. Dropping the old dialog and its connection first keeps a late
    // CLOSE from the earlier showing from ending this one.
    m_dialog.reset();
    m_closeConn.disconnect();
    if (m_type == TYPE_TIP) {
        showTip(m_message, m_x, m_y);
        return;
    }
    if (m_type == TYPE_TIP_FOR_TILE) {
        showTileTip(GuideCallbackHelper::wholeNumber(text(m_xmldef, "minRow")),
                    GuideCallbackHelper::wholeNumber(text(m_xmldef, "maxRow")), 1);
        return;
    }
    // The level-up pays its level's awards once, whoever shows it first. A
    // round short of level 2 has no level to announce: the step passes.
    const int level = Global::player && Global::player->level() >= 2 ? static_cast<int>(Global::player->level()) : 0;
    // HUD and a level-up below level 2 give null, a later level-up gets a dialog for the level
    // reached, and other types are made from their class name.
    auto d = endsAtOnce(m_type) || (m_type == TYPE_LEVEL_UP && level < 2) ? nullptr
             : m_type == TYPE_LEVEL_UP                                    ? LevelUpDialog::forTutorial(level)
                                                                          : make(classOfType(m_type));
    if (!d) {
        // Nothing to wait for (no type, one shown elsewhere, or no such class): end now.
        removeState();
        return;
    }
    // The data must match the dialog's class, so each special type has its own branch. Share and
    // level-up dialogs get no data here, and the remaining types take the message text.
    if (m_type == TYPE_FTUE_INVITE)
        d->setData(FtueInvite::Data{true, std::nullopt});
    else if (m_type == TYPE_MFS_WALL)
        // No list: the wall asks the friend-list buffer for its preselected invitations.
        d->setData(MFSWallDialog::Data{MFSWallDialog::TYPE_INVITE, "", std::nullopt});
    else if (m_type != TYPE_FTUE_SHARE && m_type != TYPE_LEVEL_UP)
        d->setData(TutorialLessonDialog::Data{m_message});
    // The share dialog is waited for like the others but is not handed to the guide's tracking.
    showAndWait(d, m_type != TYPE_FTUE_SHARE);
}

void GADisplayDialog::onDialogClose() {
    auto keep = shared_from_this();
    // Disconnecting first means that a CLOSE raised while the guide removes the dialog cannot run
    // this method a second time.
    m_closeConn.disconnect();
    if (m_guide && m_dialog) m_guide->removeOneDialog(m_dialog.get());
    removeState();
}

// -- phone ---------------------------------------------------------------------------------

const std::vector<std::string>& GADisplayDialog_iOS_iPhone::tipKeys() {
    // These strings do double duty: they are the localisation keys and the values the XML's text
    // attribute is matched against, so a key left out would appear on screen as raw text.
    static const std::vector<std::string> keys = {"UI_Dialog_Tutorial_Tip_KeepMatch_Text1",
                                                  "UI_Dialog_Tutorial_Tip_KeepMatch_Text2",
                                                  "UI_Dialog_Tutorial_Tip_Text1",
                                                  "UI_Dialog_Tutorial_Tip_Text2",
                                                  "UI_Dialog_Tutorial_Tip_Text4",
                                                  "UI_Dialog_Tutorial_Tip_Text5",
                                                  "UI_Dialog_Tutorial_Tip_DIRT_Text1",
                                                  "UI_Dialog_Tutorial_Tip_DIRT_Text2",
                                                  "UI_Dialog_Tutorial_Tip_DIRT_Text3",
                                                  "UI_Dialog_Tutorial_Tip_DIRT_Text4",
                                                  "UI_Dialog_Tutorial_Tip_Collect_Kalith_Desc",
                                                  "UI_Dialog_Tutorial_Tip_Click_To_Fill",
                                                  "UI_Dialog_Tutorial_Tip_Bar_Not_Full",
                                                  "UI_Dialog_Tutorial_Tip_Keep_fill",
                                                  "UI_Dialog_Tutorial_Tip_Spawn_Power_Up",
                                                  "UI_Dialog_Tutorial_Tip_Intro_PowerUpSelect_Text1",
                                                  "UI_Dialog_Tutorial_Tip_Intro_PowerUpSelect_Text2",
                                                  "UI_Dialog_Tutorial_Tip_Intro_PowerUpSelect_Text3"};
    return keys;
}

GADisplayDialog_iOS_iPhone::GADisplayDialog_iOS_iPhone() {
    // tipMap is shared by all phone steps, so building a new step refreshes the texts for the
    // existing ones too.
    for (const auto& k : tipKeys()) tipMap[k] = QLocalization::QLoc::t("Dialogs", k);
}

bool GADisplayDialog_iOS_iPhone::knownType(const std::string& type) const {
    // PowerUpSelect has no entry in classOfType, so the base alone would report it as unknown.
    return type == TYPE_POWERUP_SELECT || GADisplayDialog::knownType(type);
}

void GADisplayDialog_iOS_iPhone::enter() {
    auto keep = shared_from_this();
    // Repeated from the base because the three types handled here return without reaching it.
    m_dialog.reset();
    m_closeConn.disconnect();
    if (m_type == TYPE_TIP) {
        auto it = tipMap.find(m_message);
        // A text that is no tip key is shown as it stands.
        showTip(it != tipMap.end() ? it->second : m_message, m_x * Defines::Offset_Ratio, m_y * Defines::Offset_Ratio);
        return;
    }
    if (m_type == TYPE_POWERUP_SELECT) {
        // The shared selection: the one whose Play the predicates read.
        auto d = RoundScreens::selectionDialog();
        if (!d) {
            removeState();
            return;
        }
        m_dialog = d;
        // Attached whether or not the dialog is already open, since its close is what ends the
        // step in both cases.
        waitFor(d);
        if (m_guide) m_guide->trackDialog(d);
        // A selection already on screen is only listened to. Otherwise the home screen switches to
        // it, and the popup queue serves when no home screen is installed.
        if (!shownOnStage(*d)) {
            if (auto* home = McHome_iOS_iPhone::installed())
                home->setUIState(McHome_iOS_iPhone::UI_STATE_POWERUPSELECTION);
            else
                engine::PopupQueueManager::getInstance().showDialog(d, false);
        }
        return;
    }
    if (m_type == TYPE_TIP_FOR_TILE) {
        int minRow = GuideCallbackHelper::wholeNumber(text(m_xmldef, "minRow"));
        int maxRow = GuideCallbackHelper::wholeNumber(text(m_xmldef, "maxRow"));
        // Rows 3 to 5 become 5 to 7 on the taller board. A minimum of 0 stays 0, so a range that
        // starts at the top still does: 0 to 5 becomes 0 to 7.
        if (Defines::is_IPhone5) {
            if (minRow != 0) minRow += 2;
            maxRow += 2;
        }
        showTileTip(minRow, maxRow, Defines::scaleXY);
        return;
    }
    // The remaining types need no phone handling; the base repeats the two resets, which changes
    // nothing by then.
    GADisplayDialog::enter();
}

}  // namespace qrx
