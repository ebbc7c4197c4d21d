#include "platform/net/NetworkPump.h"

#include <algorithm>

#include "platform/net/HttpExchange.h"
#include "platform/net/NetTransfer.h"
#include "platform/time/Scheduler.h"

namespace platform {

namespace {
constexpr int64_t kFallbackPollMs = 10;
}

NetworkPump::NetworkPump() : m_news(std::make_shared<HttpNews>()) {
    std::error_code ec;
    m_base = std::filesystem::current_path(ec);
}

NetworkPump::~NetworkPump() {
    stopTimer();
    auto active = std::move(m_active);
    for (auto& t : active) t->cancel();
    active.clear();
    m_workers.reset();  // after the cancels, which end the transfers under way
}

HttpWorkers& NetworkPump::workers() {
    if (!m_workers) m_workers = std::make_unique<HttpWorkers>();
    return *m_workers;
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
    // Waiting only makes sense when every transfer needs the network.
    bool onlyHttp = m_handles > 0 && m_handles == static_cast<int>(m_active.size());
    if (waitMs > 0 && onlyHttp) m_news->wait(waitMs);
    // News after this is seen by the next poll's wait; news before it by the advances below.
    m_news->clear();
    const int64_t now = deadlineNow();
    // Loads started by handlers wait for the next poll.
    auto snapshot = m_active;
    for (auto& t : snapshot) t->advance(now);
    std::erase_if(m_active, [](const std::shared_ptr<NetTransfer>& t) { return t->finished(); });
    m_polling = false;
    if (m_active.empty()) stopTimer();
}

}  // namespace platform
