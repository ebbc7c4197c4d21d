#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/GemBox/component/BaseComponent.h"
#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "platform/core/Connection.h"

namespace qrx {

class Gem;

/// Time-up and the end of the round: waits for a settled board when the
/// clock reaches zero, offers extra time while items are left, then runs the
/// closing (the announcement and every power-up left, one by one) and ends
/// the round.
class TimeUp : public BaseComponent {
public:
    static constexpr int HURRAH_DELAY = 1000;  ///< ms before the power-ups go
    static constexpr int POWERUP_STEP = 300;   ///< ms between power-ups

    /// The check at time-up (also on the board-ready signal while waiting).
    void checkGameOver();
    /// Depth of the nearest super gem, in the band or recorded below; 0 when none.
    static int getNearestSuperKalithDepth();

    const std::vector<std::string>& itemsLeftToBuyExtraTime() const { return _itemsLeftToBuyExtraTime; }
    int timesOfBuyExtraTime() const { return _timesOfBuyExtraTime; }
    const std::vector<std::shared_ptr<Gem>>& waitingPowerups() const { return powerupsToExplode; }

protected:
    struct OfferKind {
        std::string name;
        bool value = false;
    };

    void doActive() override;
    void doDeactive() override;
    /// Picks and shows an offer for `seconds` at `price`; true when one is up.
    virtual bool showExtraTimeOffer(int seconds, int price);
    /// The game is held while an offer is up (the browser keeps the board running).
    virtual void onOfferShown();
    /// The offer's callback with the seconds bought (0: declined).
    virtual void onOfferClosed(int seconds);
    /// Before the state changes to over.
    virtual void beforeGameOver() {}
    /// Shows one offer and tells whether its dialog is displayed.
    bool showOffer(ExtraTimeOffer offer);
    ExtraTimeOffer makeOffer(const std::string& name, int seconds, int price) const;
    void hurrah();

    std::vector<std::string> _itemsLeftToBuyExtraTime;
    int _timesOfBuyExtraTime = 1;
    std::map<std::string, OfferKind> _canPopupDictionary;
    std::string _lastDialogNameOfBuyExtraTime;
    std::vector<std::shared_ptr<Gem>> powerupsToExplode;
    std::vector<std::shared_ptr<Gem>> shufflesToDispose;

private:
    void explodeAllPowerups();
    void nextPowerupExplode();
    void doGameOver();
    platform::ScopedConnection m_timeUpConn;
    platform::ScopedConnection m_readyConn;
    platform::ScopedConnection m_closingReadyConn;
    /// Outlives nothing: callbacks of an offer check it before they act.
    std::shared_ptr<int> m_alive;
};

}  // namespace qrx
