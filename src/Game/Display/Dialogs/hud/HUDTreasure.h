#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "norvo2/rad/containers/EmptyContainer.h"
#include "platform/core/Connection.h"
#include "platform/core/Hook.h"

namespace platform {
class DisplayObjectContainer;
class TextField;
class Tween;
}  // namespace platform

namespace norvo2 {
class QButton;
}

namespace qrx {

/// One treasure counter of the browser resource bar's drop-down: its count,
/// display-only counts queued by the power-up selection, and its buy button.
class HUDTreasureItem : public norvo2::EmptyContainer {
public:
    static constexpr const char* BUY_TREASURE_1 = "buyTreasure1Configs";
    static constexpr const char* BUY_TREASURE_2 = "buyTreasure2Configs";

    HUDTreasureItem();
    /// Its parts are its own: none are handed to the art class around it.
    void getNamedInstances(norvo2::NamedInstances& /*map*/) override {}

    void setData(const std::string& currency);
    /// The text shows `count` plus the pending offset, digit-grouped.
    void updateTreasureText(int32_t count);
    /// A display-only change: the latest becomes the pending offset; a
    /// non-zero one is counted after those queued before it.
    void changeTextFieldManual(int32_t amount, bool isAdd = false);
    /// The gain count: the icon swells, the figure counts to the player's count.
    void addTreasureAnimation(const std::string& currency);
    void onBuy();

    const std::string& storeTab() const { return m_type; }
    int32_t manualDelta() const { return m_manualDelta; }
    bool counting() const { return m_isPlayingChangeTextFieldManualTweenAnimation; }

    /// The store's answer to a buy press (source, tab); empty until the
    /// browser store exists, when the press only counts.
    static platform::Hook<void(const std::string&, const std::string&)>& openStore();

    std::shared_ptr<platform::DisplayObjectContainer> treasureContainer;
    std::shared_ptr<platform::TextField> TreasureTxt;
    std::shared_ptr<platform::DisplayObject> treasureTxtLayOut, addHotPoint;
    std::shared_ptr<norvo2::QButton> treasureBuyBtn;

private:
    struct Change {
        int32_t value = 0;
        bool isAdd = false;
    };
    void nextManualCount();
    void writeCount(double v);

    std::string m_type;
    int32_t m_manualDelta = 0;
    std::deque<Change> m_changeTextFieldManualTweenParams;
    bool m_isPlayingChangeTextFieldManualTweenAnimation = false;
    std::shared_ptr<double> m_value = std::make_shared<double>(0);
    platform::ConnectionBag m_conns;
};

/// The drop-down under the browser resource bar with the emerald and the
/// sapphire counters; it follows the player hub's treasure changes.
class HUDTreasureEmptyContainer : public norvo2::EmptyContainer {
public:
    HUDTreasureEmptyContainer();
    /// Its parts are its own: none are handed to the art class around it.
    void getNamedInstances(norvo2::NamedInstances& /*map*/) override {}

    void updateMoneyTreasureText();
    void addTreasure1Animation(const std::string& currency);
    void changeTreasureTextFieldManual(const std::string& currency, int32_t amount, bool isAdd = false);
    HUDTreasureItem* counterOf(const std::string& currency) const;

    std::shared_ptr<HUDTreasureItem> treasureMC1, treasureMC2;
    std::shared_ptr<platform::DisplayObject> back, treasure1HotPoint, treasure2HotPoint;
    std::map<std::string, std::shared_ptr<HUDTreasureItem>> moneyTreasureDic;

private:
    platform::ConnectionBag m_conns;
};

}  // namespace qrx
