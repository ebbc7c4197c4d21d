/*
 * Shows native alerts through an extension and runs the handler that matches the button pressed; a
 * second class asks another extension whether the network is reachable. setHandler stores the
 * handlers for the next dialog, show moves them into m_pending under a new id, and onClosed finds
 * them again by that id. A dialog leaves m_pending by an answer, a dismissal or a timeout, and
 * whichever comes first takes the entry, so its handler cannot run twice.
 * NetworkInfoManager::guard joins the two by showing the no-network dialog.
 */
#include "Game/Managers/NativeDialogManager.h"

#include "Engine/Test/TestConsole.h"
#include "Engine/Test/TestLogClient.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "platform/events/Event.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/time/Scheduler.h"
#include "vek/VekOperations.h"

namespace qrx {

namespace {
std::string dialogs(const char* key) { return QLocalization::QLoc::t("Dialogs", key); }
}  // namespace

// A failed set-up is not final, because show calls ready again for each dialog.
NativeDialogManager::NativeDialogManager() { ready(); }

NativeDialogManager::~NativeDialogManager() {
    auto& sched = platform::Scheduler::current();
    // The timers and the close callback capture this, so both must be taken back before the object
    // goes; lastKey gives the key under which the callback table holds the callback.
    for (auto& [id, p] : m_pending)
        if (p.timer) sched.clearTimeout(p.timer);
    if (m_facet) {
        const std::string key = m_facet->lastKey("setCloseCallback");
        if (!key.empty()) vek::CallBackTable::getSingleton().removeCallBack(key);
    }
}

// A set m_facet means ready. A failure clears the facet, the listener and the context together, so
// the next call starts from nothing rather than from a half-built state.
bool NativeDialogManager::ready() {
    if (m_facet) return true;
    if (!Defines::IsRunOnDevice) return false;
    try {
        m_ext = platform::ExtensionContext::createExtensionContext(vek::NATIVE_DIALOG_EXTENSION_ID, "");
        if (!m_ext) throw std::runtime_error("no native-dialog extension");
        m_status = m_ext->addEventListener(platform::StatusEvent::STATUS, [](platform::Event& e) {
            vek::CallBackTable::getSingleton().statusUpdate(e);
        });
        m_facet = std::make_unique<vek::VekFacet>("nativeDialog", m_ext);
        m_facet->initialize();
        // One callback serves all dialogs; onClosed tells them apart by the id in the answer.
        m_facet->call("setCloseCallback", vek::Json::object(), [this](const vek::Json& a) { onClosed(a); });
    } catch (const std::exception& e) {
        engine::TestConsole::LOG_MERKO(std::string("NativeDialogManager init failed: ") + e.what());
        m_facet.reset();
        m_status.disconnect();
        m_ext.reset();
        return false;
    }
    return true;
}

// The handlers belong to the next dialog alone, so this must be called before each show that needs
// them.
void NativeDialogManager::setHandler(Handler ok, Handler cancel) {
    m_nextOk = std::move(ok);
    m_nextCancel = std::move(cancel);
}

int32_t NativeDialogManager::showOneButtonDialog(const std::string& title, const std::string& message,
                                                 const std::string& label) {
    // The null second label leaves "otherLabels" out of the request, and the single button reports
    // index 0, which runs the ok handler.
    return show(title, message, label.empty() ? dialogs("OkButton") : label, nullptr);
}

int32_t NativeDialogManager::showTwoButtonDialog(const std::string& title, const std::string& message,
                                                 const std::string& okLabel, const std::string& cancelLabel) {
    if (!Defines::IsRunOnDevice) {
        engine::TestLogClient::LOG_TO_SERVER("NativeDialogManager.showTwoButtonDialog not on device");
        // Clears the waiting handlers, so that a later dialog does not inherit them.
        setHandler(nullptr, nullptr);
        return 0;
    }
    const std::string ok = okLabel.empty() ? dialogs("OkButton") : okLabel;
    const std::string cancel = cancelLabel.empty() ? dialogs("CancelButton") : cancelLabel;
    engine::TestLogClient::LOG_TO_SERVER("NativeDialogManager.showTwoButtonDialog title=" + title + " msg=" + message +
                                         " ok=" + ok + " cancel=" + cancel);
    return show(title, message, ok, &cancel);
}

int32_t NativeDialogManager::show(const std::string& title, const std::string& message, const std::string& first,
                                  const std::string* second) {
    Pending p{std::move(m_nextOk), std::move(m_nextCancel), 0};
    // A moved-from std::function has no specified content, so both are set to null explicitly.
    // This happens before the ready test, which means a dialog that cannot be shown uses up its
    // handlers too.
    m_nextOk = nullptr;
    m_nextCancel = nullptr;
    if (!ready()) return 0;  // off a device: no dialog, and its handlers never run
    const int32_t id = dialogPointer++;
    vek::Json params{{"id", id}, {"title", title}, {"message", message}, {"firstLabel", first}};
    if (second) params["otherLabels"] = vek::Json::array({*second});
    if (ANSWER_TIMEOUT_MS > 0)
        p.timer = platform::Scheduler::current().setTimeout(
            [this, id] {
                // Nobody answered: the dialog goes and counts as cancelled.
                auto it = m_pending.find(id);
                if (it == m_pending.end()) return;
                // This timer has already fired; zeroing it keeps forget from clearing it.
                it->second.timer = 0;
                // The handler is moved out first because dismissDialog erases the entry. It runs
                // last, when the old dialog is gone, so it can open another one.
                Handler cancel = std::move(it->second.cancel);
                dismissDialog(id);
                if (cancel) cancel();
            },
            ANSWER_TIMEOUT_MS);
    // The entry is stored before the alert is requested, so an answer that arrives during the call
    // already finds it.
    m_pending[id] = std::move(p);
    m_facet->call("showAlert", params);
    return id;
}

void NativeDialogManager::forget(int32_t id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    if (it->second.timer) platform::Scheduler::current().clearTimeout(it->second.timer);
    m_pending.erase(it);
}

// dialogPointer is the next id to give out, so with 5 there the latest dialog is 4, even if that
// one has already been closed.
void NativeDialogManager::dismissCurrentDialog() { dismissDialog(dialogPointer - 1); }

void NativeDialogManager::dismissDialog(int32_t id) {
    if (!m_facet || id <= 0) return;
    // Forgetting comes before the native call, so a close report caused by the dismissal finds no
    // entry and runs no handler.
    forget(id);
    m_facet->call("dismiss", {{"id", id}});
}

void NativeDialogManager::networkTip() {
    showOneButtonDialog(dialogs("PopNativeNoNetworkTitle"), dialogs("PopNativeNoNetworkMessage"));
}

void NativeDialogManager::onClosed(const vek::Json& answer) {
    // A missing "errorCode" reads as -1 and so counts as a failed answer, which leaves the dialog
    // pending.
    if (!answer.is_object() || answer.value("errorCode", -1) != 0) return;
    // The contains test has to come first, because operator[] on a const JSON object must not be
    // given an absent key.
    const auto& data = answer.contains("data") ? answer["data"] : vek::Json();
    if (!data.is_object() || !data.contains("id") || !data["id"].is_number_integer()) return;
    auto it = m_pending.find(data["id"].get<int32_t>());
    if (it == m_pending.end()) return;  // unknown, already answered or taken down
    const auto& index = data.contains("index") ? data["index"] : vek::Json();
    // Index 0 is accepted as text or as a number; anything else, including no index, counts as
    // cancel.
    const bool first =
        (index.is_string() && index.get<std::string>() == "0") || (index.is_number_integer() && index.get<int>() == 0);
    // Moving the handler out lets it outlive the entry that forget erases, and calling it last
    // lets it show a new dialog.
    Handler h = first ? std::move(it->second.ok) : std::move(it->second.cancel);
    forget(it->first);
    if (h) h();
}

// ---- NetworkInfoManager

bool NetworkInfoManager::isReachable() {
    if (!Defines::IsRunOnDevice) return true;
    if (!m_facet) {
        // Nothing installed since the last miss: the extension is still not there.
        const uint64_t serial =
            platform::ExtensionRegistry::getInstance().installSerial(vek::NETWORK_INFO_EXTENSION_ID);
        // The lookup is repeated only when the registry's serial differs from the one noted at the
        // last miss.
        if (m_missingAt == serial) return true;
        m_ext = platform::ExtensionContext::createExtensionContext(vek::NETWORK_INFO_EXTENSION_ID, "");
        // Nothing can tell: the guarded actions go ahead and fail on their own if they must.
        if (!m_ext) {
            m_missingAt = serial;
            return true;
        }
        m_facet = std::make_unique<vek::VekFacet>("networkInfo", m_ext);
    }
    const vek::Json up = m_facet->call("isReachable");
    // Only a plain false means unreachable; an answer that is not a boolean counts as reachable.
    return !up.is_boolean() || up.get<bool>();
}

// A false result means the user has already been told, so the caller just has to stop.
bool NetworkInfoManager::guard() {
    if (getInstance().isReachable()) return true;
    NativeDialogManager::getInstance().networkTip();
    return false;
}

}  // namespace qrx
