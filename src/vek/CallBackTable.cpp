#include "vek/CallBackTable.h"
#include "platform/codec/Json.h"

#include <memory>

#include "platform/core/Singleton.h"
#include "platform/events/Event.h"
#include "platform/time/Scheduler.h"

namespace vek {

namespace {
std::unique_ptr<CallBackTable>& slot() {
    static std::unique_ptr<CallBackTable> t;
    static const platform::ProcessResetHook resetHook([] { slot().reset(); });
    return t;
}
bool isNotice(const std::string& code) {
    return code == "VEK_BURSTLY_FS_DISPLAY_EVENT" || code == "VEK_BURSTLY_FS_CACHE_EVENT" ||
           code == "VEK_NOTIFICATION_EVENT";
}
}  // namespace

CallBackTable& CallBackTable::getSingleton() {
    auto& s = slot();
    if (!s) s = std::make_unique<CallBackTable>();
    return *s;
}

std::string CallBackTable::registerCallBack(Callback callback, const std::string& capiFunction, bool autoremove,
                                            int64_t timeoutMs) {
    std::string key = capiFunction + std::to_string(m_serial);
    ++m_serial;
    Entry e{std::move(callback), autoremove, 0};
    if (autoremove && timeoutMs > 0) {
        e.timer = platform::Scheduler::current().setTimeout(
            [key] {
                auto& t = getSingleton();
                auto it = t.m_table.find(key);
                if (it == t.m_table.end()) return;
                it->second.timer = 0;
                t.fire(key, errorAnswer(ERROR_TIMEOUT));
            },
            timeoutMs);
    }
    m_table[key] = std::move(e);
    return key;
}

void CallBackTable::removeCallBack(const std::string& key) {
    auto it = m_table.find(key);
    if (it == m_table.end()) return;
    if (it->second.timer) platform::Scheduler::current().clearTimeout(it->second.timer);
    m_table.erase(it);
}

void CallBackTable::statusUpdate(platform::Event& event) {
    if (auto* s = event.as<platform::StatusEvent>()) statusUpdate(s->code, s->level);
}

void CallBackTable::statusUpdate(const std::string& code, const std::string& level) {
    if (isNotice(code)) return;
    if (m_table.find(code) == m_table.end()) return;
    Json data = platform::Json::parseOrDiscarded<Json>(level);
    if (data.is_discarded()) return;  // not JSON (the empty text too): dropped, the entry waits on
    fire(code, data);
}

void CallBackTable::fire(const std::string& cbID, const Json& data) {
    auto it = m_table.find(cbID);
    if (it == m_table.end()) return;
    // A copy: the callback may register, remove or fire other entries.
    Callback cb = it->second.callback;
    if (!it->second.remove) {
        cb(data);
        return;
    }
    // A one-time entry is answered: its time-out goes before the call and
    // the entry when the call ends, also when the callback throws, so that
    // it is never answered a second time.
    if (it->second.timer) {
        platform::Scheduler::current().clearTimeout(it->second.timer);
        it->second.timer = 0;
    }
    struct DropAfter {
        CallBackTable& table;
        const std::string& key;
        ~DropAfter() { table.removeCallBack(key); }
    } drop{*this, cbID};
    cb(data);
}

}  // namespace vek
