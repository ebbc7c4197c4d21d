#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qrx {

/// Who the message centre's calls speak for: the logged-in player and the
/// social session's token (none while logged out).
struct MscIdentity {
    std::string qid, name, sex, uid;
    std::optional<std::pair<std::string, std::string>> session;  ///< authToken, authTokenExpiry
    static MscIdentity current();
};

/// A call to the maker's message-centre pages: fetches a send key for its
/// tracking taxonomy, which a subclass then uses. The auth token rides in
/// the query (the pages' form), so calls go only to an https or loopback
/// base, never follow a redirect and never reach a log line.
class SendKeyRequest : public std::enable_shared_from_this<SendKeyRequest> {
public:
    virtual ~SendKeyRequest() = default;
    /// The configured base ("/"-terminated directory of the pages).
    static std::string baseUrl();
    /// base + page: "" when the base is no https or loopback address.
    static std::string pageUrl(const std::string& page);
    /// "&name=value" with the value percent-encoded.
    static std::string pair(const std::string& name, const std::string& value);
    /// The key request's address (empty without a session or a usable base).
    std::string sendKeyUrl() const;

    std::string _channel, _category, _subcategory, _family, _genus, _creative;

protected:
    /// Starts the key request; onGetSendKey follows when a JSON reply
    /// arrives, onSendKeyFailed otherwise.
    void getSendKey();
    virtual void onGetSendKey(const std::optional<std::string>& key);
    virtual void onSendKeyFailed() {}
    /// A GET of `url` (credentials inside: no redirects); `done` gets the
    /// status and body of a completed load, or 0 and "" for a failure.
    void get(const std::string& url, std::function<void(int, const std::string&)> done);
};

/// A mystery gift (energy or an emerald, chosen at random) or 10 coins to
/// friends through the message centre; one object per send. The outcome
/// goes to `onDone`: only a 2xx reply whose JSON holds a true "success" is a
/// sent gift (push and telemetry follow only then).
class MobileMisteryGiftRequest : public SendKeyRequest {
public:
    using Done = std::function<void(bool sent)>;
    static constexpr const char* EVENT_TYPE_ID = "66004";
    /// The draw between "energy_3" and "treasure1" (tests replace it).
    static std::function<double()>& random();
    static std::string chooseGift(const std::string& gift);
    /// Throws std::invalid_argument("recipientIds can't be empty.") for no ids.
    void send(const std::string& gift, const std::vector<std::string>& ids, const std::string& from,
              const std::string& genus, Done onDone = nullptr);
    bool sending() const { return _sending; }
    /// The gift call's address for a key (tests read it).
    std::string giftUrl(const std::optional<std::string>& key) const;
    static bool giftReplyOk(int status, const std::string& body);

    std::vector<std::string> _toIds;
    std::string _giftName, _from;
    bool _sending = false;

protected:
    void onGetSendKey(const std::optional<std::string>& key) override;
    void onSendKeyFailed() override;

private:
    void finish(bool sent);
    void recordMessage();
    Done m_done;
};

/// A send key for a channel and category, handed to a callback (telemetry).
class GetSendKeyWithChannelReqeust : public SendKeyRequest {
public:
    using Callback = std::function<void(const std::string&)>;
    static void getSendKeyWithChannel(const std::string& channel, const std::string& category, Callback cb);

protected:
    void onGetSendKey(const std::optional<std::string>& key) override;

private:
    Callback m_cb;
};

}  // namespace qrx
