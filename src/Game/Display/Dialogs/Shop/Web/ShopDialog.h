#pragma once
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace engine {
class Loader;
}
namespace norvo2 {
class QSelectableButton;
class TabGroup;
}  // namespace norvo2
namespace platform {
class MovieClip;
class SymbolRegistry;
class TextField;
}  // namespace platform

namespace qrx {

/// The sale badge of a store slot.
class SaleDiscountContainer : public norvo2::EmptyContainer {
public:
    SaleDiscountContainer();
    /// Its parts stay its own.
    void getNamedInstances(norvo2::NamedInstances& /*map*/) override {}
    /// The saving against the tab's dearest offer, in percent.
    void setPercent(int percent);
    std::shared_ptr<platform::TextField> saleTxt1;
};

/// One offer of the browser store: the amount, the picture and a price
/// button that hands the offer to the store.
class ShopItem : public norvo2::EmptyContainer {
public:
    using Buy = std::function<void(const pugi::xml_node& item, int index)>;

    ShopItem();
    ~ShopItem() override;
    void getNamedInstances(norvo2::NamedInstances& /*map*/) override {}
    void setData(int index, const pugi::xml_node& item, Buy callback);

    const pugi::xml_node& data() const { return m_data; }
    int index() const { return m_index; }
    /// The picture being shown, or null.
    const std::shared_ptr<engine::Loader>& picture() const { return m_loader; }

    std::shared_ptr<norvo2::QButton> btn;
    std::shared_ptr<platform::TextField> numTxt;
    std::shared_ptr<platform::DisplayObject> numTxt_EmptyCoatainer;
    std::shared_ptr<platform::DisplayObjectContainer> itemContainer;
    std::shared_ptr<SaleDiscountContainer> discountMC;

private:
    Buy m_callBack;
    pugi::xml_node m_data;
    std::shared_ptr<engine::Loader> m_loader;
    int m_index = 0;
    platform::ScopedConnection m_pressConn;
};

/// The browser edition's store: energy and the two treasures for cash, up
/// to three offers a tab from the configuration's buy-item lists, friends
/// asked for the item instead, and the host page's payment frame when the
/// cash is short. Each opening makes a new dialog that the popup queue shows.
class ShopDialog : public norvo2::QBaseDialog {
public:
    static constexpr const char* BUY_ENERGY = "buyEnergyConfigs";
    static constexpr const char* BUY_TREASURE_1 = "buyTreasure1Configs";
    static constexpr const char* BUY_TREASURE_2 = "buyTreasure2Configs";
    static constexpr const char* COUNTER = "ui";
    static constexpr const char* KINGDOM = "dialog";
    static constexpr const char* PHYLUM = "purchase";
    static constexpr const char* CLASS_ENERGY = "energy";
    static constexpr const char* CLASS_EMERALD = "emerald";
    static constexpr const char* CLASS_SAPPHIRE = "sapphire";
    static constexpr const char* FAMILY_SHOW = "show";
    static constexpr const char* FAMILY_CLOSE = "close";
    static constexpr const char* FAMILY_PAY = "pay";
    static constexpr const char* FAMILY_ASK = "ask";

    ShopDialog();
    ~ShopDialog() override;

    void initDisplay() override;
    std::string getTitleString() override;
    struct Data {
        std::string source;
        std::string tab;  ///< the tab key; empty opens the energy tab
    };
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data) { setData(data.source, data.tab); }
    void setData(const std::string& source, const std::string& tab);
    void show() override;
    void close() override;

    const std::string& source() const { return m_source; }
    const std::string& type() const { return m_type; }
    /// The energy offer word of the add-energy counter ("buy_25_energy"; "unknown").
    static std::string energyOfferWord(int amount);

    std::shared_ptr<norvo2::QSelectableButton> btnEnergy, btnTreasure1, btnTreasure2;
    std::shared_ptr<ShopItem> item1, item2, item3;
    std::shared_ptr<platform::DisplayObject> brownBack, descHCenterTextLayout, bottomTextLayOut,
        bottomText_EmptyCoatainer, headTitleLayOut;
    std::shared_ptr<platform::TextField> addition_text, bottomText;
    std::shared_ptr<norvo2::QButton> askBtn;
    std::shared_ptr<platform::MovieClip> iconMC;

private:
    void onTab(const std::shared_ptr<norvo2::QSelectableButton>& tab);
    void fillSlots();
    void buy(const pugi::xml_node& item, int index);
    void ask();
    std::string tabClass() const;
    void count(const std::string& family, const std::string& genus = "") const;

    std::string m_source = "unknown";
    std::string m_type;
    std::unique_ptr<norvo2::TabGroup> m_selectedGroup;
    std::shared_ptr<norvo2::QSelectableButton> m_currentTab;
    bool m_closed = false;
    platform::ConnectionBag m_conns;
};

void registerWebShopDialogs(platform::SymbolRegistry& r);

}  // namespace qrx
