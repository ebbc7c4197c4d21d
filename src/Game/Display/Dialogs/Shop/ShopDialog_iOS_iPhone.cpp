/*
 * Runs the tabbed store: a tap and displayPannel() both end in openTab(), which swaps the grid
 * inside SpeList and places the strip under it or takes it away. Finished grids stay in m_listDict
 * by tab key. Those from the configuration are made over several frames or on demand, those for
 * cash and coin packs when the loaded products arrive. Late answers compare m_currentTab with
 * their own tab before touching the display, and the cells read m_entry at the moment of purchase.
 */
#include "Game/Display/Dialogs/Shop/ShopDialog_iOS_iPhone.h"

#include <algorithm>

#include "Game/Display/Dialogs/Shop/ShopDialogViralComponent.h"
#include "Game/Display/Dialogs/Shop/ShopListItem.h"
#include "Game/Managers/FBConnectionIncentiveManager.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/IAPManager.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Utils/MovieClipUtil.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/Event.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
// Cell size before scaling by Defines::Offset_Ratio. makeGrid() and the strip's position in
// openTab() both build on the height, so they must go on sharing it.
constexpr double CELL_WIDTH = 140;
constexpr double CELL_HEIGHT = 79;

bool loggedIn() { return FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon; }
std::string loginGroup() { return loggedIn() ? "facebook_user" : "anonymous_user"; }
std::string loginHistory() {
    return FBConnectionIncentiveManager::instance().hasLoginedFacebook() ? "ever_login" : "never_login";
}
// Tabs filled from the loaded products instead of the configuration: they never enter m_unmade,
// may have to wait for their grid, and carry no strip.
bool isPackTab(const std::string& key) {
    return key == ShopDialog_iOS_iPhone::BUY_CASH || key == ShopDialog_iOS_iPhone::BUY_GOLD;
}
}  // namespace

ShopDialog_iOS_iPhone::ShopDialog_iOS_iPhone() : ShopDialog_iOS_iPhone(LIST_LENGTH, DIALOG_HEIGHT) {}

// The taller store passes its own numbers through here: a length of 4 gives two rows, 6 gives
// three.
ShopDialog_iOS_iPhone::ShopDialog_iOS_iPhone(int listLength, double dialogHeight)
    : m_listLength(listLength), m_dialogHeight(dialogHeight) {
    // The pairs hold the addresses of the fields, so declareMember() receives the field itself and
    // not a copy.
    for (auto [n, s] : {std::pair{"titleContainer", &titleContainer},
                        {"type1", &type1},
                        {"type2", &type2},
                        {"type3", &type3},
                        {"type4", &type4},
                        {"type5", &type5},
                        {"selectedBack", &selectedBack},
                        {"scrollBar", &scrollBar}})
        declareMember(n, *s);
    declareMember("SpeList", SpeList);
    declareMember("warningTextContainer", warningTextContainer);
    declareMember("warningText", warningText);
    auto& iap = IAPManager::getInstance();
    iap.init();
    m_conns +=
        iap.addEventListener(IAPEvent::ProductsLoadedCompleted, [this](platform::Event&) { onProductsLoaded(); });
    m_conns += iap.addEventListener(IAPEvent::ProductsLoadedFailed, [this](platform::Event&) { onProductsFailed(); });
}

// The lowered flag disarms a connection timer still running, and removeStrip() stops the strip's
// login listening even if someone else holds a reference to it.
ShopDialog_iOS_iPhone::~ShopDialog_iOS_iPhone() {
    *m_alive = false;
    removeStrip();
}

void ShopDialog_iOS_iPhone::initDisplay() {
    if (titleTxt) titleTxt->setText(QLoc::t("Dialogs", "ShopTitle"));
    norvo2::QuiUtil::doLayoutOf(titleContainer.get());
    if (scrollBar) scrollBar->setVisible(false);
    setWarning("", false);

    // The store is built hidden at start-up; its cells wait for the first board frame.
    for (const auto& [name, items] : GameConfig::getBuyItemsConfig())
        if (!isPackTab(name)) m_unmade.push_back(name);
    // With nothing to make no listener is added; otherwise onFrame() drops it once the list is
    // empty.
    if (!m_unmade.empty())
        m_makeFrame = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });

    // The tabs' art carries English words: each reads its locale's own.
    for (auto [tab, key] : {std::pair{type1.get(), "ShopTab_Cash"},
                            {type2.get(), "ShopTab_Coins"},
                            {type3.get(), "ShopTab_Energy"},
                            {type4.get(), "ShopTab_Emerald"},
                            {type5.get(), "ShopTab_Sapphire"}})
        if (auto* clip = dynamic_cast<platform::DisplayObjectContainer*>(tab))
            if (auto text = clip->findChild<platform::TextField>(TAB_LABEL)) text->setText(QLoc::t("Dialogs", key));

    // Only the first four tabs answer a tap; the blue treasure opens from the HUD.
    for (auto* t : {type1.get(), type2.get(), type3.get(), type4.get()}) {
        if (!t) continue;
        m_conns += t->addEventListener(platform::MouseEvent::MOUSE_UP, [this, t](platform::Event&) {
            openTab(t, ShopDialogViralComponent::OPEN_MANUAL);
        });
        // The tabs are held as plain display objects, and the mouse switch belongs to the
        // interactive kind, hence the cast.
        if (auto* io = dynamic_cast<platform::InteractiveObject*>(t)) io->setMouseEnabled(true);
    }
    MovieClipUtil::cacheMovieClipAsBitmap(this);
}

// The products are asked for on each showing, after the base class has shown the dialog, because
// onProductsLoaded() builds no grids while it is hidden.
void ShopDialog_iOS_iPhone::show() {
    QBaseDialog::show();
    IAPManager::getInstance().loadProducts();
}

void ShopDialog_iOS_iPhone::close() { QBaseDialog::close(); }

// Makes at most one grid a frame to spread the cost, and none while writes are held. With three
// tabs waiting, three free frames make them and the next one disconnects the listener.
void ShopDialog_iOS_iPhone::onFrame() {
    if (platform::File::holdingWrites()) return;
    if (m_unmade.empty()) {
        m_makeFrame.disconnect();
        return;
    }
    const std::string key = m_unmade.front();  // a copy: making it takes it off the list
    makeConfiguredGrid(key);
}

// A key that is not waiting returns at once, so grid() may call this for any tab, packs included,
// without building a second grid.
void ShopDialog_iOS_iPhone::makeConfiguredGrid(const std::string& key) {
    auto unmade = std::find(m_unmade.begin(), m_unmade.end(), key);
    if (unmade == m_unmade.end()) return;
    // Taken off before the lookup, so a key the configuration no longer has is dropped and not
    // tried again on the next frame.
    m_unmade.erase(unmade);
    const auto& lists = GameConfig::getBuyItemsConfig();
    auto items = lists.find(key);
    if (items == lists.end()) return;
    // Rounds up to whole rows: 4 cells give (4 + 1) / 2 = 2, and 5 would give 3.
    const int rows = (m_listLength + LIST_WIDTH - 1) / LIST_WIDTH;
    auto grid = makeGrid(rows);
    for (int i = 0; i < m_listLength; ++i) {
        ShopListItem::Data d;
        // Slots past the end of the list keep empty data and become blank cells: 3 items in a
        // length of 4 leave the last one blank. Items beyond the length get no cell.
        if (i < static_cast<int>(items->second.size())) d = items->second[static_cast<size_t>(i)];
        // The cell is made later, so its data is captured by value. The entry goes in as a
        // function because this grid outlives one opening of the store, and the next may have
        // another entry.
        grid->addItemLazy([this, d] { return ShopListItem::make(d, [this] { return m_entry; }); });
    }
    m_listDict[key] = grid;
}

// A null result for a pack tab means that its products have not been built into a grid yet;
// openTab() and its timer rely on that.
std::shared_ptr<norvo2::GridSkipList> ShopDialog_iOS_iPhone::grid(const std::string& key) {
    makeConfiguredGrid(key);
    auto it = m_listDict.find(key);
    return it == m_listDict.end() ? nullptr : it->second;
}

// Two rows measure 2 * 140 + 4 = 284 by 2 * 79 + 5 = 163 before scaling. The shared name is how
// openTab() finds whichever grid is on display.
std::shared_ptr<norvo2::GridSkipList> ShopDialog_iOS_iPhone::makeGrid(int rows) const {
    auto g = std::make_shared<norvo2::GridSkipList>();
    g->setSize(LIST_WIDTH, rows);
    g->setFixedWidth((LIST_WIDTH * CELL_WIDTH + 4) * Defines::Offset_Ratio);
    g->setFixedHeight((rows * CELL_HEIGHT + 5) * Defines::Offset_Ratio);
    g->setName(GRID_NAME);
    return g;
}

void ShopDialog_iOS_iPhone::setWarning(const std::string& text, bool visible) {
    if (warningText) warningText->setText(text);
    norvo2::QuiUtil::doLayoutOf(warningTextContainer.get());
    if (warningTextContainer) warningTextContainer->setVisible(visible);
}

// Both lists are emptied first, so a repeated load replaces the packs instead of adding to them. A
// missing product list leaves them empty.
void ShopDialog_iOS_iPhone::onProductsLoaded() {
    if (warningTextContainer) warningTextContainer->setVisible(false);
    cashProducts.clear();
    coinProducts.clear();
    if (const auto& list = IAPManager::getInstance().loadedProducts)
        for (const auto& p : *list) {
            if (p.type == IAPTYPE_CASH) cashProducts.push_back(p);
            if (p.type == IAPTYPE_COIN) coinProducts.push_back(p);
        }
    // While hidden, just the product lists are refreshed; the grids wait for the load that the
    // next show() starts.
    if (!visible()) return;
    auto build = [this](const char* key, const std::vector<IAPProduct>& packs, int rows) {
        auto g = makeGrid(rows);
        for (int i = 0; i < ITEM_TILE_NUMBER; ++i) {
            ShopListItem::Data d;
            if (i < static_cast<int>(packs.size())) d = packs[static_cast<size_t>(i)];
            g->addItemLazy([this, d] { return ShopListItem::make(d, [this] { return m_entry; }); });
        }
        // Replaces the cached grid, but an older one may still be on display. Reopening the tab
        // takes that one out by name, puts this one in and hides the warning.
        m_listDict[key] = g;
        if (m_currentTab == key)
            openTab(key == std::string(BUY_CASH) ? type1.get() : type2.get(), ShopDialogViralComponent::OPEN_MANUAL);
    };
    // As many rows as the packs need; only the first six ever get a cell.
    build(BUY_CASH, cashProducts, static_cast<int>((cashProducts.size() + 1) / 2));
    // Coins get a fixed (6 + 1) / 2 = 3 rows, whereas the cash rows follow the number of packs: 3
    // packs give 2.
    build(BUY_GOLD, coinProducts, (ITEM_TILE_NUMBER + 1) / 2);
}

// Changes the words but not the visibility, so a pack tab that is waiting shows the failure and a
// tab with no warning up is left undisturbed.
void ShopDialog_iOS_iPhone::onProductsFailed() {
    if (warningText) warningText->setText(QLoc::t("Dialogs", "CannotConnectServer"));
    norvo2::QuiUtil::doLayoutOf(warningTextContainer.get());
}

// Any key other than the four named ones falls to the fifth tab, which openTab() reads as the blue
// treasure.
void ShopDialog_iOS_iPhone::displayPannel(const std::string& tab, const std::string& entry) {
    // Set before the tab opens. Cells made earlier ask for it when tapped, so their purchases
    // count under the latest opening.
    m_entry = entry;
    platform::DisplayObject* clip = type5.get();
    if (tab == BUY_CASH)
        clip = type1.get();
    else if (tab == BUY_GOLD)
        clip = type2.get();
    else if (tab == BUY_ENERGY)
        clip = type3.get();
    else if (tab == BUY_GREEN)
        clip = type4.get();
    openTab(clip, entry);
}

// The login history goes along just for the energy tab and a player who is logged out; the other
// views send an empty class.
void ShopDialog_iOS_iPhone::countView(const std::string& key) {
    const std::string group = loginGroup();
    std::string kingdom, cls;
    if (key == BUY_ENERGY) {
        kingdom = "energy";
        cls = loggedIn() ? "" : loginHistory();
    } else if (key == BUY_GREEN) {
        kingdom = "emerald";
    } else if (key == BUY_CASH) {
        kingdom = "cash";
    } else if (key == BUY_GOLD) {
        kingdom = "coins";
    } else {
        return;  // the blue treasure has no word of its own
    }
    TrackManager::getInstance().count("store", kingdom, group, cls, "view");
}

// Closing comes first so that login events no longer reach a strip that is off the display. Does
// nothing when there is none.
void ShopDialog_iOS_iPhone::removeStrip() {
    if (!m_strip) return;
    m_strip->close();
    if (m_strip->parent()) m_strip->parent()->removeChild(m_strip.get());
    m_strip.reset();
}

// The clip decides the key, by identity. A null or unmatched tab means the blue treasure, and the
// null tests keep a tab missing from the art from matching a null argument.
void ShopDialog_iOS_iPhone::openTab(platform::DisplayObject* tab, const std::string& entry) {
    if (warningTextContainer) warningTextContainer->setVisible(false);
    std::string key = BUY_BLUE;
    if (tab && tab == type1.get())
        key = BUY_CASH;
    else if (tab && tab == type2.get())
        key = BUY_GOLD;
    else if (tab && tab == type3.get())
        key = BUY_ENERGY;
    else if (tab && tab == type4.get())
        key = BUY_GREEN;
    // Views of a store that opened by itself are left to the strip's choosePart().
    if (entry != ShopDialogViralComponent::OPEN_AUTO) countView(key);
    // Has to be current before any wait begins, since the timer and onProductsLoaded() check it to
    // see whether their tab is still open.
    m_currentTab = key;
    if (selectedBack && tab) selectedBack->setX(tab->x());
    // Takes the grid off the display only; m_listDict still holds it, so coming back to the tab
    // needs no rebuilding.
    if (SpeList)
        if (auto old = SpeList->getChildByName(GRID_NAME)) SpeList->removeChild(old.get());

    auto g = grid(key);
    if (!g && isPackTab(key)) {
        setWarning(
            QLoc::t("Dialogs", "ConnectingServer", QLocalization::LocMap{{"item", key == BUY_CASH ? "cash" : "coin"}}),
            true);
        // Hides the strip along with the list, as it is a child of SpeList. The next tab that has
        // a grid shows the list again.
        if (SpeList) SpeList->setVisible(false);
        std::weak_ptr<bool> alive = m_alive;
        // Nothing cancels this timer, so it checks on firing that the dialog lives, the same tab
        // is open and its grid is still missing. If the products came in time, it does nothing.
        platform::setTimeout(
            [this, alive, key] {
                if (alive.expired() || !*alive.lock()) return;
                if (m_currentTab == key && !grid(key)) setWarning(QLoc::t("Dialogs", "CannotConnectServer"), true);
            },
            CONNECT_WAIT_MS);
        return;
    }
    if (!g) return;  // an item list the configuration lacks: an empty area
    if (SpeList) {
        SpeList->setVisible(true);
        SpeList->addChild(g);
        g->updateDisplay();
    }
    if (isPackTab(key)) {
        removeStrip();
        return;
    }
    // One strip serves the item tabs in turn and is made anew after a pack tab has removed it. It
    // joins SpeList once and stays there, because the swap above removes just the child with the
    // grid's name.
    if (!m_strip) {
        m_strip =
            platform::ArtLibrary::getInstance().createAs<ShopDialogViralComponent>(ShopDialogViralComponent::SYMBOL);
        if (m_strip && SpeList) {
            m_strip->setName(STRIP_NAME);
            SpeList->addChild(m_strip);
        }
    }
    if (m_strip) {
        // Grids differ in height, so the strip moves on each opening. Under two rows it sits (2 *
        // 79 + 5) = 163 scaled units below the grid's top, the same sum as in makeGrid().
        m_strip->setY(g->y() + (g->elementsHeight() * CELL_HEIGHT + 5) * Defines::Offset_Ratio);
        m_strip->showPresent(key, entry);
    }
}

}  // namespace qrx
