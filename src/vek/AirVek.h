#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/events/Event.h"
#include "vek/CallBackTable.h"

namespace platform {
class ExtensionContext;
}

namespace vek {

struct VekOperation;

/// What a facet getter meets before the kit is open (off the device).
class VekNotInitialized : public std::logic_error {
public:
    VekNotInitialized() : std::logic_error("AirVek has not been initialized.") {}
};

/// One facet of the kit: its operations (VekOperations) become calls of
/// the native functions named by the facet prefix and the function.
class VekFacet {
public:
    VekFacet(std::string name, std::string prefix) : m_name(std::move(name)), m_prefix(std::move(prefix)) {}
    /// A facet of a published extension with a context of its own (the
    /// kit's context is not used); its answers still go through the table.
    VekFacet(std::string name, std::shared_ptr<platform::ExtensionContext> ext);
    virtual ~VekFacet() = default;
    const std::string& name() const { return m_name; }
    const std::string& prefix() const { return m_prefix; }

    /// Calls `operation` with the named parameters in the wire order the
    /// table fixes. An asynchronous operation registers `callback` first and
    /// passes its key; a call the native side refuses answers the callback
    /// with ERROR_CALL_FAILED. Gives the synchronous answer (null for none;
    /// the empty value of its kind with the stub switch on).
    Json call(const std::string& operation, const Json& params = Json::object(), CallBackTable::Callback callback = {},
              int64_t timeoutMs = CallBackTable::DEFAULT_TIMEOUT_MS);
    /// The key of the last persistent registration of `operation` (to remove it).
    std::string lastKey(const std::string& operation) const;

    /// Made by the getter at first use; sends the native "initialize" for
    /// every facet but the social one.
    virtual void initialize();

protected:
    /// Runs just before `op` goes to the native side (never while stubbed).
    virtual void beforeSend(const VekOperation&, const Json&) {}

    std::string m_name;
    std::string m_prefix;
    std::map<std::string, std::string> m_lastKeys;
    std::shared_ptr<platform::ExtensionContext> m_ext;
    /// Values the facet holds for its later calls (setSandboxMode).
    Json m_held = Json::object();

private:
    /// The callback's key ("" for an operation answered at once).
    std::string registerFor(const VekOperation& op, const Json& params, CallBackTable::Callback callback,
                            int64_t timeoutMs);
    /// The arguments in the operation's wire order.
    std::vector<nlohmann::ordered_json> wireArgs(const VekOperation& op, const std::string& key,
                                                 const Json& params) const;
    Json send(const VekOperation& op, const std::vector<nlohmann::ordered_json>& args, const std::string& key);
};

/// The social facet's event type: sign-on and disconnect outcomes with the
/// user id and an error text. Declared for the facet's surface; nothing
/// dispatches it.
class MiSocialEvent : public platform::Event {
public:
    static constexpr const char* SIGN_ON_COMPLETE = "signOnComplete";
    static constexpr const char* DISCONNECT_ON_COMPLETE = "disconnectOnComplete";
    MiSocialEvent(std::string type, std::string qid_ = "", std::string error_ = "")
        : Event(std::move(type)), qid(std::move(qid_)), error(std::move(error_)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<MiSocialEvent>(*this); }
    std::string qid;
    std::string error;
};

/// The social facet: login, profile, friends, requests, feed and session.
class MiSocialImplementation : public VekFacet {
public:
    MiSocialImplementation() : VekFacet("miSocial", "misocial_") {}
    void initialize() override;
    /// The runtime's app-invoke event: the first argument, when a text, goes
    /// to the native side as the URL that opened the app.
    void onInvoke(const std::vector<Json>& arguments);

    void initializeWithQliveAppId(const std::string& appId);
    void connectToSN(const std::string& snid, const std::string& usingAppId, const Json& snConfig,
                     CallBackTable::Callback cb);
    void disconnectFromSN(const std::string& snid);
    void getUserInfo(CallBackTable::Callback cb);
    void getPaginatedAppUsingFriendsOnSN(const std::string& snid, int offset, int limit, CallBackTable::Callback cb);
    void getNonAppUsingFriendsOnSN(const std::string& snid, CallBackTable::Callback cb);
    void sendRequestToFriends(const Json& friendQids, const std::string& snid, const std::string& message,
                              const std::string& description, const Json& optionalArgs, CallBackTable::Callback cb);
    void publishFeedOnSN(const std::string& snid, const std::string& feedName, const std::string& caption,
                         const std::string& description, const Json& trackData, const Json& optionalArgs,
                         CallBackTable::Callback cb);
    bool isFacebookSessionValid();
    /// The session text; null while there is none.
    Json getUserSession(const std::string& snid);

private:
    platform::ScopedConnection m_invoke;
};

class MscManagerImplementation;
class PushNotificationsImplementation;

/// The native-extension kit: one context, twelve facets, one callback table.
class AirVek {
public:
    static constexpr const char* EXTENSION_ID = "com.tarvo.nativeExtensions";
    static constexpr int PAGE_VIEW_GAMES = 1;
    static constexpr int PAGE_VIEW_FRIENDS = 2;
    static constexpr int PAGE_VIEW_FEEDS = 4;
    static constexpr int PAGE_VIEW_INBOX = 8;

    /// Opens the context once and subscribes the callback table; throws
    /// std::runtime_error when the runtime cannot open it.
    static void initialize(const Json& config = nullptr);
    static bool initialized();
    static std::shared_ptr<platform::ExtensionContext> ext();
    static bool useStubs;
    /// Where the kit's debug traces go (stderr unless replaced; null drops them).
    static std::function<void(const std::string&)>& traceSink();
    static void trace(const std::string& line);

    static MiSocialImplementation& miSocial();
    static VekFacet& anonymous();
    static MscManagerImplementation& msc();
    static VekFacet& track();
    static VekFacet& installTracker();
    static VekFacet& localNotifications();
    static PushNotificationsImplementation& pushNotifications();
    /// The ad network's facet (its wire prefix is the one the native side knows).
    static VekFacet& adNetwork();
    static VekFacet& misc();
    static VekFacet& qpatcher();
    static VekFacet& leaderboard();
    static VekFacet& experiment();
    /// A facet by getter name (the table's first column).
    static VekFacet& facet(const std::string& name);
};

}  // namespace vek
