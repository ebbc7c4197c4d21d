/*
 * Offers typed methods over the "msc" facet. They name an operation and its parameters, and
 * VekFacet::call sends them to the native side and returns the synchronous answer as JSON. asText,
 * asInt and asBool turn it into a C++ value, with "", 0 or false for any other kind, including the
 * null of a refused call. The methods here cache nothing, so a getter makes a new call at each
 * read. A few send nothing and throw NotImplemented, most of them only while AirVek::useStubs is
 * off.
 */
#include "vek/MscManagerImplementation.h"

#include "platform/core/Text.h"

namespace vek {

// Other kinds are not converted: the number 5 gives "", as null does, so the caller cannot tell an
// empty value from a missing one.
std::string MscManagerImplementation::asText(const Json& a) { return a.is_string() ? a.get<std::string>() : ""; }

int32_t MscManagerImplementation::asInt(const Json& a) {
    // is_number_integer holds for unsigned values too. The value passes through double, which is
    // exact for integers up to 2^53; larger ones may be rounded first. The text "12" is no number
    // and ends as 0.
    if (a.is_number_integer()) return platform::toInt32(static_cast<double>(a.get<int64_t>()));
    if (a.is_number_float()) return platform::toInt32(a.get<double>());
    return 0;
}

// Just the JSON value true counts: 1 and "true" give false. softRefreshPKN applies wider rules of
// its own.
bool MscManagerImplementation::asBool(const Json& a) { return a.is_boolean() && a.get<bool>(); }

// The property pairs follow one pattern: "name_get" without parameters and "name_set" with the
// parameter "value". The operation must be in the table, as call throws std::invalid_argument for
// an unknown one.
std::string MscManagerImplementation::accessToken() { return asText(call("accessToken_get")); }
void MscManagerImplementation::setAccessToken(const std::string& value) { call("accessToken_set", {{"value", value}}); }
std::string MscManagerImplementation::uid() { return asText(call("uid_get")); }
void MscManagerImplementation::setUid(const std::string& value) { call("uid_set", {{"value", value}}); }
std::string MscManagerImplementation::expires() { return asText(call("expires_get")); }
void MscManagerImplementation::setExpires(const std::string& value) { call("expires_set", {{"value", value}}); }
std::string MscManagerImplementation::gameId() { return asText(call("gameId_get")); }
void MscManagerImplementation::setGameId(const std::string& value) { call("gameId_set", {{"value", value}}); }
std::string MscManagerImplementation::trackGameId() { return asText(call("trackGameId_get")); }
void MscManagerImplementation::setTrackGameId(const std::string& value) { call("trackGameId_set", {{"value", value}}); }
std::string MscManagerImplementation::qid() { return asText(call("qid_get")); }
void MscManagerImplementation::setQid(const std::string& value) { call("qid_set", {{"value", value}}); }
std::string MscManagerImplementation::qyTimestamp() { return asText(call("qyTimestamp_get")); }
void MscManagerImplementation::setQyTimestamp(const std::string& value) { call("qyTimestamp_set", {{"value", value}}); }
std::string MscManagerImplementation::dapiServer() { return asText(call("dapiServer_get")); }
void MscManagerImplementation::setDapiServer(const std::string& value) { call("dapiServer_set", {{"value", value}}); }
std::string MscManagerImplementation::xpromoUrl() { return asText(call("xpromoUrl_get")); }
void MscManagerImplementation::setXpromoUrl(const std::string& value) { call("xpromoUrl_set", {{"value", value}}); }
std::string MscManagerImplementation::mscWidgetUrl() { return asText(call("mscWidgetUrl_get")); }
void MscManagerImplementation::setMscWidgetUrl(const std::string& value) {
    call("mscWidgetUrl_set", {{"value", value}});
}
std::string MscManagerImplementation::qySession() { return asText(call("qySession_get")); }
void MscManagerImplementation::setQySession(const std::string& value) { call("qySession_set", {{"value", value}}); }
std::string MscManagerImplementation::masterQid() { return asText(call("masterQid_get")); }
void MscManagerImplementation::setMasterQid(const std::string& value) { call("masterQid_set", {{"value", value}}); }
std::string MscManagerImplementation::region() { return asText(call("region_get")); }
void MscManagerImplementation::setRegion(const std::string& value) { call("region_set", {{"value", value}}); }
// The three counters are read through "_get" operations but written through setCounter,
// setInboxCounter and setGamesCounter, which do not use the "_set" form. 0 means a counter of zero
// or no numeric answer.
int32_t MscManagerImplementation::counter() { return asInt(call("counter_get")); }
int32_t MscManagerImplementation::inboxCounter() { return asInt(call("inboxCounter_get")); }
int32_t MscManagerImplementation::gamesCounter() { return asInt(call("gamesCounter_get")); }
std::string MscManagerImplementation::gameName() { return asText(call("gameName_get")); }
void MscManagerImplementation::setGameName(const std::string& value) { call("gameName_set", {{"value", value}}); }
bool MscManagerImplementation::forceRefreshByDefault() { return asBool(call("forceRefreshByDefault_get")); }
bool MscManagerImplementation::manualPreloadCompletion() { return asBool(call("manualPreloadCompletion_get")); }
bool MscManagerImplementation::preloaded() { return asBool(call("preloaded_get")); }
int32_t MscManagerImplementation::authContext() { return asInt(call("authContext_get")); }
std::string MscManagerImplementation::modalTransition() { return asText(call("modalTransition_get")); }
void MscManagerImplementation::setModalTransition(const std::string& value) {
    call("modalTransition_set", {{"value", value}});
}
std::string MscManagerImplementation::modalTransitionSubtype() { return asText(call("modalTransitionSubtype_get")); }
void MscManagerImplementation::setModalTransitionSubtype(const std::string& value) {
    call("modalTransitionSubtype_set", {{"value", value}});
}
// Its writer is setPageViewSource, whose operation and parameter name ("source") do not follow the
// "_set" pattern.
std::string MscManagerImplementation::pageViewSource() { return asText(call("pageViewSource_get")); }

// Throws with the stub switch on as well, unlike setCustomData, which then does nothing.
Json MscManagerImplementation::customData() { throw NotImplemented(); }

void MscManagerImplementation::setCustomData(const Json&) {
    if (!AirVek::useStubs) throw NotImplemented();
}

// The whole dictionary is one parameter. Json sorts object keys, so the entries go out in key
// order, not in the order they were added.
void MscManagerImplementation::setUrlDictionary(const Json& urls) { call("setUrlDictionary", {{"urls", urls}}); }

// Handed on unconverted, so the caller must check the kind; a refused call gives null.
Json MscManagerImplementation::hardcodedUrlDictionary(const std::string& key) {
    return call("hardcodedUrlDictionary", {{"key", key}});
}

// The digit belongs to the operation name: each form is an operation with its own argument list in
// the table, since the wire carries positions and not names. All parameters are strings, so the
// compiler does not notice two that are swapped.
void MscManagerImplementation::setupWithFBGame1(const std::string& gameId, const std::string& snUid,
                                                const std::string& accessToken, const std::string& expires,
                                                const std::string& qid, const std::string& masterQid) {
    call("setupWithFBGame1", {{"gameId", gameId},
                              {"snUid", snUid},
                              {"accessToken", accessToken},
                              {"expires", expires},
                              {"qid", qid},
                              {"masterQid", masterQid}});
}

// Adds trackGameId to the values of setupWithFBGame1. A key here that did not match the table's
// name would raise no error: wireArgs would send null in its place.
void MscManagerImplementation::setupWithFBGame2(const std::string& gameId, const std::string& snUid,
                                                const std::string& accessToken, const std::string& expires,
                                                const std::string& qid, const std::string& masterQid,
                                                const std::string& trackGameId) {
    call("setupWithFBGame2", {{"gameId", gameId},
                              {"snUid", snUid},
                              {"accessToken", accessToken},
                              {"expires", expires},
                              {"qid", qid},
                              {"masterQid", masterQid},
                              {"trackGameId", trackGameId}});
}

void MscManagerImplementation::setupWithFBGame3(const std::string& gameId, const std::string& snUid,
                                                const std::string& accessToken, const std::string& expires) {
    call("setupWithFBGame3",
         {{"gameId", gameId}, {"snUid", snUid}, {"accessToken", accessToken}, {"expires", expires}});
}

void MscManagerImplementation::setupWithFBGame4(const std::string& gameId, const std::string& snUid,
                                                const std::string& accessToken, const std::string& expires,
                                                const std::string& trackGameId) {
    call("setupWithFBGame4", {{"gameId", gameId},
                              {"snUid", snUid},
                              {"accessToken", accessToken},
                              {"expires", expires},
                              {"trackGameId", trackGameId}});
}

// Carries no user id, access token or expiry, unlike the setupWithFBGame forms.
void MscManagerImplementation::setupWithIdentifiedGame1(const std::string& gameId, const std::string& qid,
                                                        const std::string& masterQid) {
    call("setupWithIdentifiedGame1", {{"gameId", gameId}, {"qid", qid}, {"masterQid", masterQid}});
}

void MscManagerImplementation::setupWithIdentifiedGame2(const std::string& gameId, const std::string& qid,
                                                        const std::string& masterQid, const std::string& trackGameId) {
    call("setupWithIdentifiedGame2",
         {{"gameId", gameId}, {"qid", qid}, {"masterQid", masterQid}, {"trackGameId", trackGameId}});
}

// Separate from setGameName: this calls "setupGameName" with the parameter "name", the other
// "gameName_set" with "value".
void MscManagerImplementation::setupGameName(const std::string& name) { call("setupGameName", {{"name", name}}); }

void MscManagerImplementation::setupWithGameId1(const std::string& gameId) {
    call("setupWithGameId1", {{"gameId", gameId}});
}

void MscManagerImplementation::setupWithGameId2(const std::string& gameId, const std::string& trackGameId) {
    call("setupWithGameId2", {{"gameId", gameId}, {"trackGameId", trackGameId}});
}

std::string MscManagerImplementation::formatAuthContextToString(int32_t code) {
    return asText(call("formatAuthContextToString", {{"code", code}}));
}

// The page goes through unchecked. False is also the result of a refused call.
bool MscManagerImplementation::usingMSCChannel(int32_t page) {
    return asBool(call("usingMSCChannel", {{"page", page}}));
}

void MscManagerImplementation::returnToNative() { call("returnToNative"); }

// The flag picks the operation: launchPKN(4, false) calls launchPKN1 with {"page":4}, launchPKN(4,
// true) calls launchPKN2 with {"page":4,"force":true}. A false flag is not sent at all.
void MscManagerImplementation::launchPKN(int32_t page, bool forceRefresh) {
    if (forceRefresh)
        call("launchPKN2", {{"page", page}, {"force", true}});
    else
        call("launchPKN1", {{"page", page}});
}

void MscManagerImplementation::launchPKNMain() { call("launchPKNMain"); }
void MscManagerImplementation::launchXPromoStandalone() { call("launchXPromoStandalone"); }
void MscManagerImplementation::launchPKNGames() { call("launchPKNGames"); }
void MscManagerImplementation::launchPKNRequest() { call("launchPKNRequest"); }
void MscManagerImplementation::launchPKNProfile() { call("launchPKNProfile"); }
void MscManagerImplementation::launchPKNFriends() { call("launchPKNFriends"); }
void MscManagerImplementation::launchPKNFeeds() { call("launchPKNFeeds"); }
void MscManagerImplementation::refreshPKN(int32_t page) { call("refreshPKN", {{"page", page}}); }

// Judges the answer by truthiness and not through asBool, so numbers and texts count too: 1 and
// "ok" give true, 0 and "" give false. The text "false" gives true because it is not empty.
bool MscManagerImplementation::softRefreshPKN(int32_t page) {
    const Json a = call("softRefreshPKN", {{"page", page}});
    // Null is what a refused call gives; without this test it would reach the last return and
    // count as true.
    if (a.is_null()) return false;
    if (a.is_boolean()) return a.get<bool>();
    if (a.is_string()) return !a.get<std::string>().empty();
    if (a.is_number()) return a.get<double>() != 0;  // NaN counts as true, as any non-zero
    // Arrays and objects end here, and even an empty one counts as true.
    return true;
}

void MscManagerImplementation::applicationIsEnteringForeground() { call("applicationIsEnteringForeground"); }

void MscManagerImplementation::applicationIsEnteringForegroundWithPreferredPage(int32_t page) {
    call("applicationIsEnteringForegroundWithPreferredPage", {{"page", page}});
}

void MscManagerImplementation::launchGame(const Json&, const std::string& backupUrl) {
    call("launchGame", {{"backupUrl", backupUrl}});
}

void MscManagerImplementation::dismissPKNPopover() { call("dismissPKNPopover"); }

// The digit in the operation name is the form, not the page: preloadPage(1, true) calls
// preloadPage2 with {"page":1,"force":true}.
void MscManagerImplementation::preloadPage(int32_t page, bool forceRefresh) {
    if (forceRefresh)
        call("preloadPage2", {{"page", page}, {"force", true}});
    else
        call("preloadPage1", {{"page", page}});
}

// Writes go to the native side alone, and counter() reads from there. The value is not limited, so
// a negative one is sent as it is.
void MscManagerImplementation::setCounter(int32_t value) { call("setCounter", {{"value", value}}); }
void MscManagerImplementation::setInboxCounter(int32_t value) { call("setInboxCounter", {{"value", value}}); }
void MscManagerImplementation::setGamesCounter(int32_t value) { call("setGamesCounter", {{"value", value}}); }

// Gives a text, not a flag, despite its name; "" also results from a refused call.
std::string MscManagerImplementation::wasRedirectedByPKN(const std::string& fullUrl) {
    return asText(call("wasRedirectedByPKN", {{"url", fullUrl}}));
}

void MscManagerImplementation::resetWebview() { call("resetWebview"); }
void MscManagerImplementation::addChannelToMSC(int32_t page) { call("addChannelToMSC", {{"page", page}}); }
void MscManagerImplementation::removeChannelFromMSC(int32_t page) { call("removeChannelFromMSC", {{"page", page}}); }
bool MscManagerImplementation::completePKNPreload() { return asBool(call("completePKNPreload")); }

void MscManagerImplementation::setPageViewSource(const std::string& source) {
    call("setPageViewSource", {{"source", source}});
}

// With stubs on the answer is -1 without a call; a null answer passed through asInt would read as
// 0 instead. With stubs off a refused call does give 0.
int32_t MscManagerImplementation::pageForString(const std::string& name) {
    if (AirVek::useStubs) return -1;
    return asInt(call("pageForString", {{"name", name}}));
}

std::string MscManagerImplementation::pageName(int32_t page) { return asText(call("pageName", {{"page", page}})); }

// asInt gives a signed value and the cast reinterprets it: -1 becomes 4294967295. Without a
// numeric answer the interval is 0.
uint32_t MscManagerImplementation::refreshInterval() { return static_cast<uint32_t>(asInt(call("refreshInterval"))); }

// Sent as an unsigned JSON number, so 3000000000 goes out as that and not as a negative value.
void MscManagerImplementation::setRefreshInterval(uint32_t value) { call("setRefreshInterval", {{"value", value}}); }

// With stubs on both arguments are dropped and the result is ""; with stubs off callers must be
// ready for NotImplemented.
std::string MscManagerImplementation::passCustomDataToMSC(const std::string&, const Json&) {
    if (!AirVek::useStubs) throw NotImplemented();
    return "";
}

void MscManagerImplementation::pknCount(const Json&) {
    if (!AirVek::useStubs) throw NotImplemented();
}

void MscManagerImplementation::updateLoadedTab(const std::string& name) { call("updateLoadedTab", {{"name", name}}); }

// The keys here are "trackId" and "pages", not the "trackGameId" and "page" of other methods. They
// must equal the table's names, because wireArgs looks the values up by name; their order in this
// list has no effect.
void MscManagerImplementation::launchAndroidMSC(const std::string& gameId, const std::string& trackId,
                                                const std::string& pageUrl, const std::string& apiUrl,
                                                const std::string& qid, int32_t pages) {
    call("launchAndroidMSC", {{"gameId", gameId},
                              {"trackId", trackId},
                              {"pageUrl", pageUrl},
                              {"apiUrl", apiUrl},
                              {"qid", qid},
                              {"pages", pages}});
}

}  // namespace vek
