#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Interfaces/IDialog.h"
#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace engine {

/// The single gate for dialogs: a dialog is queued (shown when nothing else
/// is up and start-up has completed, one at a time, in arrival order) or
/// shown at once on top of what is up. Sends "complete" when a dialog closes
/// and nothing waits; freezes the view behind a shown dialog and thaws it
/// when the last one closes.
class PopupQueueManager : public platform::EventDispatcher, public platform::Singleton<PopupQueueManager> {
public:
    /// Throws unless getInstance is making the manager.
    PopupQueueManager();
    ~PopupQueueManager() override;
    /// The one manager, made on the first call.
    static PopupQueueManager& getInstance();

    /// Queues the dialog, or shows it at once when `queued` is false. A unique
    /// dialog whose name is already shown or waiting is dropped.
    void showDialog(std::shared_ptr<IDialog> dialog, bool queued = true);
    /// Closes every dialog shown when the call begins, bottom first.
    void closeShownDialogs();
    /// Shows the next waiting dialog when nothing is shown and start-up has completed.
    void pumpPopupQueue();
    bool hasActiveDialog() const { return !m_popupStack.empty(); }
    std::shared_ptr<IDialog> getActiveDialog() const;
    /// Whether a shown dialog (not a waiting one) has this name.
    bool isDialogDisplayed(const std::string& name) const;
    /// "popup:" and the active dialog's class name, or "unkownUI".
    std::string getActiveDialogName() const;
    size_t waitingCount() const { return m_popupQueue.size(); }

protected:
    virtual void displayImmediately(const std::shared_ptr<IDialog>& dialog);
    /// The close event of a shown dialog: `sender` is that dialog.
    virtual void onPopupClosed(IDialog* sender);

private:
    struct Shown {
        std::shared_ptr<IDialog> dialog;
        platform::ScopedConnection closeConn;
    };
    std::vector<std::shared_ptr<IDialog>> m_popupQueue;
    std::vector<Shown> m_popupStack;
    /// The start-up a queued dialog waits for, heard until it completes.
    const void* m_initWatched = nullptr;
    platform::ScopedConnection m_initConn;
    static bool s_constructing;
};

/// The label rule for a qualified class name ("ns::Class").
std::string popupLabelForClassName(const std::string& qualified);

}  // namespace engine
