#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/events/EventDispatcher.h"

namespace qrx {

/// A social request to a list of friends. It sends "REQUEST_SENDING" when
/// its send starts, then "REQUEST_SENT", or "REQUEST_CANCELLED" when the send
/// key could not be fetched, the send failed or no recipient was named
/// (RequestEvent, each carrying the request).
class RequestBase : public platform::EventDispatcher {
public:
    static constexpr const char* MFS_MANAGER = "MFS_MANAGER";
    static constexpr const char* COOL_DOWN_MANAGER = "COOL_DOWN_MANAGER";

    /// How a request leaves the game: the social layer answers with sent()
    /// or cancelled(). None installed: every send is cancelled on the next
    /// turn, as when the send key cannot be fetched.
    using Transport = std::function<void(RequestBase& request, const std::vector<std::string>& ids)>;
    static Transport& transport();

    std::string eventId, channel, category, subcategory;
    /// Locale keys (package "Requests") of the request's title and body.
    std::string titleKey, bodyKey;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    /// The friends of the last send.
    const std::vector<std::string>& recipients() const { return m_recipients; }

    virtual void sendRequest(const std::vector<std::string>& ids);
    /// The social layer's answers; an answer that names no recipient cancels.
    void sent(const std::vector<std::string>& to);
    void cancelled();

private:
    void raise(const char* type);
    std::vector<std::string> m_recipients;
};

/// The neighbour invitation (event id "66005").
class NeighborRequest : public RequestBase {
public:
    static constexpr const char* NEIGHBOR_REQUEST = "66005";
    static constexpr const char* FROM_TAB = "tab";
    explicit NeighborRequest(const std::string& source);
};

/// Gift requests' event id and sources.
struct GiftRequest {
    static constexpr const char* GIFT_REQUEST = "66004";
    static constexpr const char* FROM_TAB = "tab";
    static constexpr const char* FROM_LANDING_FIRST = "landing_first";
};

}  // namespace qrx
