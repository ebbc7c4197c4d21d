#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Game/Classes/RoundRewards.h"
#include "Game/Managers/PopupDialogData.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace norvo2 {
class QButton;
}
namespace platform {
class DisplayObjectContainer;
class MovieClip;
class TextField;
}  // namespace platform

namespace qrx {

/// A level number in a centring text row.
class LevelComponent : public norvo2::EmptyContainer {
public:
    LevelComponent();
    void setData(const std::string& text);
    std::shared_ptr<platform::TextField> itemValueTxt;
    std::shared_ptr<platform::DisplayObject> levelLayOut;

private:
    void bind();
    bool m_bound = false;
};

/// The reward view: an item picture centred in its frame, with a count
/// (none shown for a count of 1).
class ItemUnLockComponent : public norvo2::EmptyContainer {
public:
    ItemUnLockComponent();
    void setData(const std::string& pictureUrl, int count);
    std::shared_ptr<platform::TextField> valueTxt;
    std::shared_ptr<platform::DisplayObject> valueLayOut;
    std::shared_ptr<platform::DisplayObjectContainer> container;
    /// The picture's loading view, once asked for.
    const std::shared_ptr<platform::DisplayObject>& picture() const { return m_picture; }

private:
    void bind();
    bool m_bound = false;
    std::shared_ptr<platform::DisplayObject> m_picture;
};

/// A level's awards, paid once per level: whichever of the tutorial's
/// level-up and the combo's level step comes first pays, the other does not.
class LevelAwards {
public:
    /// The player flag holding the highest level whose awards were paid (the
    /// round's grant marks it too).
    static constexpr const char* PAID_FLAG = RoundRewards::PAID_FLAG;
    static constexpr const char* SOURCE = "earn|levelUp";
    /// Grants the awards of `level` in one save unless that level (or a
    /// later one) was paid already; false when nothing was granted.
    static bool grantOnce(int level);
};

/// The browser's stand-alone level-up announcement: fireworks and a fanfare,
/// then the level's reward (closing by itself) or Share and close.
class LevelUpDialog : public norvo2::QBaseDialog {
public:
    static constexpr double STONE_UNLOCK_SHOW_POSITION = 50;
    static constexpr double STONE_UNLOCK_HIDE_POSITION = 224;
    static constexpr const char* FIREWORKS = "assets/rad_kalith_dialog/web/LevelUpsFireworks";
    static constexpr const char* FIREWORKS_SYMBOL = "LevelUpsFireworks";
    static constexpr const char* FIREWORK_NAME = "level_up_firework";
    static constexpr double SHOW_X = 150, SHOW_Y = 78;

    LevelUpDialog();
    ~LevelUpDialog() override;

    /// The tutorial's level-up: the dialog for `level`, filled, with that
    /// level's awards paid once (the combo then does not pay them again).
    /// The caller shows it through the popup queue and waits for its close.
    static std::shared_ptr<LevelUpDialog> forTutorial(int level);

    void initDisplay() override;
    std::string getTitleString() override;
    using Data = LevelUpDialogData;
    static int levelOf(const nlohmann::ordered_json& level) { return Data::levelOf(level); }
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    void show() override;
    void close() override;
    std::optional<platform::Point> getDestinationPoint() override { return platform::Point{SHOW_X, SHOW_Y}; }

    bool unlockItems() const { return m_unlockItems; }
    int level() const { return m_level; }

    std::shared_ptr<platform::TextField> descTxt;
    std::shared_ptr<norvo2::QButton> share_btn;
    std::shared_ptr<platform::DisplayObject> headerTitleLayOut, descTxt_EmptyContainer, stone_unlock, stone_kalith;
    std::shared_ptr<LevelComponent> levelMC;
    std::shared_ptr<platform::MovieClip> itemUnlock;

private:
    void showReward();
    void onShare();
    void layOut();
    void removeFireworks();
    bool m_unlockItems = false, m_closed = false;
    int m_level = 0, m_count = 0;
    std::string m_pictureUrl;
    std::shared_ptr<int> m_run = std::make_shared<int>(0);
    platform::ConnectionBag m_conns;
};

/// Builds a symbol of an art package: at once when the package is loaded
/// (the registry's lists load it), else after loading it by its asset path.
void withArtSymbol(const std::string& packagePath, const std::string& symbol,
                   std::function<void(std::shared_ptr<platform::DisplayObject>)> done);

}  // namespace qrx
