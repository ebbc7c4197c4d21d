/*
 * Collects popup requests in named queues and turns them into dialogs when a queue is shown.
 * schedulePopup appends, show maps each request type to a dialog class and its data, and
 * queueDialog hands the result to the toolkit's PopupQueueManager, which does the displaying. The
 * single instance and the mode live in a file-local slot, while the queues, the mode stack and the
 * shown marks belong to the instance. Both schedulePopup and showUserInvokedPopup do nothing
 * unless the mode is NORMAL.
 */
#include "Game/Managers/PopupManager.h"

#include "Engine/Managers/PopupQueueManager.h"
#include "Game/Classes/HudView.h"
#include "Game/Managers/PopupDialogData.h"
#include "Game/Managers/Viral/MFSRequests.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/ProgrammingError.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
// The mode sits beside the instance, not in it, so MODE() can be read or assigned before a
// scheduler exists. A process reset replaces the whole slot, which drops the instance and returns
// the mode to NORMAL.
struct Slot {
    std::shared_ptr<PopupManager> instance;
    std::string mode = PopupManager::NORMAL;
    bool constructing = false;
};
Slot& slot() {
    static Slot s;
    static const platform::ProcessResetHook hook([] { slot() = Slot(); });
    return s;
}

// Opens the constructor's gate only while `make` runs. The flag is cleared on an exception too,
// otherwise a failed attempt would leave the constructor open to anyone.
std::shared_ptr<PopupManager> makeScheduler(const std::function<std::shared_ptr<PopupManager>()>& make) {
    auto& s = slot();
    s.constructing = true;
    std::shared_ptr<PopupManager> p;
    try {
        p = make();
    } catch (...) {
        s.constructing = false;
        throw;
    }
    s.constructing = false;
    return p;
}
}  // namespace

PopupManager::PopupManager() {
    if (!slot().constructing) throw platform::ProgrammingError("PopupManager is made only by getInstance");
    // Indexing creates the three empty queues. schedulePopup and show only look names up, so a
    // queue missing from the map is ignored rather than created.
    for (const char* q : {LANDING_SCREEN_FIRST, LANDING_SCREEN_BACK, ONE_GAME_FINISH}) m_queues[q];
}

PopupManager::~PopupManager() = default;

PopupManager& PopupManager::getInstance() {
    auto& s = slot();
    if (!s.instance) {
        s.instance = makeScheduler([] {
            auto& f = GameClassFactory::getInstance();
            const std::string cls = f.classNameOf("PopupManager");
            // The factory is used only when its configured class name is registered; otherwise the
            // base scheduler is made.
            if (!cls.empty() && ClassRegistry::instance().has(cls))
                return f.createInstanceByName<PopupManager>("PopupManager");
            return std::make_shared<PopupManager>();
        });
    }
    return *s.instance;
}

bool PopupManager::setInstance(const std::function<std::shared_ptr<PopupManager>()>& make) {
    auto& s = slot();
    // An existing scheduler wins: `make` is not called and the caller gets false. A replacement
    // must therefore be installed before the first getInstance.
    if (s.instance) return false;
    s.instance = makeScheduler(make);
    return true;
}

bool PopupManager::hasInstance() { return slot().instance != nullptr; }

std::string& PopupManager::MODE() { return slot().mode; }

void PopupManager::schedulePopup(const std::string& queueName, const std::string& type, int priority,
                                 const Json& para) {
    // Quiet mode drops the request: nothing keeps it for later.
    if (MODE() != NORMAL) return;
    auto it = m_queues.find(queueName);
    if (it == m_queues.end()) return;
    // A null para is stored as an empty object, so the queued record has the same shape whether or
    // not the caller gave data.
    it->second.push_back(PopupRequest{type, priority, para.is_null() ? Json::object() : para});
}

void PopupManager::show(const std::string& queueName) {
    auto it = m_queues.find(queueName);
    if (it == m_queues.end() || it->second.empty()) return;
    if (queueName == LANDING_SCREEN_BACK) {
        // The browser shows every after-round step in one combo dialog.
        Json list = Json::array();
        for (const auto& r : it->second) list.push_back({{"type", r.type}, {"priority", r.priority}, {"para", r.para}});
        oldShowDialog("ViralComboDialog", false, ViralComboDialogData{list});
    } else {
        // One dialog per request, in scheduling order. For example, LEVEL_UP with {"currentLevel":
        // "12"} queues a LevelUpDialog at level 12, and without that key levelOf receives null and
        // gives 0. Types not named here open nothing, yet the clear at the end still removes them.
        for (const auto& r : it->second) {
            if (r.type == LEVEL_UP) {
                const Json level = r.para.contains("currentLevel") ? r.para["currentLevel"] : Json();
                oldShowDialog("LevelUpDialog", true, LevelUpDialogData{LevelUpDialogData::levelOf(level)});
            } else if (r.type == MFS_WALL) {
                oldShowDialog("MFSWallDialog", true, MFSWallDialogData::fromRecord(r.para));
            } else if (r.type == MFS_MYSTERY_GIFT && Global::ui) {
                Global::ui->showFriendDialog(MFSRequests::GIFT, std::string("mystery_gift"), "landing_first");
            }
        }
    }
    clear(queueName);
}

void PopupManager::clear(const std::string& queueName) {
    auto it = m_queues.find(queueName);
    // Only the contents go; the key must stay, or schedulePopup would ignore this queue from then
    // on.
    if (it != m_queues.end()) it->second = {};
}

void PopupManager::clearAll() {
    for (const char* q : {LANDING_SCREEN_FIRST, LANDING_SCREEN_BACK, ONE_GAME_FINISH}) clear(q);
}

// Acts on the toolkit's dialogs only; requests still waiting in m_queues stay there.
void PopupManager::closeAllPopups() { engine::PopupQueueManager::getInstance().closeShownDialogs(); }

void PopupManager::closeAllPopupsAndReset() {
    clearAll();
    closeAllPopups();
}

// The stack holds the modes to return to, not the one in force: from NORMAL, pushing QUIET stores
// NORMAL and sets QUIET, and popState brings NORMAL back. An empty mode pushes nothing, so it
// needs no matching popState.
void PopupManager::pushState(const std::string& mode) {
    if (mode.empty()) return;
    m_modes.push_back(MODE());
    MODE() = mode;
}

void PopupManager::popState() {
    if (m_modes.empty()) return;
    const std::string top = m_modes.back();
    m_modes.pop_back();
    // MODE() can be assigned directly, so a saved mode may be empty; it is popped but leaves the
    // current mode alone.
    if (!top.empty()) MODE() = top;
}

void PopupManager::resetState() {
    // Without this, a later popState would bring back a mode saved before the reset.
    m_modes.clear();
    MODE() = NORMAL;
}

// Null and objects that are not a QBaseDialog are dropped silently. The data goes in before
// showDialog, since an unqueued dialog may appear at once.
void PopupManager::queueDialog(const DialogPtr& dialog, bool queued, const norvo2::DialogData& data) {
    auto d = std::dynamic_pointer_cast<norvo2::QBaseDialog>(dialog);
    if (!d) return;
    d->setData(data);
    engine::PopupQueueManager::getInstance().showDialog(d, queued);
}

void PopupManager::oldShowDialog(const std::string& dialogClass, bool queued, const norvo2::DialogData& data) {
    // The browser makes a new dialog for every request.
    queueDialog(platform::ArtLibrary::getInstance().create(dialogClass), queued, data);
}

void PopupManager::oldDisplayDialog(const DialogPtr& dialog, const std::function<void()>& showFunction) {
    if (!dialog || m_shown.count(dialog.get())) return;
    // Marked before showFunction runs, so a nested call for the same dialog returns at the check
    // above.
    m_shown.insert(dialog.get());
    if (showFunction) showFunction();
}

void PopupManager::oldCloseDialog(const DialogPtr& dialog, const std::function<void()>& closeFunction) {
    // The mark goes first, so closeFunction may display the same dialog again. closeFunction runs
    // even for a null or unmarked dialog.
    if (dialog) m_shown.erase(dialog.get());
    if (closeFunction) closeFunction();
}

void PopupManager::showUserInvokedPopup(const std::string& kind) {
    // The browser score dialog (which could veto this) does not exist in this build.
    if (MODE() != NORMAL) return;
    std::string cls, unique;
    if (kind == USER_SEND_GIFT) {
        cls = "SendGiftDialog";
        unique = USER_SEND_GIFT;
    } else if (kind == USER_ADD_FRIEND) {
        cls = "MFSDialog";
        unique = USER_ADD_FRIEND;
    } else {
        // An unknown kind leaves before anything is closed or cleared.
        return;
    }
    closeAllPopupsAndReset();
    auto d = std::dynamic_pointer_cast<norvo2::QBaseDialog>(platform::ArtLibrary::getInstance().create(cls));
    if (!d) return;
    // oldShowDialog sets no unique name, so the dialog is built here and gets its name before it
    // is shown.
    d->setUnique(unique);
    d->setData({});
    engine::PopupQueueManager::getInstance().showDialog(d, false);
}

// Null means the name is unknown; a known queue with nothing waiting gives an empty vector.
const std::vector<PopupRequest>* PopupManager::queue(const std::string& queueName) const {
    auto it = m_queues.find(queueName);
    return it == m_queues.end() ? nullptr : &it->second;
}

}  // namespace qrx
