/*
 * Turns named operations into calls of a native extension and routes the answers back.
 * AirVek::initialize opens the one process-wide kit and must come before the facet getters, which
 * build a facet at first use and keep it. VekFacet::call looks the operation up, registers its
 * callback, lays the arguments out in the table's order and sends them. A synchronous answer is
 * returned; a later one arrives as a status event and reaches the callback through the shared
 * CallBackTable.
 */
#include "vek/AirVek.h"

#include <cctype>
#include <cstdio>

#include "platform/core/Singleton.h"
#include "platform/events/Event.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/NativeApplication.h"
#include "vek/MscManagerImplementation.h"
#include "vek/PushNotificationsImplementation.h"
#include "vek/VekOperations.h"

namespace vek {

namespace {
// Members are destroyed in reverse order: the facets, then the status subscription, then the
// context, so the first two go while the kit still holds the context.
struct Kit {
    std::shared_ptr<platform::ExtensionContext> ext;
    platform::ScopedConnection status;
    std::map<std::string, std::unique_ptr<VekFacet>> facets;
};
// Null until AirVek::initialize succeeds and again after a process reset, which destroys the
// facets too: references taken from the getters end with it.
std::unique_ptr<Kit>& kit() {
    static std::unique_ptr<Kit> k;
    static const platform::ProcessResetHook resetHook([] {
        kit().reset();
        AirVek::useStubs = false;
    });
    return k;
}

// Converts through text, since the two JSON types store objects differently. Json sorts its keys,
// so {"b":1,"a":2} goes out as {"a":2,"b":1}. A string that is not valid UTF-8 makes dump throw.
nlohmann::ordered_json wireValue(const Json& v) { return nlohmann::ordered_json::parse(v.dump()); }
}  // namespace

bool AirVek::useStubs = false;

void AirVek::initialize(const Json&) {
    auto& k = kit();
    if (k) return;
    auto ctx = platform::ExtensionContext::createExtensionContext(EXTENSION_ID, "");
    if (!ctx) throw std::runtime_error(std::string("cannot open the native extension ") + EXTENSION_ID);
    // Built aside and moved into place last: if subscribing throws, the kit stays null and a later
    // initialize starts afresh.
    auto made = std::make_unique<Kit>();
    made->ext = ctx;
    made->status = ctx->addEventListener(platform::StatusEvent::STATUS,
                                         [](platform::Event& e) { CallBackTable::getSingleton().statusUpdate(e); });
    k = std::move(made);
}

bool AirVek::initialized() { return kit() != nullptr; }

std::shared_ptr<platform::ExtensionContext> AirVek::ext() { return kit() ? kit()->ext : nullptr; }

VekFacet& AirVek::facet(const std::string& name) {
    auto& k = kit();
    if (!k) throw VekNotInitialized();
    auto it = k->facets.find(name);
    if (it != k->facets.end()) return *it->second;
    const char* prefix = facetPrefix(name);
    if (!prefix) throw std::invalid_argument("no facet " + name);
    std::unique_ptr<VekFacet> f;
    // These three names must give their own classes: miSocial(), msc() and pushNotifications()
    // downcast the result with static_cast, which checks nothing at run time.
    if (name == "miSocial")
        f = std::make_unique<MiSocialImplementation>();
    else if (name == "msc")
        f = std::make_unique<MscManagerImplementation>();
    else if (name == "pushNotifications")
        f = std::make_unique<PushNotificationsImplementation>();
    else
        f = std::make_unique<VekFacet>(name, prefix);
    VekFacet& ref = *f;
    // Stored before initialize runs, so a nested request for the same name finds this object
    // instead of building a second one.
    k->facets[name] = std::move(f);
    ref.initialize();
    return ref;
}

MiSocialImplementation& AirVek::miSocial() { return static_cast<MiSocialImplementation&>(facet("miSocial")); }
VekFacet& AirVek::anonymous() { return facet("anonymous"); }
MscManagerImplementation& AirVek::msc() { return static_cast<MscManagerImplementation&>(facet("msc")); }
VekFacet& AirVek::track() { return facet("track"); }
VekFacet& AirVek::installTracker() { return facet("installTracker"); }
VekFacet& AirVek::localNotifications() { return facet("localNotifications"); }
PushNotificationsImplementation& AirVek::pushNotifications() {
    return static_cast<PushNotificationsImplementation&>(facet("pushNotifications"));
}
VekFacet& AirVek::adNetwork() { return facet("adNetwork"); }
VekFacet& AirVek::misc() { return facet("misc"); }
VekFacet& AirVek::qpatcher() { return facet("qpatcher"); }
VekFacet& AirVek::leaderboard() { return facet("leaderboard"); }
VekFacet& AirVek::experiment() { return facet("experiment"); }

namespace {
void traceToStderr(const std::string& line) { std::fprintf(stderr, "[AirVek] %s\n", line.c_str()); }
}  // namespace

std::function<void(const std::string&)>& AirVek::traceSink() {
    static std::function<void(const std::string&)> sink = traceToStderr;
    static const platform::ProcessResetHook resetHook([] { traceSink() = traceToStderr; });
    return sink;
}

void AirVek::trace(const std::string& line) {
    if (auto& sink = traceSink()) sink(line);
}

// ---- VekFacet

VekFacet::VekFacet(std::string name, std::shared_ptr<platform::ExtensionContext> ext)
    : m_name(name), m_prefix(facetPrefix(name) ? facetPrefix(name) : ""), m_ext(std::move(ext)) {}

// Operations without a native function just hold values. Presetting these makes wireArgs send
// false, not null, until such an operation is called.
void VekFacet::initialize() {
    // The values the facet holds start false (the push facet's sandbox flag).
    for (const auto& op : vekOperations())
        if (op.facet == m_name && !op.function)
            for (const std::string& a : op.args) m_held[a] = false;
    if (findOperation(m_name, "initialize")) call("initialize");
}

// A persistent registration made with an eventId is found under "operation:eventId", for instance
// "x:7", and not under the operation alone.
std::string VekFacet::lastKey(const std::string& operation) const {
    auto it = m_lastKeys.find(operation);
    return it == m_lastKeys.end() ? std::string() : it->second;
}

// The order of the steps matters: held values, stub switch, required text, registration, send. A
// call that ends before the registration returns null, uses up no serial and does not run its
// callback.
Json VekFacet::call(const std::string& operation, const Json& params, CallBackTable::Callback callback,
                    int64_t timeoutMs) {
    const VekOperation* op = findOperation(m_name, operation);
    if (!op) throw std::invalid_argument(m_name + " has no operation " + operation);
    // Nothing is sent here: the values are kept for later calls, and a parameter left out keeps
    // its former value. The stub switch has no effect on this.
    if (!op->function) {
        for (const std::string& a : op->args)
            if (params.contains(a)) m_held[a] = params[a];
        return nullptr;
    }
    // With stubs on, an operation that honours them ends at once, or after the registration if it
    // is marked to register. Its one-time callback then hears ERROR_TIMEOUT when timeoutMs runs
    // out unanswered.
    const bool stubbed = AirVek::useStubs && op->honoursStubs;
    if (stubbed && !op->registersWhenStubbed) return nullptr;
    // A missing, non-text or empty value stops the call. With requiredText "appId" the trace reads
    // "AppId needs to exist".
    if (op->requiredText) {
        const auto it = params.find(op->requiredText);
        if (it == params.end() || !it->is_string() || it->get<std::string>().empty()) {
            AirVek::trace(std::string(1, static_cast<char>(std::toupper(op->requiredText[0]))) +
                          (op->requiredText + 1) + " needs to exist");
            return nullptr;
        }
    }
    // Must precede the send: the key is itself an argument, and an answer finds its entry however
    // early it comes.
    const std::string key = registerFor(*op, params, std::move(callback), timeoutMs);
    if (stubbed) return nullptr;
    beforeSend(*op, params);
    Json answer = send(*op, wireArgs(*op, key, params), key);
    // Ends the persistent registration of another operation once the native call is made.
    // Forgetting its key keeps lastKey from giving a removed one.
    if (op->dropsCallbackOf) {
        if (auto it = m_lastKeys.find(op->dropsCallbackOf); it != m_lastKeys.end()) {
            CallBackTable::getSingleton().removeCallBack(it->second);
            m_lastKeys.erase(it);
        }
    }
    return answer;
}

std::string VekFacet::registerFor(const VekOperation& op, const Json& params, CallBackTable::Callback callback,
                                  int64_t timeoutMs) {
    if (!op.callbackName) return "";
    auto& table = CallBackTable::getSingleton();
    // The table invokes the stored function without testing it, and an empty std::function would
    // throw.
    if (!callback) callback = [](const Json&) {};
    if (!op.persistent) return table.registerCallBack(std::move(callback), op.callbackName, true, timeoutMs);
    // Only the newest persistent callback (per event id) is kept.
    std::string hold = op.operation;
    // The event id is part of the slot, so callbacks for different events live side by side:
    // operation "x" with eventId 7 is held as "x:7". The text "7" shares that slot with the
    // number.
    if (auto id = params.find("eventId"); id != params.end())
        hold += ":" + (id->is_string() ? id->get<std::string>() : id->dump());
    if (auto it = m_lastKeys.find(hold); it != m_lastKeys.end()) table.removeCallBack(it->second);
    std::string key = table.registerCallBack(std::move(callback), op.callbackName, false, 0);
    m_lastKeys[hold] = key;
    return key;
}

// Builds the positional list from the table's tokens. With key "k3" and params {"x":1,"y":[2]},
// the tokens "@", "x" and "{y}" give "k3", 1 and the text "[2]".
std::vector<nlohmann::ordered_json> VekFacet::wireArgs(const VekOperation& op, const std::string& key,
                                                       const Json& params) const {
    std::vector<nlohmann::ordered_json> args;
    args.reserve(op.args.size());
    for (const std::string& a : op.args) {
        if (a == "@") {
            args.emplace_back(key);
        } else if (a == "&") {
            args.emplace_back("facet:" + m_name);
        } else if (a.size() > 2 && a.front() == '{') {
            const std::string n = a.substr(1, a.size() - 2);
            args.emplace_back(params.contains(n) ? params[n].dump() : std::string("null"));
        } else if (params.contains(a)) {
            args.push_back(wireValue(params[a]));
        } else {
            // Falls back on the held value, then on null. Each token yields one argument, so a
            // missing parameter does not shift those after it.
            args.push_back(m_held.contains(a) ? wireValue(m_held[a]) : nlohmann::ordered_json());
        }
    }
    return args;
}

Json VekFacet::send(const VekOperation& op, const std::vector<nlohmann::ordered_json>& args, const std::string& key) {
    auto ext = m_ext ? m_ext : AirVek::ext();
    try {
        if (!ext) throw platform::ExtensionCallError("no context");
        return Json::parse(ext->callWith(m_prefix + op.function, args).dump());
    } catch (const platform::ExtensionCallError&) {
        // The native side refused the call: the caller hears it at once
        // instead of waiting for an answer that cannot come.
        auto& table = CallBackTable::getSingleton();
        // The callback hears {"errorCode":-500,"data":null} before call returns. The entry can be
        // gone already if it was answered during the native call.
        if (!key.empty() && table.has(key))
            table.fire(key, CallBackTable::errorAnswer(CallBackTable::ERROR_CALL_FAILED));
        // fire removes a one-time entry itself; this drops a persistent one as well and does
        // nothing for an empty or already removed key.
        table.removeCallBack(key);
        return nullptr;
    }
}

// ---- MiSocialImplementation

void MiSocialImplementation::initialize() {
    // The social facet sends no native "initialize": it listens for the
    // runtime's app-invoke event, which brings the URL that opened the app.
    m_invoke =
        platform::NativeApplication::get().addEventListener(platform::InvokeEvent::INVOKE, [this](platform::Event& e) {
            if (auto* invoke = e.as<platform::InvokeEvent>()) onInvoke(invoke->arguments);
        });
}

void MiSocialImplementation::onInvoke(const std::vector<Json>& arguments) {
    if (arguments.empty() || !arguments.front().is_string()) return;
    call("handleURL", {{"url", arguments.front()}});
}

void MiSocialImplementation::initializeWithQliveAppId(const std::string& appId) {
    call("initializeWithQliveAppId", {{"appId", appId}});
}

void MiSocialImplementation::connectToSN(const std::string& snid, const std::string& usingAppId, const Json& snConfig,
                                         CallBackTable::Callback cb) {
    Json p{{"snid", snid}, {"usingAppId", usingAppId}};
    // A null configuration stays out of p, and wireArgs then fills its place.
    if (!snConfig.is_null()) p["snConfig"] = snConfig;
    call("connectToSN", p, std::move(cb));
}

void MiSocialImplementation::disconnectFromSN(const std::string& snid) { call("disconnectFromSN", {{"snid", snid}}); }

void MiSocialImplementation::getUserInfo(CallBackTable::Callback cb) {
    call("getUserInfo", Json::object(), std::move(cb));
}

void MiSocialImplementation::getPaginatedAppUsingFriendsOnSN(const std::string& snid, int offset, int limit,
                                                             CallBackTable::Callback cb) {
    call("getPaginatedAppUsingFriendsOnSN", {{"snid", snid}, {"offset", offset}, {"limit", limit}}, std::move(cb));
}

void MiSocialImplementation::getNonAppUsingFriendsOnSN(const std::string& snid, CallBackTable::Callback cb) {
    call("getNonAppUsingFriendsOnSN", {{"snid", snid}}, std::move(cb));
}

void MiSocialImplementation::sendRequestToFriends(const Json& friendQids, const std::string& snid,
                                                  const std::string& message, const std::string& description,
                                                  const Json& optionalArgs, CallBackTable::Callback cb) {
    call("sendRequestToFriends",
         {{"friendQids", friendQids},
          {"snid", snid},
          {"message", message},
          {"description", description},
          {"optionalArgs", optionalArgs}},
         std::move(cb));
}

void MiSocialImplementation::publishFeedOnSN(const std::string& snid, const std::string& feedName,
                                             const std::string& caption, const std::string& description,
                                             const Json& trackData, const Json& optionalArgs,
                                             CallBackTable::Callback cb) {
    call("publishFeedOnSN",
         {{"snid", snid},
          {"feedName", feedName},
          {"caption", caption},
          {"description", description},
          {"trackData", trackData},
          {"optionalArgs", optionalArgs}},
         std::move(cb));
}

// A refused call gives null, which counts as no valid session.
bool MiSocialImplementation::isFacebookSessionValid() {
    Json r = call("isFacebookSessionValid");
    return r.is_boolean() && r.get<bool>();
}

Json MiSocialImplementation::getUserSession(const std::string& snid) {
    return call("getUserSession", {{"snid", snid}});
}

}  // namespace vek
