#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "vek/AirVek.h"

namespace vek {

/// What the three unfinished operations of the social-channel facet throw.
class NotImplemented : public std::runtime_error {
public:
    NotImplemented() : std::runtime_error("NOT IMPLEMENTED") {}
};

/// The social-channel facet: the maker's social overlay (games, friends,
/// feeds, inbox, cross-promotion) that the native side shows over the game.
/// Every property and operation is one synchronous native call; the facet
/// keeps no state. Answers of another type than expected read as "", 0 or
/// false; with the stub switch on nothing is sent and reads give those too.
class MscManagerImplementation : public VekFacet {
public:
    MscManagerImplementation() : VekFacet("msc", "qmsc_MscManager_") {}

    // ---- Properties ("<name>_get", "<name>_set").
    std::string accessToken();
    void setAccessToken(const std::string& value);
    std::string uid();
    void setUid(const std::string& value);
    std::string expires();
    void setExpires(const std::string& value);
    std::string gameId();
    void setGameId(const std::string& value);
    std::string trackGameId();
    void setTrackGameId(const std::string& value);
    std::string qid();
    void setQid(const std::string& value);
    std::string qyTimestamp();
    void setQyTimestamp(const std::string& value);
    std::string dapiServer();
    void setDapiServer(const std::string& value);
    std::string xpromoUrl();
    void setXpromoUrl(const std::string& value);
    std::string mscWidgetUrl();
    void setMscWidgetUrl(const std::string& value);
    std::string qySession();
    void setQySession(const std::string& value);
    std::string masterQid();
    void setMasterQid(const std::string& value);
    std::string region();
    void setRegion(const std::string& value);
    int32_t counter();
    int32_t inboxCounter();
    int32_t gamesCounter();
    std::string gameName();
    void setGameName(const std::string& value);
    bool forceRefreshByDefault();
    bool manualPreloadCompletion();
    bool preloaded();
    int32_t authContext();
    std::string modalTransition();
    void setModalTransition(const std::string& value);
    std::string modalTransitionSubtype();
    void setModalTransitionSubtype(const std::string& value);
    std::string pageViewSource();
    // The property's writer is the operation setPageViewSource below (its
    // "pageViewSource_set" row stays in the table for the property).
    /// Unfinished: reading always throws NotImplemented, writing throws
    /// unless the stub switch is on.
    Json customData();
    void setCustomData(const Json& value);

    // ---- Operations. Pages are the native side's page numbers, except the
    // page bits (AirVek::PAGE_VIEW_*) of launchAndroidMSC.
    /// The addresses go as the object itself, not as its JSON text.
    void setUrlDictionary(const Json& urls);
    /// The native answer as it comes (null with the stub switch on).
    Json hardcodedUrlDictionary(const std::string& key);
    void setupWithFBGame1(const std::string& gameId, const std::string& snUid, const std::string& accessToken,
                          const std::string& expires, const std::string& qid, const std::string& masterQid);
    void setupWithFBGame2(const std::string& gameId, const std::string& snUid, const std::string& accessToken,
                          const std::string& expires, const std::string& qid, const std::string& masterQid,
                          const std::string& trackGameId);
    void setupWithFBGame3(const std::string& gameId, const std::string& snUid, const std::string& accessToken,
                          const std::string& expires);
    void setupWithFBGame4(const std::string& gameId, const std::string& snUid, const std::string& accessToken,
                          const std::string& expires, const std::string& trackGameId);
    void setupWithIdentifiedGame1(const std::string& gameId, const std::string& qid, const std::string& masterQid);
    void setupWithIdentifiedGame2(const std::string& gameId, const std::string& qid, const std::string& masterQid,
                                  const std::string& trackGameId);
    void setupGameName(const std::string& name);
    void setupWithGameId1(const std::string& gameId);
    void setupWithGameId2(const std::string& gameId, const std::string& trackGameId);
    std::string formatAuthContextToString(int32_t code);
    bool usingMSCChannel(int32_t page);
    void returnToNative();
    void launchPKN(int32_t page, bool forceRefresh = false);
    void launchPKNMain();
    void launchXPromoStandalone();
    void launchPKNGames();
    void launchPKNRequest();
    void launchPKNProfile();
    void launchPKNFriends();
    void launchPKNFeeds();
    void refreshPKN(int32_t page);
    /// Any answer that is not empty, false or zero counts as true.
    bool softRefreshPKN(int32_t page);
    void applicationIsEnteringForeground();
    void applicationIsEnteringForegroundWithPreferredPage(int32_t page);
    /// Only the backup address reaches the native side.
    void launchGame(const Json& playUrls, const std::string& backupUrl);
    void dismissPKNPopover();
    void preloadPage(int32_t page, bool forceRefresh = false);
    void setCounter(int32_t value);
    void setInboxCounter(int32_t value);
    void setGamesCounter(int32_t value);
    std::string wasRedirectedByPKN(const std::string& fullUrl);
    void resetWebview();
    void addChannelToMSC(int32_t page);
    void removeChannelFromMSC(int32_t page);
    bool completePKNPreload();
    void setPageViewSource(const std::string& source);
    /// -1 with the stub switch on.
    int32_t pageForString(const std::string& name);
    std::string pageName(int32_t page);
    uint32_t refreshInterval();
    void setRefreshInterval(uint32_t value);
    /// Unfinished: throw NotImplemented unless the stub switch is on.
    std::string passCustomDataToMSC(const std::string& key, const Json& value);
    void pknCount(const Json& info);
    void updateLoadedTab(const std::string& name);
    void launchAndroidMSC(const std::string& gameId, const std::string& trackId, const std::string& pageUrl,
                          const std::string& apiUrl, const std::string& qid, int32_t pages);

    /// The answer conversions (a number that is not finite reads as 0).
    static std::string asText(const Json& answer);
    static int32_t asInt(const Json& answer);
    static bool asBool(const Json& answer);
};

}  // namespace vek
