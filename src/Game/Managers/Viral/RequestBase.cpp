#include "Game/Managers/Viral/RequestBase.h"

#include "Game/Events/RequestEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "platform/core/Singleton.h"
#include "platform/time/Scheduler.h"

namespace qrx {

RequestBase::Transport& RequestBase::transport() {
    static Transport t;
    static const platform::ProcessResetHook hook([] { transport() = nullptr; });
    return t;
}

void RequestBase::raise(const char* type) {
    auto self = std::static_pointer_cast<RequestBase>(shared_from_this());
    RequestEvent e(type, self);
    dispatchEvent(e);
}

void RequestBase::sendRequest(const std::vector<std::string>& ids) {
    m_recipients = ids;
    raise("REQUEST_SENDING");
    if (auto& t = transport()) {
        t(*this, ids);
        return;
    }
    std::weak_ptr<platform::EventDispatcher> weak = shared_from_this();
    platform::Scheduler::current().callLater([weak] {
        if (auto r = std::static_pointer_cast<RequestBase>(weak.lock())) r->cancelled();
    });
}

void RequestBase::sent(const std::vector<std::string>& to) {
    if (to.empty()) {
        cancelled();
        return;
    }
    m_recipients = to;
    raise(RequestEvent::REQUEST_SENT);
}

void RequestBase::cancelled() { raise(RequestEvent::REQUEST_CANCELLED); }

NeighborRequest::NeighborRequest(const std::string& source) {
    eventId = NEIGHBOR_REQUEST;
    channel = "request";
    category = "invite";
    subcategory = source;
    titleKey = "NeighborRequestTitle";
    bodyKey = "NeighborRequestBody";
    auto& fb = FacebookManager::getInstance();
    data = {{"senderName", fb.myName}, {"senderGender", fb.mySex}};
}

}  // namespace qrx
