#include "platform/net/NetworkPump.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/net/NetTransfer.h"
#include "platform/time/Scheduler.h"

namespace platform {

namespace {
constexpr int64_t kFallbackPollMs = 10;
}

NetworkPump::NetworkPump() {
    static const bool inited = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)inited;
    m_multi = curl_multi_init();
    std::error_code ec;
    m_base = std::filesystem::current_path(ec);
}

NetworkPump::~NetworkPump() {
    stopTimer();
    auto active = std::move(m_active);
    for (auto& t : active) t->cancel();
    active.clear();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void NetworkPump::start(const std::shared_ptr<NetTransfer>& t) {
    t->start(*this);
    m_active.push_back(t);
    ensureDriven();
}

void NetworkPump::cancel(NetTransfer& t) { t.cancel(); }

void NetworkPump::ensureDriven() {
    if (m_poller.connected()) return;
    auto& sched = Scheduler::current();
    if (m_timer && sched.isPending(m_timer)) return;
    m_timer = sched.setInterval([this] { poll(); }, kFallbackPollMs);
}

void NetworkPump::stopTimer() {
    if (m_timer) Scheduler::current().clearTimeout(m_timer);
    m_timer = 0;
}

void NetworkPump::poll(int waitMs) {
    if (m_polling) return;
    m_polling = true;
    auto* multi = static_cast<CURLM*>(m_multi);
    // Waiting only makes sense when every transfer needs the network.
    bool onlyHttp = m_handles > 0 && m_handles == static_cast<int>(m_active.size());
    if (waitMs > 0 && onlyHttp) curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    if (m_handles > 0) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            if (auto* t = static_cast<NetTransfer*>(priv)) {
                t->m_curlDone = true;
                t->m_curlResult = msg->data.result;
            }
        }
    }
    const int64_t now = deadlineNow();
    // Loads started by handlers wait for the next poll.
    auto snapshot = m_active;
    for (auto& t : snapshot) t->advance(now);
    std::erase_if(m_active, [](const std::shared_ptr<NetTransfer>& t) { return t->finished(); });
    m_polling = false;
    if (m_active.empty()) stopTimer();
}

}  // namespace platform
