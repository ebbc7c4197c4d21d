#pragma once
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include <pugixml.hpp>
#include "Game/Managers/IAPProduct.h"
#include "norvo2/rad/containers/EmptyContainer.h"

namespace platform {
class DisplayObject;
class MovieClip;
class TextField;
}  // namespace platform

namespace qrx {

class QCommonButton;

/// One cell of a store grid: a buy item of the configuration (bought for
/// cash, or through a direct purchase when the cash is short), an app-store
/// pack, or an empty frame.
class ShopListItem : public norvo2::EmptyContainer {
public:
    static constexpr const char* BUYBTN_Green = "treasure1";
    static constexpr const char* BUYBTN_Coin = "coin";
    static constexpr const char* BUYBTN_Blue = "treasure2";
    static constexpr const char* BUYBTN_Cash = "cash";
    static constexpr const char* BUYBTN_Energy = "energy";
    static constexpr const char* SYMBOL = "ShopListItem";

    using Data = std::variant<std::monostate, pugi::xml_node, IAPProduct>;
    /// The entry of the panel that shows the cell ("auto" or "manual").
    using EntryOf = std::function<std::string()>;

    /// The cell's art with `data`, counting with the entry `entry` gives.
    static std::shared_ptr<ShopListItem> make(Data data, EntryOf entry);
    /// The art's constructor (the data of the pending make()).
    static std::shared_ptr<platform::DisplayObject> fromArt();

    ShopListItem(Data data, EntryOf entry);

    const Data& data() const { return m_data; }
    /// The item bought for cash (the tap on buyBtn).
    void buyItem();
    /// The pack bought through the app store (the tap on appBuyBtn).
    void buyPack();

    std::shared_ptr<QCommonButton> buyBtn, appBuyBtn;
    std::shared_ptr<platform::MovieClip> icon;
    std::shared_ptr<platform::TextField> nameText, disText;
    std::shared_ptr<platform::DisplayObject> nameTxtHCenterLayout, disTxtEmptyContainer, contentContainer,
        comingSoonContainer;

private:
    void purchase(bool counted);
    void countBuy(const std::string& kind, int64_t value);
    void loadIcon(const std::string& path);

    Data m_data;
    EntryOf m_entry;
};

}  // namespace qrx
