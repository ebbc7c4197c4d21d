#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "vek/AirVek.h"

namespace qrx {

/// The device's own alert dialogs, through the native-dialog extension.
/// Each dialog shown takes the id `dialogPointer` and keeps the handlers set
/// before it; the native side reports which id closed, so a close answers
/// only that dialog's handlers (an unknown or stale id does nothing). A
/// dialog left unanswered for ANSWER_TIMEOUT_MS is taken down and answers
/// its cancel handler. Off a device nothing is shown and nothing is called.
class NativeDialogManager : public platform::Singleton<NativeDialogManager> {
public:
    using Handler = std::function<void()>;
    /// How long a dialog waits for the player before it counts as cancelled (ms).
    static inline int64_t ANSWER_TIMEOUT_MS = 5 * 60 * 1000;

    NativeDialogManager();
    ~NativeDialogManager();

    /// The id the next dialog shown takes.
    int32_t dialogPointer = 1;

    /// Handlers for the next dialog shown (replacing ones no dialog took yet).
    void setHandler(Handler ok, Handler cancel = {});
    /// Shows a one-button alert (label "" : the localised "OkButton"); its id,
    /// or 0 when nothing was shown.
    int32_t showOneButtonDialog(const std::string& title, const std::string& message, const std::string& label = "");
    /// A two-button alert: OK first, cancel second ("": "OkButton", "CancelButton").
    int32_t showTwoButtonDialog(const std::string& title, const std::string& message, const std::string& okLabel = "",
                                const std::string& cancelLabel = "");
    /// Takes the dialog shown last down; its handlers are dropped unanswered.
    void dismissCurrentDialog();
    /// Takes dialog `id` down, unanswered.
    void dismissDialog(int32_t id);
    /// The standard no-network alert.
    void networkTip();

    /// Dialogs shown whose close has not arrived.
    size_t pending() const { return m_pending.size(); }
    /// Whether dialog `id` is shown and its close has not arrived.
    bool isPending(int32_t id) const { return m_pending.count(id) > 0; }

private:
    struct Pending {
        Handler ok, cancel;
        uint64_t timer = 0;
    };
    bool ready();
    int32_t show(const std::string& title, const std::string& message, const std::string& first,
                 const std::string* second);
    void onClosed(const vek::Json& answer);
    void forget(int32_t id);

    std::shared_ptr<platform::ExtensionContext> m_ext;
    std::unique_ptr<vek::VekFacet> m_facet;
    platform::ScopedConnection m_status;
    Handler m_nextOk, m_nextCancel;
    std::map<int32_t, Pending> m_pending;
};

/// Whether the device has a network connection, through the
/// network-information extension; always true off a device, and true when
/// the extension cannot be asked. A missing extension is looked for again
/// only once one has been installed since the last look.
class NetworkInfoManager : public platform::Singleton<NetworkInfoManager> {
public:
    bool isReachable();
    /// The common guard before a network action: true when reachable, else
    /// shows the no-network alert and answers false.
    static bool guard();

private:
    std::shared_ptr<platform::ExtensionContext> m_ext;
    std::unique_ptr<vek::VekFacet> m_facet;
    /// The registry's install serial when the extension was last found missing.
    std::optional<uint64_t> m_missingAt;
};

}  // namespace qrx
