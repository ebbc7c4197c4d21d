#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Hook.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// A social request to a list of friends (gift, invitation, item plea). It
/// fetches a one-time send key from the game server ("sendkey.json" under
/// the launch parameter "sn_callback_url"), completes its data and hands
/// title, body and data to the social layer, which asks the host page.
/// Events (RequestEvent, each carrying the request): "REQUEST_SENDING" when
/// the send starts, always first; "REQUEST_CANCELLED" when the key cannot be
/// fetched or the hand-over fails; the page's answer ("REQUEST_SENT" or
/// "REQUEST_CANCELLED") comes back through the selector manager.
class RequestBase : public platform::EventDispatcher {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* MFS_MANAGER = "MFS_MANAGER";
    static constexpr const char* COOL_DOWN_MANAGER = "COOL_DOWN_MANAGER";

    /// Another way out of the game than the send key and the page (the
    /// phone's social session, tests): when set it gets every send, and its
    /// owner answers with sent() or cancelled(). Its stand-in is never called:
    /// uninstalled, the send goes by the send key.
    using Transport = platform::Hook<void(RequestBase& request, const std::vector<std::string>& ids)>;
    static Transport& transport();

    /// The run's shared counter: one more for every send key that arrives
    /// and decodes; never goes back.
    static int& counter();
    /// The send-key address for the request's categories (percent-encoded;
    /// "" when "sn_callback_url" is missing or neither https nor loopback).
    std::string sendKeyUrl() const;

    explicit RequestBase(std::string eventId = "");
    ~RequestBase() override = default;

    /// Who receives the page's answer (see RequestBase::MFS_MANAGER).
    std::string m_handler = MFS_MANAGER;
    /// The cooldown flag prefix the manager sent it under (none: direct send).
    std::optional<std::string> flag;

    const std::string& id() const { return _id; }
    const std::vector<std::string>& toQIDs() const { return _toQIDs; }
    /// Null until the send composes it.
    const Json& reqData() const { return _reqData; }
    const std::vector<std::string>& recipients() const { return _toQIDs; }

    /// Starts sending to the given friends.
    virtual void sendRequest(const std::vector<std::string>& ids);
    /// Extension point for accepting a received request; no type overrides it.
    virtual void acceptRequest(const Json& model);

    /// Fires an outcome on the request (the manager, a transport's owner);
    /// an answer that names no recipient cancels.
    void sent(const std::vector<std::string>& to);
    void sent() { fire("REQUEST_SENT"); }
    void cancelled();

    std::string _channel, _category, _subcategory, _family, _genus, _creative;
    /// The localised title and body the page shows.
    std::string _title, _body;
    /// Their locale keys (package "Requests").
    std::string titleKey, bodyKey;

protected:
    /// Sets title, body and request data; each type overrides it.
    virtual void setRequestParams();
    void fire(const char* type);
    /// Locale text of package "Requests".
    static std::string requestText(const std::string& key);
    /// The telemetry row ("viral", step, "request", id, category, subcategory).
    void countStep(const char* step) const;

    std::string _id;
    std::vector<std::string> _toQIDs;
    Json _reqData;

private:
    void fetchSendKey();
    void onSendKey(int status, const std::string& body);
    void onSendKeyFailed();
};

/// A gift to friends (event id "66004").
class GiftRequest : public RequestBase {
public:
    static constexpr const char* GIFT_REQUEST = "66004";
    static constexpr const char* FROM_TAB = "tab";
    static constexpr const char* FROM_LEADERBOARD = "leaderboard";
    static constexpr const char* FROM_FRIEND_DIRT = "friend_dirt";
    static constexpr const char* FROM_LANDING_BACK = "landing_back";
    static constexpr const char* FROM_LANDING_FIRST = "landing_first";
    static constexpr const char* FROM_MFS_WALL = "mfs_wall";
    static constexpr const char* FROM_ANNOUNCEMENT = "announcement";
    static constexpr const char* GIFT_TYPE_MYSTERY = "mystery_gift";
    static constexpr const char* GIFT_TYPE_INFINITE = "infinite_gift";

    GiftRequest(const std::string& giftName, const std::string& source = "", const std::string& genus = "",
                const std::string& giftType = "");
    /// The gift after any mystery roll.
    const std::string& giftName() const { return _giftName; }
    const std::string& giftType() const { return _giftType; }

protected:
    void setRequestParams() override;

private:
    std::string _giftName, _giftType;
};

/// An invitation to play (event id "66005").
class NeighborRequest : public RequestBase {
public:
    static constexpr const char* NEIGHBOR_REQUEST = "66005";
    static constexpr const char* FROM_TAB = "tab";
    static constexpr const char* FROM_SPLASH = "splash";
    static constexpr const char* FROM_IDLE = "idle";
    static constexpr const char* FROM_FTUE_INVITE = "ftue_invite";
    static constexpr const char* FROM_MFS_WALL = "mfs_wall";

    explicit NeighborRequest(const std::string& source = "");

protected:
    void setRequestParams() override;
};

/// A plea for a game item (event id "66006").
class ItemRequest : public RequestBase {
public:
    static constexpr const char* GAMEITEM_REQUEST = "66006";
    static constexpr const char* FROM_START = "start";
    static constexpr const char* FROM_END = "end";

    ItemRequest(const std::string& itemName, const std::string& source = "", const std::string& genus = "");
    const std::string& itemName() const { return _itemName; }
    /// "Treasure", "Energy", "Coin" or "FriendInDirt" (empty for another type).
    const std::string& itemType() const { return _itemType; }

protected:
    void setRequestParams() override;

private:
    std::string _itemName, _itemType;
};

}  // namespace qrx
