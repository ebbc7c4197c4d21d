#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/ui/HUDBelowDialog.h"
#include "Game/Managers/IAPProduct.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace platform {
class DisplayObject;
class MovieClip;
class TextField;
}  // namespace platform

namespace norvo2 {
class EmptyContainer;
class GridSkipList;
}  // namespace norvo2

namespace qrx {

class ShopDialogViralComponent;

/// The phone store above the bottom bar: five tabs (cash and coin packs from
/// the app store, energy and both treasures for cash), each a fixed grid of
/// two columns; under the energy and green-treasure tabs the social strip.
/// The bottom bar opens and closes it; it only switches tabs.
class ShopDialog_iOS_iPhone : public norvo2::QBaseDialog, public BottomBarPanel {
public:
    static constexpr const char* BUY_CASH = "buyCashConfigs";
    static constexpr const char* BUY_GOLD = "buyGlodConfigs";
    static constexpr const char* BUY_ENERGY = "buyEnergyConfigs";
    static constexpr const char* BUY_GREEN = "buyGreenConfigs";
    static constexpr const char* BUY_BLUE = "buyBlueConfigs";
    static constexpr int LIST_WIDTH = 2;
    static constexpr int LIST_LENGTH = 4;
    static constexpr int ITEM_TILE_NUMBER = 6;
    static constexpr double DIALOG_HEIGHT = 368;
    /// How long a pack tab waits for the product list before it says so.
    static constexpr int CONNECT_WAIT_MS = 10000;
    static constexpr const char* GRID_NAME = "list2";
    /// The text field inside each tab's clip.
    static constexpr const char* TAB_LABEL = "label";
    static constexpr const char* STRIP_NAME = "shopDialogViral";

    ShopDialog_iOS_iPhone();
    ~ShopDialog_iOS_iPhone() override;

    double dialogHeight() const override { return m_dialogHeight; }
    void displayPannel(const std::string& tab, const std::string& entry) override;
    const std::string& entryName() const { return m_entry; }
    const std::string& currentTab() const { return m_currentTab; }

    void initDisplay() override;
    void show() override;
    void close() override;

    /// The grid of a tab key (a configured tab's made now if not yet); null
    /// when it has none (yet).
    std::shared_ptr<norvo2::GridSkipList> grid(const std::string& key);
    const std::shared_ptr<ShopDialogViralComponent>& strip() const { return m_strip; }
    /// Configured tabs whose cells are not made yet.
    size_t unmadeGrids() const { return m_unmade.size(); }

    std::vector<IAPProduct> cashProducts, coinProducts;

    std::shared_ptr<platform::DisplayObject> titleContainer, type1, type2, type3, type4, type5, selectedBack, scrollBar;
    std::shared_ptr<platform::MovieClip> SpeList;
    std::shared_ptr<norvo2::EmptyContainer> warningTextContainer;
    std::shared_ptr<platform::TextField> warningText;

protected:
    ShopDialog_iOS_iPhone(int listLength, double dialogHeight);

private:
    void openTab(platform::DisplayObject* tab, const std::string& entry = "auto");
    void onProductsLoaded();
    void onProductsFailed();
    std::shared_ptr<norvo2::GridSkipList> makeGrid(int rows) const;
    void makeConfiguredGrid(const std::string& key);
    void onFrame();
    void setWarning(const std::string& text, bool visible);
    void removeStrip();
    void countView(const std::string& key);

    int m_listLength;
    double m_dialogHeight;
    std::map<std::string, std::shared_ptr<norvo2::GridSkipList>> m_listDict;
    /// Configured tabs whose cells (art and icons) are still to be made: after
    /// the first board frame, one a frame, or when the tab is first wanted.
    std::deque<std::string> m_unmade;
    platform::ScopedConnection m_makeFrame;
    std::string m_entry;
    std::string m_currentTab;
    std::shared_ptr<ShopDialogViralComponent> m_strip;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    platform::ConnectionBag m_conns;
};

/// The tall-screen store: three rows in the item tabs and a taller panel.
class ShopDialog_IPhone5 : public ShopDialog_iOS_iPhone {
public:
    static constexpr int LIST_LENGTH = 6;
    static constexpr double DIALOG_HEIGHT = 435;
    ShopDialog_IPhone5() : ShopDialog_iOS_iPhone(LIST_LENGTH, DIALOG_HEIGHT) {}
};

}  // namespace qrx
