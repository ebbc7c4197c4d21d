#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "norvo2/rad/containers/QContainer.h"
#include "norvo2/rad/containers/layouts/BaseLayout.h"
#include "platform/core/Connection.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class SymbolRegistry;
class TextField;
}  // namespace platform

namespace norvo2 {
class GridSkipList;
}

namespace pugi {
class xml_node;
}

namespace qrx {

class QCommonButton;

/// One treasure a recipe consumes: its picture, held out of needed, and a
/// button that buys one more for cash.
class CraftItem : public norvo2::VLayout {
public:
    static constexpr double ICON_X = 15, ICON_Y = 13, ICON_SIZE = 40;

    CraftItem();
    /// Its parts are its own: none are handed to the art class around it.
    void getNamedInstances(norvo2::NamedInstances& /*map*/) override {}
    /// `name` of a treasure and `num` needed.
    void buildCell(const std::string& name, int num);
    void refreshData();
    const std::string& treasure() const { return m_name; }

    std::shared_ptr<platform::TextField> txt;
    std::shared_ptr<QCommonButton> btn;
    std::shared_ptr<platform::DisplayObjectContainer> iconHolder;

private:
    void buy();

    std::string m_name;
    int m_num = 0;
    std::shared_ptr<platform::DisplayObject> m_icon;
    platform::ScopedConnection m_buyConn;
};

/// One recipe: the super power-up it makes with the count owned, a lock
/// below the product's level, the treasures it takes and the craft button.
class CraftRowItem : public norvo2::QContainer {
public:
    static constexpr int CONSUME_COLUMNS = 5;

    CraftRowItem();
    /// Its parts are its own: none are handed to the art class around it.
    void getNamedInstances(norvo2::NamedInstances& /*map*/) override {}
    /// An empty name hides the row.
    void buildCell(const std::string& recipe);
    void refreshData();
    const std::string& recipe() const { return m_recipe; }
    const std::string& product() const { return m_product; }
    bool locked() const;

    std::shared_ptr<QCommonButton> craftBtn;
    std::shared_ptr<platform::TextField> numTxt, powerUpTxt, lockedTxt;
    std::shared_ptr<platform::DisplayObjectContainer> powerUpIconHolder, mcLocked;
    std::shared_ptr<norvo2::GridSkipList> consumeList;

private:
    void craft();

    std::string m_recipe, m_product;
    platform::ScopedConnection m_craftConn;
};

/// Turns treasures into super power-ups by the configuration's recipes, one
/// row per recipe on a single page of three. It slides in from the left and,
/// once slid out, shows the dialog that opened it again.
class CraftDialog : public norvo2::QContainer {
public:
    static constexpr int ROWS = 3;
    static constexpr double SLIDE_SECONDS = 0.5, SHOW_DELAY = 0.2;

    CraftDialog();
    void show();
    void hide();
    void close() { hide(); }
    /// How to show the dialog that opened this one; run, then forgotten,
    /// when the next hide has finished.
    void setPreviousDialog(std::function<void()> show) { m_previous = std::move(show); }
    void refreshData();
    /// The rows the list has made so far, in list order.
    std::vector<std::shared_ptr<CraftRowItem>> builtRows() const;

    std::shared_ptr<norvo2::GridSkipList> collectionlist;
    std::shared_ptr<QCommonButton> closeBtn;

private:
    std::function<void()> m_previous;
    platform::ScopedConnection m_closeConn;
};

/// The crafting dialog's art classes.
void registerCraftClasses(platform::SymbolRegistry& r);

}  // namespace qrx
