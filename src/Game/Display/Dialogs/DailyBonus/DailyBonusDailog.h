#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace norvo2 {
class QButton;
class QToggleButton;
}  // namespace norvo2
namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace qrx {

struct ItemCount;

/// One reward's badge: its currency icon and "+amount".
class DailyYouGotGoldIcon : public norvo2::EmptyContainer {
public:
    DailyYouGotGoldIcon();
    void setReward(const ItemCount& reward);
    std::shared_ptr<platform::TextField> NumText;
    std::shared_ptr<platform::DisplayObject> YouGotGoldIconNumText, GoldIcon, BanknoteIcon;

private:
    bool m_bound = false;
    void bind();
};

/// One reward line of the fifth day's slot.
class RewardDay5GoldAndNum : public norvo2::EmptyContainer {
public:
    RewardDay5GoldAndNum();
    void setData(const ItemCount* reward);
    std::shared_ptr<platform::TextField> NumText;
    std::shared_ptr<platform::DisplayObject> Day5GoldNum, GoldIcon, BanknoteIcon;

private:
    bool m_bound = false;
    void bind();
};

/// Day slots 2 to 4: reached (ticked, highlighted) or ahead (its amount).
class DailyRewardDays : public norvo2::EmptyContainer {
public:
    DailyRewardDays();
    /// false: a reached day; true: a day still ahead.
    void setRewarded(bool ahead);
    void setRewardData(const ItemCount* reward);
    void showHighlight(bool on);
    void bind();
    std::shared_ptr<platform::TextField> Daytext, GoldNumtext;
    std::shared_ptr<platform::DisplayObject> GoldNum, GoldIcon, BanknoteIcon, RewardHook;
    std::shared_ptr<platform::DisplayObjectContainer> backing;
    bool highlighted() const;

private:
    bool m_bound = false;
};

/// Day slot 5: the day's rewards, a chest for a drawn day, or the tick.
class DailyRewardDay5 : public norvo2::EmptyContainer {
public:
    DailyRewardDay5();
    void setTreasureCase();
    void setHook();
    void setReward(const std::vector<ItemCount>* list);
    void showHighlight(bool on);
    void bind();
    std::shared_ptr<platform::TextField> Daytext, ChestText;
    std::shared_ptr<platform::DisplayObject> RewardChest, RewardDay5Gold, RewardHook;
    std::shared_ptr<RewardDay5GoldAndNum> RewardDay5Gold1, RewardDay5Gold2;
    std::shared_ptr<platform::DisplayObjectContainer> backing;
    bool highlighted() const;

private:
    bool m_bound = false;
};

/// What today's bonus gave, where today stands on a five-day strip of the
/// seven-day cycle, tomorrow's reward, and a share of the bonus.
class DailyBonusDailog : public norvo2::QBaseDialog {
public:
    using Json = nlohmann::ordered_json;
    DailyBonusDailog();
    ~DailyBonusDailog() override;
    void initDisplay() override;
    std::string getTitleString() override;
    struct Data {
        int day = 0;                     ///< the day of the run, from 1; 0 shows nothing
        std::vector<ItemCount> rewards;  ///< the day's rewards
    };
    /// The bonus's record: {day, rewards: [{name, num}]}.
    static Data fromRecord(const Json& record);
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    void show() override;
    void close() override;
    /// The first day the strip shows (1 or 3); 0 before it is filled.
    int firstDay() const { return m_firstDay; }

    std::shared_ptr<platform::DisplayObject> DailyTitleText, YouGotGoldNumText;
    std::shared_ptr<platform::TextField> YouGotGoldNumtxtTitle, DiscriptionText, SharaText;
    std::shared_ptr<DailyYouGotGoldIcon> YouGotGoldIcon1, YouGotGoldIcon2;
    std::shared_ptr<platform::MovieClip> day1;
    std::shared_ptr<DailyRewardDays> day2, day3, day4;
    std::shared_ptr<DailyRewardDay5> day5;
    std::shared_ptr<norvo2::QToggleButton> CheckBoxBtn;
    std::shared_ptr<norvo2::QButton> okBtn;

private:
    void onOk();
    int m_firstDay = 0;
    bool m_closed = false;
    platform::ScopedConnection m_okConn;
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
