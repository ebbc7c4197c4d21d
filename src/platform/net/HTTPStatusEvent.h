#pragma once
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/net/URLRequest.h"

namespace platform {

/// The status of an answer: the HTTP code (0 for a local file) and the
/// response headers in the order received.
class HTTPStatusEvent : public Event {
public:
    static constexpr const char* HTTP_STATUS = "httpStatus";
    HTTPStatusEvent(std::string type, int status_, std::vector<URLRequestHeader> headers_ = {},
                    std::string responseURL_ = {})
        : Event(std::move(type)),
          status(status_),
          responseHeaders(std::move(headers_)),
          responseURL(std::move(responseURL_)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<HTTPStatusEvent>(*this); }
    int status;
    std::vector<URLRequestHeader> responseHeaders;
    std::string responseURL;
};

}  // namespace platform
