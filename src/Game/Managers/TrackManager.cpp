/*
 * Packs game events into JSON objects and hands them to facets of vek::AirVek. The gated event
 * methods sort their values into the call's own fields and an args object, then end in track(),
 * which swallows std::exception. install and FTUEcompleted also call the install tracker directly,
 * outside track(), so an exception there reaches their caller. m_inited ties the methods together:
 * init sets it, gated() reads it, and install leaves its channel in _installchannel until init
 * picks it up.
 */
#include "Game/Managers/TrackManager.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "Engine/Utils/Utilities.h"
#include "Game/Virals/SendKeyRequest.h"
#include "config/Defines.h"
#include "vek/AirVek.h"

namespace qrx {

namespace {
// atoi reads the leading digits and does not throw: "12ab" gives 12, while an empty or non-numeric
// id gives 0.
int networkNumber(const std::string& id) { return std::atoi(id.c_str()); }

/// The five taxonomy levels of a tracking call as `<prefix>1` .. `<prefix>5`,
/// appended in order to `args`.
TrackManager::Json& addLevels(TrackManager::Json& args, const char* prefix, const std::string& kingdom,
                              const std::string& phylum, const std::string& className, const std::string& family,
                              const std::string& genus) {
    const std::string* levels[] = {&kingdom, &phylum, &className, &family, &genus};
    // Empty levels are written too, so all five keys are present whatever the caller left out.
    // With prefix "key", genus lands in "key5".
    for (int i = 0; i < 5; ++i) args[prefix + std::to_string(i + 1)] = *levels[i];
    return args;
}
}  // namespace

// Hands out a mutable reference, so assigning to it replaces the provider for later
// messageWithNoQid calls. An empty function is allowed and turns those messages off.
TrackManager::SendKeyRequest& TrackManager::sendKeyRequest() {
    static SendKeyRequest r = GetSendKeyWithChannelReqeust::getSendKeyWithChannel;
    // The reset assigns the default back instead of destroying the function, so references handed
    // out earlier stay valid.
    static const platform::ProcessResetHook hook(
        [] { sendKeyRequest() = GetSendKeyWithChannelReqeust::getSendKeyWithChannel; });
    return r;
}

// Used by the events that need a started tracker. install and FTUEcompleted test only the device
// flag, because their install-tracker calls do not depend on init.
bool TrackManager::gated() const { return !Defines::IsRunOnDevice || !m_inited; }

void TrackManager::track(const std::string& op, Json fields, Json args) {
    // Callers with no fields of their own pass {}, which nlohmann::json builds as null. It has to
    // become an object before "args" can be added by key.
    if (!fields.is_object()) fields = Json::object();
    fields["args"] = args.is_object() ? std::move(args) : Json::object();
    try {
        // Only exceptions from the facet are caught here. Whatever a caller throws while building
        // its arguments, such as count's invalid_argument, still propagates.
        vek::AirVek::facet("track").call(op, fields);
    } catch (const std::exception&) {
        // Fire and forget: the one event is lost.
    }
}

void TrackManager::init(const std::string& networkId) {
    if (!Defines::IsRunOnDevice) return;
    try {
        vek::AirVek::track().call("setup", {{"appID", Defines::qAppLiveId}, {"snid", networkNumber(networkId)}});
        // Must be set before the waiting channel is replayed, or install would see an unstarted
        // tracker and park the channel again.
        m_inited = true;
        // A channel waits only if an earlier install got past its one-time tracker calls, so this
        // replay goes straight to track(). The value is copied out before the reset because
        // install takes it by reference.
        if (_installchannel) {
            const std::string channel = *_installchannel;
            _installchannel.reset();
            install(channel);
        }
    } catch (const std::exception&) {
        // Keeps the gate closed after a failed setup, so later events are dropped until another
        // init succeeds.
        m_inited = false;
    }
}

// Does two separate jobs: the install tracker's first-launch report, once per object and
// independent of init, and the "install" event, which needs the started tracker.
void TrackManager::install(const std::string& channel) {
    if (!Defines::IsRunOnDevice) return;
    if (!_callinstallonce) {
        _callinstallonce = true;
        vek::AirVek::installTracker().call("setupWithGameID", {{"gameID", Defines::qAppLiveId}});
        vek::AirVek::installTracker().call("sendAppFirstLaunchRequest");
    }
    // Only the latest channel is kept: install("a"), install("b"), then init sends one install
    // event with "b". Once started, each call sends its own event.
    if (!m_inited) {
        _installchannel = channel;
        return;
    }
    track("install", {{"channel", channel}});
}

void TrackManager::visit(const std::string& source, const std::string& affiliate, bool isActive) {
    // The gate comes first in the event methods, so a dropped event costs no JSON building.
    if (gated()) return;
    track("visit", {}, {{"channel", source}, {"key1", affiliate}, {"isActive", isActive}});
}

void TrackManager::count(const std::string& counterName, const std::string& kingdom, const std::string& phylum,
                         const std::string& className, const std::string& family, const std::string& genus,
                         int64_t value) {
    if (gated()) return;
    // Checked after the gate, so an empty name goes unnoticed off the device or before init and
    // throws only once events are really sent.
    if (counterName.empty()) throw std::invalid_argument("counterName can't be null.");
    Json args = Json::object();
    // addLevels returns the same object, so "value" joins key1 to key5 in args.
    addLevels(args, "key", kingdom, phylum, className, family, genus)["value"] = value;
    track("count", {{"counter", counterName}}, std::move(args));
}

void TrackManager::perf(int type, double value, const std::string& kingdom, const std::string& phylum,
                        const std::string& className, const std::string& family, const std::string& genus) {
    if (gated()) return;
    // The fraction is cut before conversion: 16.9 is sent as 16 and -2.7 as -2.
    const int64_t v = engine::Utilities::toInt64Checked(std::trunc(value));
    Json args = Json::object();
    addLevels(args, "key", kingdom, phylum, className, family, genus)["value"] = v;
    track("perf", {{"metricType", type}}, std::move(args));
}

void TrackManager::language(const std::string& code, bool isChanged) {
    if (gated()) return;
    track("languageForLocaleIdentifier", {{"identifier", code}}, {{"isChanged", isChanged}});
}

void TrackManager::associate(const std::string& key, const std::string& value, const std::string& kingdom,
                             const std::string& phylum, const std::string& className, double value2, double value3) {
    if (gated()) return;
    // key and value are the call's own fields. The taxonomy here uses plain names instead of
    // numbered keys, and the two doubles are sent as whole numbers.
    track("associateKey", {{"key", key}, {"value", value}},
          {{"kingdom", kingdom},
           {"phylum", phylum},
           {"class", className},
           {"value2", engine::Utilities::toInt64Checked(value2)},
           {"value3", engine::Utilities::toInt64Checked(value3)}});
}

void TrackManager::milestone(const std::string& name, const std::string& value, const std::string& experiment) {
    if (gated()) return;
    track("milestoneWithOptionalArgs", {}, {{"milestone", name}, {"value", value}, {"experimentName", experiment}});
}

void TrackManager::messageWithNoQid(const std::string& channel, const std::string& category,
                                    const std::string& status) {
    if (gated()) return;
    auto& request = sendKeyRequest();
    // Without a provider there is no way to get a key, so the message is dropped silently.
    if (!request) return;
    Json args = {{"overrideKey1", category}, {"channel", channel}};
    // The callback may run after this method has returned, so args and status are captured by
    // value. It needs no object because track() is static, and the gate is not tested again when
    // the key arrives.
    request(channel, category, [args, status](const std::string& key) {
        track("messageWithSendKey", {{"sendKey", key}, {"status", status}}, args);
    });
}

void TrackManager::messageToQIDList(const std::vector<std::string>& qids, const std::string& channel,
                                    const std::string& category, const std::string& subcategory,
                                    const std::string& creative, const std::string& family, const std::string& genus) {
    if (gated()) return;
    Json args = Json::object();
    // category to genus become overrideKey1 to overrideKey5. The channel is a field of the call
    // here, whereas messageClick puts it inside args.
    addLevels(args, "overrideKey", category, subcategory, creative, family, genus);
    track("messageToQIDList", {{"qidList", qids}, {"channel", channel}}, std::move(args));
}

void TrackManager::messageClick(const std::string& channel, const std::string& category, const std::string& subcategory,
                                const std::string& creative, const std::string& family, const std::string& genus) {
    if (gated()) return;
    Json args = Json::object();
    addLevels(args, "overrideKey", category, subcategory, creative, family, genus)["channel"] = channel;
    track("messageClickWithOptionalArgs", {}, std::move(args));
}

void TrackManager::payment(const std::string& currency, int64_t amount, int providerType, const std::string& kingdom,
                           const std::string& phylum, const std::string& transId, const std::string& status) {
    if (gated()) return;
    // kingdom and phylum travel as key1 and key2. Amount, currency and provider are the call's own
    // fields, and the rest is optional detail in args.
    track("paymentWithAmount", {{"amount", amount}, {"currency", currency}, {"providerType", providerType}},
          {{"status", status}, {"key1", kingdom}, {"key2", phylum}, {"transId", transId}});
}

void TrackManager::economy(const std::string& currency, int64_t amount, const std::string& currencyFlow,
                           const std::string& kingdom, const std::string& phylum, const std::string& className,
                           const std::string& family, const std::string& genus, int64_t value2, int64_t value3) {
    if (gated()) return;
    Json economyArgs = {{"currencyFlow", currencyFlow}};
    addLevels(economyArgs, "key", kingdom, phylum, className, family, genus);
    // The primary amount is a field of the call, so the args carry only the second and third,
    // renamed from value2 and value3.
    economyArgs["amount2"] = value2;
    economyArgs["amount3"] = value3;
    track("economyWithAmount", {{"amount", amount}, {"currency", currency}}, std::move(economyArgs));
}

// Flattens the record into one args object. g.amount is sent as "amount1", and fourthKey names the
// slot for g.fourth, the one key that differs between purchase and use.
TrackManager::Json TrackManager::goodsArgs(const Goods& g, const char* fourthKey) {
    return {{"key1", g.kingdom},
            {"key2", g.phylum},
            {"key3", g.className},
            {"value1", g.value1},
            {"value2", g.value2},
            {"value3", g.value3},
            {"value4", g.value4},
            {"currency1", g.currency1},
            {"currency2", g.currency2},
            {"currency3", g.currency3},
            {"currency4", g.currency4},
            {"currencyFlow", g.currencyFlow},
            {"amount1", g.amount},
            {"totalAmount", g.totalAmount},
            {"paidAmount", g.paidAmount},
            {"freeAmount", g.freeAmount},
            {"paidBalance", g.paidBalance},
            {"freeBalance", g.freeBalance},
            {fourthKey, g.fourth}};
}

// Shared by purchase and use, which differ only in operation name and fourth key. Name, type and
// subtype go as fields of the call, everything else through goodsArgs.
void TrackManager::goods(const char* op, const Goods& g, const char* fourthKey) {
    if (gated()) return;
    track(op, {{"goodsName", g.goodsName}, {"goodsType", g.goodsType}, {"goodsSubType", g.subType}},
          goodsArgs(g, fourthKey));
}

void TrackManager::goodsPurchase(const Goods& g) { goods("goodsPurchaseWithName", g, "itemCode"); }
void TrackManager::goodsUse(const Goods& g) { goods("goodsUseWithName", g, "useType"); }

void TrackManager::FTUEcompleted(const std::string& networkUserId, const std::string& networkId) {
    if (!Defines::IsRunOnDevice) return;
    // Repeats the setup on each call and leaves _callinstallonce alone, so this report works even
    // if install was never called.
    vek::AirVek::installTracker().call("setupWithGameID", {{"gameID", Defines::qAppLiveId}});
    vek::AirVek::installTracker().call("sendFTUECompletedRequest",
                                       {{"networkUserId", networkUserId}, {"networkId", networkNumber(networkId)}});
}

}  // namespace qrx
