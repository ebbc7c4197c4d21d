#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game/Utils/URLTaxonomy.h"

namespace qrx {

struct EconomyUpdate;

/// The browser edition's statistics: session start, every change of
/// currency, energy and treasures as economy and goods rows, milestones and
/// interface counters, all as rows of the statistics reporter; and the
/// attribution pixels, which the host page fires (none without a page). The
/// phone build makes the same calls: its rows stay unsent and no pixel fires.
class StatsTrackingManager {
public:
    /// The hosts and ids of the three attribution services (settings
    /// QRX_PIXEL_*); a service without a host fires no pixel.
    struct PixelSettings {
        std::string hostA, appIdA;
        std::string hostB, trackerIdB, offerIdB, markIdB;
        std::string hostC, adIdC;
        static PixelSettings fromEnvironment();
    };

    /// The one manager, made on first use from "qtrackUrlVars".
    static StatsTrackingManager& instance();
    /// The same manager, for holders such as `Global::statsTrackingManager`.
    static std::shared_ptr<StatsTrackingManager> shared();
    /// Fails with "use instance method to get a StatsTrackingManager" outside instance().
    StatsTrackingManager();

    const URLTaxonomy& taxonomy() const { return m_taxonomy; }
    PixelSettings& pixelSettings() { return m_pixels; }

    // ---- Session and lifecycle.
    void onStartSession();
    void onInitializeUserBlob(double cash, double coins);
    void Milestone(const std::string& name, double value = 1);
    void onPermissionDialogClosed(bool granted);
    void onInstall();
    void onVisit();

    // ---- Economy.
    /// `balance` and `paidBalance` are those before the change.
    void economyUpdateCurrency(const std::string& currency, double change, double balance, double paidBalance,
                               const std::string& taxonomy, const std::string& item = "");
    void economyUpdateEnergy(double change, const std::string& taxonomy);
    void economyUpdateTreasure(const std::string& name, double change, const std::string& taxonomy);
    /// One change the player reports (currency, energy or a treasure).
    static void onEconomyUpdate(const EconomyUpdate& u);

    // ---- Interface counters.
    void onPlayBtnClicked();
    void onBuyTimeToPassFriendShown();
    void onBuyTimeToCollectSuperKalithShown();
    void onBuyTimeDialogClosed();
    void onBuyTimeDialogPayBtnClicked();
    void onTryToCollectSuperKalithShown();
    void onTryToPassFriendShown();
    void onTryToWinWeeklyPrizeShown();
    void onTryToLevelUpShown();
    void onMFSWallInviteShownAfterOneRound(int n);
    void onMFSWallInviteClosedAfterOneRound(int n);
    void onMFSWallGiftShown();
    void onMFSWallGiftClosed();
    void onFtueInviteShownAfterOneRound(int n);
    void onFtueInviteClosedAfterOneRound(int n);
    void onFtueInviteShownInFTUE();
    void onFtueInviteClosedInFTUE();
    void onFacebookRequestSend();
    void onFacebookRequestClose();
    void onAddCoinClicked();
    void onAddCashClicked();
    void recordMusicAndSoundStatusPerRound();

    // ---- Attribution pixels (through the host page's "fireTrackingPixel").
    void fireTutorialCompletionPixels();
    void firePurchasePixels(const std::string& currency, double quantity);
    void fireInvitePixels();
    void fireWallPostPixel();
    /// The pixel addresses a kind would fire, in order (empty services skipped).
    std::vector<std::string> pixelsOf(const std::string& kind, const std::string& currency = "",
                                      double quantity = 0) const;

    /// The browser's user agent text split as the "useragent" counter takes it:
    /// name, version, system part.
    struct UserAgent {
        std::string name, version, system;
    };
    static UserAgent parseUserAgent(const std::string& ua);

private:
    void fire(const std::string& kind, const std::vector<std::string>& urls);
    std::string urlA(const std::string& type, const std::string& name, const std::string* value) const;
    std::string urlC(const std::string& flag) const;

    URLTaxonomy m_taxonomy;
    PixelSettings m_pixels;
};

}  // namespace qrx
