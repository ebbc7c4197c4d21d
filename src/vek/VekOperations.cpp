#include "vek/VekOperations.h"

#include <map>

namespace vek {

const char* facetPrefix(const std::string& facet) {
    static const std::map<std::string, const char*> prefixes = {
        {"miSocial", "misocial_"},
        {"anonymous", "anonymous_"},
        {"msc", "qmsc_MscManager_"},
        {"track", "track_"},
        {"installTracker", "installtracker_"},
        {"localNotifications", "localnotifications_"},
        {"pushNotifications", "pushnotifications_"},
        {"burstly", "burstly_"},
        {"misc", "misc_"},
        {"qpatcher", "qpatcher_"},
        {"leaderboard", "leaderboard_"},
        {"experiment", "experiment_"},
    };
    auto it = prefixes.find(facet);
    return it == prefixes.end() ? nullptr : it->second;
}

const std::vector<VekOperation>& vekOperations() {
    // clang-format off
    static const std::vector<VekOperation> ops = {
        // Social facet: the key comes first.
        {"miSocial", "initializeWithQliveAppId", "initializeWithQliveAppId", {"appId"}},
        {"miSocial", "handleURL", "handleURL", {"url"}},
        {"miSocial", "connectToSN", "connectToSN", {"@", "snid", "usingAppId", "{snConfig}"}, "connectToSN"},
        {"miSocial", "disconnectFromSN", "disconnectFromSN", {"snid"}},
        {"miSocial", "getFriendsOnSN", "getFriendsOnSN", {"@", "snid", "&"}, "getFriendsOnSN"},
        {"miSocial", "getPaginatedFriendsOnSN", "getPaginatedFriendsOnSN", {"@", "snid", "offset", "limit", "&"}, "getPaginatedFriendsOnSN"},
        {"miSocial", "getAppUsingFriendsOnSN", "getAppUsingFriendsOnSN", {"@", "snid"}, "getAppUsingFriendsOnSN"},
        {"miSocial", "getPaginatedAppUsingFriendsOnSN", "getPaginatedAppUsingFriendsOnSN", {"@", "snid", "offset", "limit", "&"}, "getPaginatedAppUsingFriendsOnSN"},
        {"miSocial", "getNonAppUsingFriendsOnSN", "getNonAppUsingFriendsOnSN", {"@", "snid"}, "getNonAppUsingFriendsOnSN"},
        {"miSocial", "sendRequestToFriends", "sendRequestToFriends", {"@", "{friendQids}", "snid", "message", "description", "{optionalArgs}"}, "sendRequestToFriends"},
        {"miSocial", "publishFeedOnSN", "publishFeedOnSN", {"@", "snid", "feedName", "caption", "description", "{trackData}", "{optionalArgs}"}, "publishFeedOnSN"},
        {"miSocial", "publishFeedToFriendOnSN", "publishFeedToFriendOnSN", {"@", "snid", "toFriend", "feedName", "caption", "description", "{trackData}", "{optionalArgs}"}, "publishFeedToFriendOnSN"},
        {"miSocial", "getFriendsWithRecentlySentRequestsOnSN", "getFriendsWithRecentlySentRequestsOnSN", {"@", "snid"}, "getFriendsWithRecentlySentRequestsOnSN"},
        {"miSocial", "addNeighbors", "addNeighbors", {"@", "{neighborQids}", "onSN"}, "addNeighbors"},
        {"miSocial", "confirmNeighbors", "confirmNeighbors", {"@", "{neighborQids}", "onSN"}, "confirmNeighbors"},
        {"miSocial", "denyNeighbors", "denyNeighbors", {"@", "{neighborQids}", "onSN"}, "denyNeighbors"},
        {"miSocial", "getNeighborsOnSN", "getNeighborsOnSN", {"@", "snid"}, "getNeighborsOnSN"},
        {"miSocial", "getPendingNeighborInvitesOnSN", "getPendingNeighborInvitesOnSN", {"@", "snid"}, "getPendingNeighborInvitesOnSN"},
        {"miSocial", "getSentNeighborInvitesOnSN", "getSentNeighborInvitesOnSN", {"@", "snid"}, "getSentNeighborInvitesOnSN"},
        {"miSocial", "deleteNeighbors", "deleteNeighbors", {"@", "{neighborQids}", "onSN"}, "deleteNeighbors"},
        {"miSocial", "isNeighbor", "isNeighbor", {"@", "neighborQid", "onSN"}, "isNeighbor"},
        {"miSocial", "isFacebookSessionValid", "isFacebookSessionValid", {}},
        {"miSocial", "getUserSession", "getUserSession", {"snid"}},
        {"miSocial", "getUserInfo", "getUserInfo", {"@"}, "getUserInfo"},
        // Anonymous facet: its connect takes the key last.
        {"anonymous", "initialize", "initialize", {}},
        {"anonymous", "connect", "connect", {"qliveAppId", "@"}, "connect"},
        // The social-channel overlay (its page calls go through the same table).
        {"msc", "initialize", "initialize", {}},
        {"msc", "launchPKNMain", "launchPKNMain", {}},
        {"msc", "launchXPromoStandalone", "launchXPromoStandalone", {}},
        {"msc", "launchAndroidMSC", "launchMSC", {"gameId", "trackId", "pageUrl", "apiUrl", "qid", "pages"}},
        // Local and push notifications.
        {"localNotifications", "initialize", "initialize", {}, nullptr, false, false},
        {"localNotifications", "queueLocalNotification", "queueLocalNotification", {"{msg}"}, nullptr, false, false},
        {"localNotifications", "cancelScheduledNotifications", "cancelScheduledNotifications", {}, nullptr, false, false},
        {"localNotifications", "setApplicationBadgeNumberToZero", "setApplicationBadgeNumberToZero", {}, nullptr, false, false},
        {"localNotifications", "registerLocalNotificationCallback", "registerLocalNotificationCallback", {"@"}, "registerLocalNotificationCallback", true, false},
        {"pushNotifications", "initialize", "initialize", {}, nullptr, false, false},
        {"pushNotifications", "initializeNotifications", "initializeNotifications", {"appId", "snId"}},
        {"pushNotifications", "registerCallbackForEvent", "registerCallbackForEvent", {"eventId", "@"}, "registerCallbackForEvent", true, false},
        {"pushNotifications", "sendPushNotification", "sendPushNotification", {"{msg}", "qid", "snid", "sandbox", "@"}, "sendComplete", false, false},
        {"pushNotifications", "getSubscribedMessageTypes", "getSubscribedMessageTypes", {"@"}, "subscribedTypesCallback", false, false},
        {"pushNotifications", "subscribeToEvent", "subscribeToEvent", {"subscribe", "eventId", "@"}, "subscribeCallback", false, false},
        // Tracking.
        {"track", "initialize", "initialize", {}, nullptr, false, false},
        {"track", "setup", "setup", {"appID", "snid"}},
        {"track", "visit", "visit", {"{args}"}},
        {"track", "count", "count", {"counter", "{args}"}},
        {"track", "perf", "perf", {"metricType", "{args}"}},
        {"track", "install", "install", {"channel", "{args}"}},
        {"track", "languageForLocaleIdentifier", "languageForLocaleIdentifier", {"identifier", "{args}"}},
        {"track", "associateKey", "associateKey", {"key", "value", "{args}"}},
        {"track", "milestoneWithOptionalArgs", "milestoneWithOptionalArgs", {"{args}"}},
        {"track", "messageWithSendKey", "messageWithSendKey", {"sendKey", "status", "{args}"}},
        {"track", "messageToQIDList", "messageToQIDList", {"{qidList}", "channel", "{args}"}},
        {"track", "messageClickWithOptionalArgs", "messageClickWithOptionalArgs", {"{args}"}},
        {"track", "paymentWithAmount", "paymentWithAmount", {"amount", "currency", "providerType", "{args}"}},
        {"track", "economyWithAmount", "economyWithAmount", {"amount", "currency", "{args}"}},
        {"track", "goodsPurchaseWithName", "goodsPurchaseWithName", {"goodsName", "goodsType", "goodsSubType", "{args}"}},
        {"track", "goodsUseWithName", "goodsUseWithName", {"goodsName", "goodsType", "goodsSubType", "{args}"}},
        {"track", "numFriends", "numFriends", {"numFriends", "metricType", "{args}"}},
        {"track", "appFriendAction", "appFriendAction", {"action", "{qidList}", "{args}"}},
        {"track", "rebuildSendKey", "rebuildSendKey", {"oldSendKey", "@", "{args}"}, "rebuildSendKey"},
        {"track", "buildSendKeyForChannel", "buildSendKeyForChannel", {"channel", "@", "{args}"}, "buildSendKeyForChannel"},
        // Install tracker.
        {"installTracker", "initialize", "initialize", {}, nullptr, false, false},
        {"installTracker", "setupWithGameID", "setupWithGameID", {"gameID"}, nullptr, false, false},
        {"installTracker", "setUserQID", "setUserQID", {"qid"}, nullptr, false, false},
        {"installTracker", "setServer", "setServer", {"serverType"}, nullptr, false, false},
        {"installTracker", "setCreative", "setCreative", {"creative"}, nullptr, false, false},
        {"installTracker", "setSource", "setSource", {"source"}, nullptr, false, false},
        {"installTracker", "setAffiliate", "setAffiliate", {"affiliate"}, nullptr, false, false},
        {"installTracker", "setAppVersion", "setAppversion", {"version"}, nullptr, false, false},
        {"installTracker", "sendAppFirstLaunchRequest", "sendAppFirstLaunchRequest", {}, nullptr, false, false},
        {"installTracker", "sendAdClickRequestForGameId", "sendAdClickRequestForGameId", {"gameId"}, nullptr, false, false},
        {"installTracker", "sendAdClickRequestForGameUrl", "sendAdClickRequestForGameUrl", {"targetUrl"}, nullptr, false, false},
        {"installTracker", "sendFTUECompletedRequest", "sendFTUECompletedRequest", {"networkUserId", "networkId"}, nullptr, false, false},
        {"installTracker", "sendConfirmDownloadRequest", "sendConfirmDownloadRequest", {}, nullptr, false, false},
        // Ads and miscellany.
        {"burstly", "initialize", "initialize", {}, nullptr, false, false},
        {"burstly", "startWithApplicationIds", "startWithApplicationIds", {"publisherId", "bannerZoneId", "interstitialZoneId"}},
        {"burstly", "showAdView", "showAdView", {}},
        {"burstly", "hideAdView", "hideAdView", {}},
        {"burstly", "showFullScreenAdView", "showFullScreenAdView", {}},
        {"burstly", "fetchFullScreenAd", "fetchFullScreenAd", {}},
        {"misc", "initialize", "initialize", {}, nullptr, false, false},
        {"misc", "showDialog", "showDialog", {"@", "title", "message"}, "showDialog"},
        {"misc", "enableLogging", "enableLogging", {"component"}},
        // Experiments, patcher and leaderboard.
        {"experiment", "initialize", "initialize", {}, nullptr, false, false},
        {"experiment", "setSnID", "setSnID", {"snID"}, nullptr, false, false},
        {"experiment", "setClientID", "setClientID", {"clientID"}, nullptr, false, false},
        {"experiment", "prefetch", "prefetch", {"{experiments}"}, nullptr, false, false},
        {"experiment", "getExperiment", "get", {"experiment", "variants", "version", "ignoreCache", "@"}, "get", false, false},
        {"experiment", "logAndGet", "logAndGet", {"experiment", "variants", "version", "@"}, "logAndGet", false, false},
        {"experiment", "exists", "exists", {"experiment", "@"}, "exists", false, false},
        {"experiment", "logGoal", "logGoal", {"experiment", "goal", "value", "@"}, "logGoal", false, false},
        {"experiment", "getMetadata", "getMetadata", {"experiment", "@"}, "getMetadata", false, false},
        {"experiment", "getDate", "getDate", {"experiment", "dateType", "@"}, "getDate", false, false},
        {"qpatcher", "initialize", "initialize", {}, nullptr, false, false},
        {"qpatcher", "setup", "setup", {"serverURL", "clientFileURL", "baseAssetsUrl"}, nullptr, false, false},
        {"qpatcher", "setEventCallback", "setEventCallback", {"@"}, "setEventCallback", true, false},
        {"qpatcher", "setProgressCallback", "setProgressCallback", {"@"}, "setProgressCallback", true, false},
        {"qpatcher", "startPatching", "startPatching", {}, nullptr, false, false},
        {"qpatcher", "startPatchingWithTableOfContentsURL", "startPatchingWithTableOfContentsURL", {"tableURL"}, nullptr, false, false},
        {"qpatcher", "retryPatching", "retryPatching", {}, nullptr, false, false},
        {"qpatcher", "shouldRetryPatching", "shouldRetryPatching", {}, nullptr, false, false},
        {"qpatcher", "abortPatching", "abortPatching", {}, nullptr, false, false},
        {"qpatcher", "isPaused", "isPaused", {}, nullptr, false, false},
        {"qpatcher", "pausePatching", "pausePatching", {}, nullptr, false, false},
        {"qpatcher", "resumePatching", "resumePatching", {}, nullptr, false, false},
        {"qpatcher", "purgePatcherFilesMatchingPatterns", "purgePatcherFilesMatchingPatterns", {"patterns"}, nullptr, false, false},
        {"qpatcher", "purgeUnreferencedPatcherFiles", "purgeUnreferencedPatcherFiles", {}, nullptr, false, false},
        {"qpatcher", "canQueueRequests", "canQueueRequests", {"flag"}, nullptr, false, false},
        {"qpatcher", "setConcurrentThreads", "setConcurrentThreads", {"count"}, nullptr, false, false},
        {"leaderboard", "initialize", "initialize", {}, nullptr, false, false},
        {"leaderboard", "createLeaderboard", "create", {"@", "name", "optionalArgs"}, "create", false, false},
        {"leaderboard", "setSnID", "setSnID", {"snid"}, nullptr, false, false},
        {"leaderboard", "getList", "getList", {"@", "name", "filter", "optionalArgs"}, "getList", false, false},
        {"leaderboard", "getConfig", "getConfig", {"@", "name"}, "getConfig", false, false},
        {"leaderboard", "setScore", "setScore", {"@", "name", "value", "optionalArgs"}, "setScore", false, false},
        {"leaderboard", "deleteLeaderboard", "delete", {"@", "name"}, "delete", false, false},
    };
    // clang-format on
    return ops;
}

const VekOperation* findOperation(const std::string& facet, const std::string& operation) {
    for (const auto& op : vekOperations())
        if (facet == op.facet && operation == op.operation) return &op;
    return nullptr;
}

}  // namespace vek
