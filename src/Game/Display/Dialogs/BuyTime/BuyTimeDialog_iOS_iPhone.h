#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Dialogs/BuyTime/BuyTimeOffer.h"
#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "Game/GemBox/component/ExtraTimeOffers.h"
#include "QLocalization/LocValue.h"
#include "platform/core/Connection.h"

namespace norvo2 {
class QButton;
}
namespace platform {
class SymbolRegistry;
}

namespace qrx {

class PopupUserItem_iOS_iPhone;

/// What the phone's extra-time offers share: seconds for cash at time-up,
/// Buy and close hidden for the first two seconds, a short purchase through
/// the direct purchase, and the seconds bought (0 for a decline) told to the
/// time-up component once the popup has slid away. A showing answers once:
/// presses after the first Buy that spends, or after the close, are ignored
/// while the popup slides out.
class BuyTimeDialog_iOS_iPhone : public PopupDialog {
public:
    /// The character art ends this far beyond the right edge of the screen.
    static constexpr double KALITH_SHOW_OFFSET_X = 20;
    /// Seconds before Buy and close show.
    static constexpr double BUTTONS_DELAY = 2;
    static constexpr const char* LABEL_L = "label_L";

    BuyTimeDialog_iOS_iPhone();
    ~BuyTimeDialog_iOS_iPhone() override;

    void initDisplay() override;
    void show() override;
    void close() override;
    void onCloseComplete() override;

    int secondsBought() const { return m_offer.secondsBought; }
    double secondsCanBuy() const { return m_offer.secondsCanBuy; }
    double cashCost() const { return m_offer.cashCost; }
    int timesOfBuyExtraTime() const { return m_offer.timesOfBuyExtraTime; }

    std::shared_ptr<norvo2::QButton> buyButton;
    std::shared_ptr<PopupUserItem_iOS_iPhone> myselfItem;
    std::shared_ptr<platform::TextField> timeTxt, unitTxt;

protected:
    /// The tracker's phylum ("high_score", "pass_friend", "super_kalith").
    virtual const char* trackKind() const = 0;
    /// The spend's class word ("pass_self", "pass_friend", "super_kalith").
    virtual const char* spendClass() const = 0;

    /// Every field back to nothing: the start of each `setData`.
    void reset();
    void takeOffer(const BuyTimeOffer::Terms& terms) { m_offer.take(terms); }
    /// The Buy caption, "+" seconds and the tip of `tipKey` with {num}.
    void fillOffer(const std::string& tipKey, QLocalization::LocMap extra = {});
    /// The player's avatar; true when logged in to the social network
    /// (then `name` is the player's).
    bool fillPlayer(std::string& name);
    /// One tracker count of the offer, class `cls`.
    void track(const std::string& cls) const;
    static void setGrouped(const std::shared_ptr<platform::TextField>& field, double value);

    BuyTimeOffer m_offer;
    std::shared_ptr<platform::DisplayObject> m_kalithSad, m_kalithStrong;
    std::vector<std::string> m_timesCount;

private:
    void onBuy(bool pressed);
    void setButtonsVisible(bool visible);
    /// Raised by every show: a delayed call or a purchase answer of an
    /// earlier showing finds it changed and does nothing.
    uint64_t m_showing = 0;
    /// Set by the first Buy that spends or the first close of a showing.
    bool m_answered = false;
    platform::ScopedConnection m_buyConn;
};

/// The round's score has not passed the player's best of the week.
class BuyTimeToPassLast_iOS_iPhone : public BuyTimeDialog_iOS_iPhone {
public:
    static constexpr const char* DIALOG_NAME = "BuyTimeToPassLast";
    BuyTimeToPassLast_iOS_iPhone();
    std::string dialogName() const override { return DIALOG_NAME; }
    std::string getTitleString() override;
    void initDisplay() override;
    using Data = BuyTimeOffer::PassLast;
    void setData(const norvo2::DialogData& data) override { fill(dataOf<Data>(data)); }
    void setData(const Data& data) { fill(&data); }

    std::shared_ptr<platform::TextField> myScoreTxt, lastScoreTxt, lastScoreTipTxt, myNameTxt;
    std::shared_ptr<platform::DisplayObject> myScoreContainer, lastScoreContainer, myNameContainer;

protected:
    const char* trackKind() const override { return "high_score"; }
    const char* spendClass() const override { return "pass_self"; }

private:
    void fill(const Data* data);
};

/// A friend's weekly score lies just above the round's.
class BuyTimeToPassFriend_iOS_iPhone : public BuyTimeDialog_iOS_iPhone {
public:
    static constexpr const char* DIALOG_NAME = "BuyTimeToPassFriend";
    BuyTimeToPassFriend_iOS_iPhone();
    std::string dialogName() const override { return DIALOG_NAME; }
    std::string getTitleString() override;
    void initDisplay() override;
    using Data = BuyTimeOffer::PassFriend;
    void setData(const norvo2::DialogData& data) override { fill(dataOf<Data>(data)); }
    void setData(const Data& data) { fill(&data); }
    const std::string& friendQid() const { return m_friendQid; }

    std::shared_ptr<PopupUserItem_iOS_iPhone> friendItem;
    std::shared_ptr<platform::TextField> myScoreTxt, friendScoreTxt, myNameTxt, friendNameTxt;
    std::shared_ptr<platform::DisplayObject> myScoreContainer, friendScoreContainer, myNameContainer,
        friendNameContainer;

protected:
    const char* trackKind() const override { return "pass_friend"; }
    const char* spendClass() const override { return "pass_friend"; }

private:
    void fill(const Data* data);
    std::string m_friendQid, m_friendName;
    double m_friendScore = 0;
};

/// A super gem lies near: its depth and the drill's, in feet.
class BuyTimeToCollectSuperKalith_iOS_iPhone : public BuyTimeDialog_iOS_iPhone {
public:
    static constexpr const char* DIALOG_NAME = "BuyTimeToCollectSuperKalith";
    BuyTimeToCollectSuperKalith_iOS_iPhone();
    std::string dialogName() const override { return DIALOG_NAME; }
    std::string getTitleString() override;
    using Data = BuyTimeOffer::CollectSuperKalith;
    void setData(const norvo2::DialogData& data) override { fill(dataOf<Data>(data)); }
    void setData(const Data& data) { fill(&data); }
    /// The depth shown for a super gem `rows` deep: even, and two rows on.
    static int targetDepth(int rows);

    std::shared_ptr<platform::TextField> kalithDepth, myDepth;
    std::shared_ptr<platform::DisplayObject> kalithDepthContainer, myDepthContainer;

protected:
    const char* trackKind() const override { return "super_kalith"; }
    const char* spendClass() const override { return "super_kalith"; }

private:
    void fill(const Data* data);
};

/// The offers the time-up component shows: each one's popup, filled with
/// its kind's data, shown at once above anything else.
class BuyTimeOffers_iOS_iPhone : public ExtraTimeOffers {
public:
    void oldShowDialog(const ExtraTimeOffer& offer, Closed onClosed) override;
};

void registerBuyTimeDialogs(platform::SymbolRegistry& r);

}  // namespace qrx
