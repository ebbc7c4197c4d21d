#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Dialogs/BuyTime/BuyTimeOffer.h"
#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace platform {
class SymbolRegistry;
class TextField;
}  // namespace platform

namespace qrx {

/// The picture slot of a player in the browser's pass-friend offer.
class BuyTimeToPassFriendUserItem : public norvo2::EmptyContainer {
public:
    BuyTimeToPassFriendUserItem();
    /// Its parts stay its own: both slots of the offer hold an "mcPicture".
    void getNamedInstances(norvo2::NamedInstances& /*map*/) override {}
    /// Loads the picture of `uid` (from `url` when given) into the inner
    /// `mcPicture`; a later call adds another without removing the first.
    void setData(const std::string& uid, const std::string& url = "");

    std::shared_ptr<platform::DisplayObject> mcPicture;
};

/// What the browser's two extra-time offers share: seconds for cash at
/// time-up, a slide down from above the screen to the score dialog's place,
/// a short purchase through the host page's payment frame, and the seconds
/// bought (0 for a decline) told once the offer has slid away. A showing
/// answers once: presses after the Buy that spends, or after the close, are
/// ignored while the offer slides out.
class BuyTimeWebDialog : public norvo2::QBaseDialog {
public:
    static constexpr double SHOW_X = 162;
    static constexpr double SHOW_Y = 108;
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr const char* LABEL_L = "label_L";

    BuyTimeWebDialog();
    ~BuyTimeWebDialog() override;

    void initDisplay() override;
    std::optional<platform::Point> getDestinationPoint() override;
    void show() override;
    void close() override;

    int secondsBought() const { return m_offer.secondsBought; }
    double secondsCanBuy() const { return m_offer.secondsCanBuy; }
    double cashCost() const { return m_offer.cashCost; }
    int timesOfBuyExtraTime() const { return m_offer.timesOfBuyExtraTime; }

    std::shared_ptr<norvo2::QButton> okBtn;
    std::shared_ptr<platform::TextField> descTxt, descTxt2;
    std::shared_ptr<platform::DisplayObject> headerHCenterLayout, descTxt_EmptyContainer, desc2EmptyContainer;

protected:
    /// The last word of the spend detail and of the shown counter.
    virtual const char* kindWord() const = 0;
    /// A cash change while open.
    virtual void onCashChanged() {}

    void reset();
    /// The offer's terms; the Buy caption shows the price.
    void takeOffer(const BuyTimeOffer::Terms& terms);
    /// "UI_Dialog_BuyTimeDialog_Desc2" with the player's cash.
    void fillBalance();
    static void setText(const std::shared_ptr<platform::TextField>& field, const std::string& text);
    static void layoutOf(const std::shared_ptr<platform::DisplayObject>& o);

    BuyTimeOffer m_offer;
    std::shared_ptr<platform::DisplayObject> m_kalithSad, m_kalithStrong;

private:
    void onBuy();
    void onCloseComplete();
    /// Set by the first Buy that spends or the first close of a showing.
    bool m_answered = false;
    platform::ScopedConnection m_buyConn, m_cashConn;
};

/// Reach the nearest super gem: its depth and the drill's, in feet.
class BuyTimeToCollectSuperKalith : public BuyTimeWebDialog {
public:
    static constexpr const char* DIALOG_NAME = "BuyTimeToCollectSuperKalith";
    BuyTimeToCollectSuperKalith();
    std::string getTitleString() override;
    using Data = BuyTimeOffer::CollectSuperKalith;
    void setData(const norvo2::DialogData& data) override { fill(dataOf<Data>(data)); }
    void setData(const Data& data) { fill(&data); }

    std::shared_ptr<platform::TextField> kalithDepth, myDepth;
    std::shared_ptr<platform::DisplayObject> mcMyPicture;

protected:
    const char* kindWord() const override { return "super_kalith"; }

private:
    void fill(const Data* data);
};

/// Pass the player just above on the score leaderboard.
class BuyTimeToPassFriend : public BuyTimeWebDialog {
public:
    static constexpr const char* DIALOG_NAME = "BuyTimeToPassFriend";
    /// The sliding character art ends this far beyond the screen's right edge.
    static constexpr double KALITH_SHOW_OFFSET_X = 20;
    BuyTimeToPassFriend();
    std::string getTitleString() override;
    using Data = BuyTimeOffer::PassFriend;
    void setData(const norvo2::DialogData& data) override { fill(dataOf<Data>(data)); }
    void setData(const Data& data) { fill(&data); }
    const std::string& friendQid() const { return m_friendQid; }

    std::shared_ptr<platform::TextField> myBonusTxt, myScoreTxt, friendScoreTxt, friendNameTxt;
    std::shared_ptr<platform::DisplayObject> myBonusLayout, myScoreLayout, friendScoreLayout, friendNameLayout;
    std::shared_ptr<BuyTimeToPassFriendUserItem> mineItem, friendItem;

protected:
    const char* kindWord() const override { return "pass_friend"; }
    void onCashChanged() override { fillBalance(); }

private:
    void fill(const Data* data);
    std::string m_friendQid;
    double m_friendScore = 0;
    bool m_isNPC = false;
};

/// The browser's offers as the time-up component shows them: a new dialog
/// each time, filled and shown at once.
class BuyTimeOffers_Web : public ExtraTimeOffers {
public:
    void oldShowDialog(const ExtraTimeOffer& offer, Closed onClosed) override;
};

void registerWebBuyTimeDialogs(platform::SymbolRegistry& r);

}  // namespace qrx
