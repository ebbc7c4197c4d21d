#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Game/Display/Dialogs/Popup/PopupDialog.h"
#include "config/GameConfig.h"
#include "platform/core/Connection.h"
#include "platform/core/Hook.h"

namespace norvo2 {
class GridSkipList;
class QButton;
}  // namespace norvo2
namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace qrx {

/// One award in the level-up popup's row: its picture (the item's
/// configured "icon_80", loaded) under "X" and the amount.
class LevelUpRewardItem {
public:
    static constexpr const char* SYMBOL = "LevelUpRewardItem";
    /// The item's clip from the art, filled for `award`; null without the art.
    static std::shared_ptr<platform::MovieClip> make(const ItemCount& award);
};

/// The phone's level-up popup, queued first in the second round-end queue
/// when a round raised the level. It announces the level and shows the
/// awards the round end already granted (every level passed); Share posts a
/// feed story, a new player sees OK.
class LevelUpDialog_iOS_iPhone : public PopupDialog {
public:
    static constexpr const char* DIALOG_NAME = "LevelUp";

    /// What the popup asks of the social layer: the post of its feed story
    /// (name, caption, description, image) and the player's name.
    struct Hooks {
        platform::Hook<void(LevelUpDialog_iOS_iPhone&, const std::string&, const std::string&, const std::string&,
                            const std::string&)>
            publishFeed{"LevelUpDialog_iOS_iPhone.publishFeed",
                        [](LevelUpDialog_iOS_iPhone&, const std::string&, const std::string&, const std::string&,
                           const std::string&) {}};
        platform::Hook<std::string()> playerName{"LevelUpDialog_iOS_iPhone.playerName", [] { return std::string(); }};
    };
    static Hooks& hooks();
    /// The share manager posts; the name comes from the social session.
    static void installSocialHooks(const platform::WiringKey& key);

    LevelUpDialog_iOS_iPhone();
    ~LevelUpDialog_iOS_iPhone() override;

    std::string dialogName() const override { return DIALOG_NAME; }
    std::string getTitleString() override;
    void initDisplay() override;
    /// Takes no data: fills the popup for the player's level from the round's grant; grants nothing.
    void setData(const norvo2::DialogData& data) override;
    void show() override;
    void close() override;
    void onCloseDialog(platform::Event& e) override;
    /// The awards shown in the row, in order.
    const std::vector<ItemCount>& shownAwards() const { return m_awards; }

    std::shared_ptr<norvo2::QButton> shareButton;
    std::shared_ptr<platform::TextField> levelTxt;
    std::shared_ptr<norvo2::GridSkipList> rewardList;
    std::shared_ptr<platform::DisplayObject> listHCenter;

private:
    void onShare();
    bool m_isNew = false;
    std::vector<ItemCount> m_awards;
    platform::ScopedConnection m_shareConn;
};

}  // namespace qrx
