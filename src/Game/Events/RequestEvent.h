#pragma once
#include <memory>

#include "platform/events/Event.h"

namespace qrx {

class RequestBase;

/// An event about one social request; a clone refers to the same request.
class RequestEvent : public platform::Event {
public:
    static constexpr const char* REQUEST_SENDING = "REQUEST_SENDING";
    static constexpr const char* REQUEST_SENT = "REQUEST_SENT";
    static constexpr const char* REQUEST_CANCELLED = "REQUEST_CANCELLED";

    RequestEvent(std::string type, std::shared_ptr<RequestBase> request_)
        : platform::Event(std::move(type)), request(std::move(request_)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<RequestEvent>(type(), request); }
    std::shared_ptr<RequestBase> request;
};

}  // namespace qrx
