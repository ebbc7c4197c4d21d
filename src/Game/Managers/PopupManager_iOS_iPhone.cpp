/*
 * Plays a named queue of popup requests on the phone: each request's type is mapped to a dialog
 * class, its record becomes the dialog's data, and the shared dialog instance from the registry
 * goes into the dialog queue. Requests wait in the base class's queues until show() is called with
 * their queue's name, and that queue is cleared afterwards. A type without a phone dialog is
 * passed over.
 */
#include "Game/Managers/PopupManager_iOS_iPhone.h"

#include "Game/Managers/DialogSource.h"

namespace qrx {

// operator[] creates the second queue empty, so its name exists before anything is scheduled in
// it.
PopupManager_iOS_iPhone::PopupManager_iOS_iPhone() { m_queues[LANDING_SCREEN_BACK_SECOND]; }

std::string PopupManager_iOS_iPhone::dialogFor(const std::string& type) {
    if (type == NEW_HIGH_SCORE) return "PopupNewHighScore_iOS_iPhone";
    if (type == EXCEED_FRIEND) return "PopupExceedFriend_iOS_iPhone";
    if (type == GOOD_POSITION) return "PopupNewRank_iOS_iPhone";
    if (type == LEVEL_UP) return "LevelUpDialog_iOS_iPhone";
    if (type == INVITE_FRIENDS) return "SendGiftToFriend_iOS_iPhone";
    if (type == RATE_PROMPT) return "RatePromptDialog";
    if (type == FB_LOGIN_SUCCESS) return "FBLoginSuccessDialog";
    return "";
}

norvo2::DialogData PopupManager_iOS_iPhone::dataFor(const std::string& type, const Json& para) {
    return DialogSource::get().popupData(type, para);
}

void PopupManager_iOS_iPhone::show(const std::string& queueName) {
    auto it = m_queues.find(queueName);
    if (it == m_queues.end() || it->second.empty()) return;
    // Copied: a dialog's setData may schedule again.
    const auto entries = it->second;
    for (const auto& r : entries) {
        const std::string cls = dialogFor(r.type);
        // Skipped before the count goes up: a queue holding LEVEL_UP and one unknown type adds 1,
        // not 2.
        if (cls.empty()) continue;
        ++m_countForRemoveAd;  // counted whether or not the dialog can be had
        oldShowDialog(cls, true, dataFor(r.type, r.para));
    }
    clear(queueName);
}

void PopupManager_iOS_iPhone::clearAll() {
    PopupManager::clearAll();
    clear(LANDING_SCREEN_BACK_SECOND);
}

void PopupManager_iOS_iPhone::oldShowDialog(const std::string& dialogClass, bool queued,
                                            const norvo2::DialogData& data) {
    auto d = DialogSource::get().singleDialog(dialogClass);
    if (!d) return;  // its art package has not arrived
    queueDialog(d, queued, data);
}

size_t PopupManager_iOS_iPhone::lengthOfQueue(const std::string& queueName) const {
    auto q = queue(queueName);
    // An unknown queue name gives 0, just as an empty queue does.
    return q ? q->size() : 0;
}

}  // namespace qrx
