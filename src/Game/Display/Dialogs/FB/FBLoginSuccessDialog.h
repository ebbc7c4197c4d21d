#pragma once
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "norvo2/rad/BaseUI.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class TextField;
}
namespace norvo2 {
class GridSkipList;
}

namespace qrx {

class QCommonButton;

/// Thanks the player for the first social login and shows its reward,
/// REWARD_ENERGY_NUM energy; offers to invite friends. It grants nothing:
/// the home page's login sync grants the energy before it asks for it.
class FBLoginSuccessDialog : public norvo2::QBaseDialog {
public:
    static constexpr int REWARD_ENERGY_NUM = 50;
    /// The game items shown as rewards.
    static const std::vector<std::string>& rewardList();

    FBLoginSuccessDialog();
    void initDisplay() override;
    void show() override;
    void close() override;
    void onInvite();

    std::shared_ptr<platform::DisplayObject> headerLayout, tipLayout, listHCenterLayout;
    std::shared_ptr<QCommonButton> close_btn, inviteBtn;
    std::shared_ptr<platform::TextField> tipTxt;
    std::shared_ptr<norvo2::GridSkipList> list;
};

/// One reward of the login-success dialog: the number and the item's
/// 80-pixel icon (loaded from the entry's `icon_80`).
class FBLoginSuccessRewardItem : public norvo2::BaseUI {
public:
    explicit FBLoginSuccessRewardItem(pugi::xml_node itemEntry);
    /// Builds the row from its art (symbol "FBLoginSuccessRewardItem"); null without the art.
    static std::shared_ptr<FBLoginSuccessRewardItem> make(pugi::xml_node itemEntry);
    /// The art's factory: builds the row for the entry make() is building.
    static std::shared_ptr<platform::DisplayObject> fromArt();
    std::shared_ptr<platform::TextField> nameText;
    std::shared_ptr<platform::DisplayObjectContainer> container;
    std::shared_ptr<platform::DisplayObject> nameHCenterLayout;
};

}  // namespace qrx
