/*
 * Keeps waiting dialogs in a queue and shown ones in a stack whose last entry is the active
 * dialog. showDialog either queues and pumps or goes to displayImmediately, which hooks the close
 * event of the dialog's display object. That event leads to onPopupClosed, which removes the entry
 * and, once the stack is empty, pumps the next waiting dialog. Queued dialogs stay put until
 * start-up has completed.
 */
#include "Engine/Managers/PopupQueueManager.h"

#include <algorithm>
#include <typeinfo>

#include "Engine/GlobalEngine.h"
#include "Engine/Init/InitializationManager.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/FreezeManager.h"
#include "Engine/Utils/ClassName.h"
#include "platform/core/ProgrammingError.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

namespace engine {

bool PopupQueueManager::s_constructing = false;

PopupQueueManager::PopupQueueManager() {
    // The constructor is public, so this flag, raised only while getInstance runs it, is what
    // stops a manager being made by hand.
    if (!s_constructing)
        throw platform::ProgrammingError(
            "Cannot call PopupQueueManager constructor directly - use getInstance() instead.");
}

PopupQueueManager::~PopupQueueManager() = default;

PopupQueueManager& PopupQueueManager::getInstance() {
    if (!hasInstance()) {
        s_constructing = true;
        std::unique_ptr<PopupQueueManager> made;
        try {
            made.reset(new PopupQueueManager());
        } catch (...) {
            // A constructor that threw would otherwise leave the flag raised, and a direct
            // construction would then pass the check.
            s_constructing = false;
            throw;
        }
        s_constructing = false;
        setInstance(std::move(made));
    }
    // The qualified name matters: a plain getInstance() here would call this same function again
    // without end.
    return Singleton<PopupQueueManager>::getInstance();
}

void PopupQueueManager::showDialog(std::shared_ptr<IDialog> dialog, bool queued) {
    if (!dialog) return;
    // The name decides, not the object: another instance with the same name is dropped too, and a
    // unique dialog asked for again while up does not come to the top.
    if (dialog->unique()) {
        const std::string name = dialog->dialogName();
        for (const auto& s : m_popupStack)
            if (s.dialog->dialogName() == name) return;
        for (const auto& q : m_popupQueue)
            if (q->dialogName() == name) return;
    }
    if (queued) {
        m_popupQueue.push_back(std::move(dialog));
        pumpPopupQueue();
        return;
    }
    auto& freeze = FreezeManager::getInstance();
    // A shown dialog freezes the view itself, so a freeze puts the newcomer off only when the
    // stack is empty. Dialogs put off this way go ahead of the whole queue, the latest first.
    if (freeze.isAnythingFrozen() && m_popupStack.empty()) {
        // Next in line once the freeze ends.
        m_popupQueue.insert(m_popupQueue.begin(), std::move(dialog));
        return;
    }
    displayImmediately(dialog);
}

void PopupQueueManager::displayImmediately(const std::shared_ptr<IDialog>& dialog) {
    // Shown again while up: it comes to the top, still one entry with one
    // close listener (a second would send a second complete event).
    auto up =
        std::find_if(m_popupStack.begin(), m_popupStack.end(), [&](const Shown& s) { return s.dialog == dialog; });
    if (up != m_popupStack.end()) {
        // Moving the entry out before the erase carries its close connection along, so the
        // existing listener stays in use. After the erase, back() is another dialog, which must
        // not stay enabled beneath this one.
        Shown again = std::move(*up);
        m_popupStack.erase(up);
        if (!m_popupStack.empty()) m_popupStack.back().dialog->disable();
        if (auto obj = dialog->getDisplayObject(); obj && GlobalEngine::stage) GlobalEngine::stage->addChild(obj);
        m_popupStack.push_back(std::move(again));
        dialog->enable();
        dialog->show();
        return;
    }
    if (!m_popupStack.empty()) m_popupStack.back().dialog->disable();
    auto obj = dialog->getDisplayObject();
    if (obj && GlobalEngine::stage) GlobalEngine::stage->addChild(obj);
    Shown s{dialog, {}};
    if (obj) {
        // The listener uses the bare pointer only as a key to find the entry; ownership stays with
        // the stack. A dialog without a display object gets no listener.
        IDialog* raw = dialog.get();
        s.closeConn =
            obj->addEventListener(platform::Event::CLOSE, [this, raw](platform::Event&) { onPopupClosed(raw); });
    }
    // The entry must be in the stack before show(), or a dialog that closes during show() would
    // not be found by onPopupClosed.
    m_popupStack.push_back(std::move(s));
    dialog->show();
    FreezeManager::getInstance().freezeRender();
}

void PopupQueueManager::onPopupClosed(IDialog* sender) {
    // The sender's own entry leaves the stack, wherever it is.
    auto it = std::find_if(m_popupStack.begin(), m_popupStack.end(),
                           [sender](const Shown& s) { return s.dialog.get() == sender; });
    // A close event from a dialog no longer in the stack ends here, so a repeated one changes
    // nothing.
    if (it == m_popupStack.end()) return;
    const bool wasTop = std::next(it) == m_popupStack.end();
    // The local entry keeps the dialog alive until this method returns, even if the stack held its
    // last reference.
    Shown closed = std::move(*it);
    m_popupStack.erase(it);
    closed.closeConn.disconnect();

    // Depends on the queue alone, so it is sent even while other dialogs are still up. With A
    // shown and B waiting, closing A sends nothing and closing B sends it.
    if (m_popupQueue.empty()) dispatchEventType(platform::Event::COMPLETE);
    if (!m_popupStack.empty()) {
        // With A, B and C stacked, closing B leaves C active and A disabled; closing C then
        // enables A.
        if (wasTop) m_popupStack.back().dialog->enable();
        return;
    }
    pumpPopupQueue();
    FreezeManager::getInstance().thaw(true);
}

void PopupQueueManager::pumpPopupQueue() {
    if (m_popupQueue.empty() || !m_popupStack.empty()) return;
    auto* init = GlobalEngine::initializationManager.get();
    if (!init) return;
    if (!init->haveAllCompleted()) {
        // Shown when the start-up completes: no other call may come to pump
        // the queue before the next dialog is asked for.
        if (m_initWatched != init) {
            m_initWatched = init;
            m_initConn =
                init->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { pumpPopupQueue(); });
        }
        return;
    }
    // Taken off the queue before it is shown, since showing may lead back here through a close and
    // would otherwise pick the same dialog twice.
    auto next = m_popupQueue.front();
    m_popupQueue.erase(m_popupQueue.begin());
    displayImmediately(next);
}

void PopupQueueManager::closeShownDialogs() {
    // Each close pops its own entry, so walk a copy.
    std::vector<std::shared_ptr<IDialog>> shown;
    for (const auto& s : m_popupStack) shown.push_back(s.dialog);
    // With A below B, closing A leaves B on top and enables nothing; closing B empties the stack
    // and pumps. A waiting dialog shown by that pump is not in the copy and stays up.
    for (auto& d : shown) {
        d->close();
        // A dialog whose close sent nothing would hold the queue for good.
        const bool stillUp =
            std::any_of(m_popupStack.begin(), m_popupStack.end(), [&](const Shown& s) { return s.dialog == d; });
        if (!stillUp) continue;
        const IDialog& ref = *d;
        ErrorManager::addError("PopupQueueManager: " + popupLabelForClassName(qualifiedClassName(typeid(ref))) +
                               " closed without its close event; dropped");
        onPopupClosed(d.get());
    }
}

std::shared_ptr<IDialog> PopupQueueManager::getActiveDialog() const {
    return m_popupStack.empty() ? nullptr : m_popupStack.back().dialog;
}

bool PopupQueueManager::isDialogDisplayed(const std::string& name) const {
    return std::any_of(m_popupStack.begin(), m_popupStack.end(),
                       [&](const Shown& s) { return s.dialog->dialogName() == name; });
}

std::string popupLabelForClassName(const std::string& qualified) {
    std::string name = qualified;
    // Names under 39 characters are kept whole. Longer ones lose everything up to the last dot,
    // then, if still too long, only the part up to the first "::":
    // "engine::popups::SeasonalLimitedOfferDialog" (42) becomes
    // "popup:popups::SeasonalLimitedOfferDialog".
    if (name.size() >= 39) {
        if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(dot + 1);
        if (name.size() >= 39)
            if (auto sep = name.find("::"); sep != std::string::npos) name = name.substr(sep + 2);
    }
    return "popup:" + name;
}

std::string PopupQueueManager::getActiveDialogName() const {
    auto d = getActiveDialog();
    if (!d) return "unkownUI";
    const IDialog& ref = *d;
    const std::string qualified = qualifiedClassName(typeid(ref));
    return popupLabelForClassName(qualified);
}

}  // namespace engine
