/*
 * Fills a dialog from art members bound by name and lists its rewards through rows that are built
 * on demand. initDisplay sets up the texts, button handlers and list, while show and close handle
 * the scale and the slide. A row's configuration entry is not passed through the art library's
 * create call, so make() parks it in a static slot that fromArt() reads. That handover serves one
 * row at a time.
 */
#include "Game/Display/Dialogs/FB/FBLoginSuccessDialog.h"

#include "Engine/Classes/Loader.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Display/Dialogs/DialogSlide.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Managers/FacebookManager.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

const std::vector<std::string>& FBLoginSuccessDialog::rewardList() {
    static const std::vector<std::string> list = {"energy_3"};
    return list;
}

FBLoginSuccessDialog::FBLoginSuccessDialog() {
    declareMember("headerLayout", headerLayout);
    declareMember("tipLayout", tipLayout);
    declareMember("listHCenterLayout", listHCenterLayout);
    declareMember("close_btn", close_btn);
    declareMember("inviteBtn", inviteBtn);
    declareMember("tipTxt", tipTxt);
    declareMember("list", list);
}

void FBLoginSuccessDialog::initDisplay() {
    if (titleTxt) titleTxt->setText(QLoc::t("Dialogs", "LoginFBSuccessTitle"));
    if (tipTxt) tipTxt->setText(QLoc::t("Dialogs", "LoginFBSuccessTip"));
    if (close_btn) {
        close_btn->setText(QLoc::t("Dialogs", "UI_Dialog_Close"));
        close_btn->setMouseClickFunction([this] { close(); });
    }
    if (inviteBtn) {
        inviteBtn->setText(QLoc::t("Dialogs", "inviteBtn"));
        inviteBtn->setMouseClickFunction([this] { onInvite(); });
    }
    if (list) {
        list->clear();
        list->init();
        list->setSize(static_cast<int>(rewardList().size()), 1);
        for (const auto& name : rewardList()) {
            // The builder captures the entry by value because it may run after this loop has moved
            // on. An xml_node is only a handle into its document, so the configuration has to stay
            // loaded until the row is built.
            pugi::xml_node entry = GameConfig::getGameItemInfoByName(name);
            list->addItemLazy(
                [entry]() -> std::shared_ptr<platform::DisplayObject> {
                    // A reward that the configuration lacks cannot be built.
                    return entry ? FBLoginSuccessRewardItem::make(entry) : nullptr;
                },
                name);
        }
        list->updateDisplay();
        // The position depends on the list's own width, so it is set after the sizing and update:
        // a list 200 wide in a dialog 500 wide goes to x = 150.
        list->setX((width() - list->width()) / 2);
    }
    norvo2::QuiUtil::doLayoutOf(tipLayout.get());
    norvo2::QuiUtil::doLayoutOf(listHCenterLayout.get());
    norvo2::QuiUtil::doLayoutOf(headerLayout.get());
}

void FBLoginSuccessDialog::show() {
    // The art is drawn for its screen class; the screen's scale fits it to this screen.
    const double scale = Defines::scaleXY > 0 ? Defines::scaleXY : 1;
    setScaleX(scale);
    setScaleY(scale);
    setVisible(true);
    DialogSlide::slideIn(*this);
}

void FBLoginSuccessDialog::close() {
    QBaseDialog::close();
    DialogSlide::slideOut(*this);
    setVisible(false);
}

void FBLoginSuccessDialog::onInvite() {
    // Closing comes first, so the dialog is already sliding out when the invitation starts.
    close();
    FacebookManager::getInstance().inviteFriends(QLoc::t("Dialogs", "inviteFriend_1"),
                                                 QLoc::t("Dialogs", "inviteFriend_2"));
}

namespace {
pugi::xml_node& pendingEntry() {
    static pugi::xml_node n;
    return n;
}
}  // namespace

std::shared_ptr<FBLoginSuccessRewardItem> FBLoginSuccessRewardItem::make(pugi::xml_node itemEntry) {
    // The slot is filled just before the create call and emptied right after, so the entry does
    // not carry over to a row created later by other means. A nested make() would overwrite it, so
    // building one row must not start another before the entry is read.
    pendingEntry() = itemEntry;
    auto row = platform::ArtLibrary::getInstance().createAs<FBLoginSuccessRewardItem>("FBLoginSuccessRewardItem");
    pendingEntry() = pugi::xml_node();
    return row;
}

std::shared_ptr<platform::DisplayObject> FBLoginSuccessRewardItem::fromArt() {
    return std::make_shared<FBLoginSuccessRewardItem>(pendingEntry());
}

FBLoginSuccessRewardItem::FBLoginSuccessRewardItem(pugi::xml_node itemEntry) {
    declareMember("nameText", nameText);
    declareMember("container", container);
    declareMember("nameHCenterLayout", nameHCenterLayout);
    norvo2::QuiUtil::setNamedInstances(*this);
    if (nameText) nameText->setText(std::to_string(FBLoginSuccessDialog::REWARD_ENERGY_NUM));
    norvo2::QuiUtil::doLayoutOf(nameHCenterLayout.get());
    // A null node yields an empty string here, so a row without an entry shows its number and no
    // picture.
    const std::string icon = itemEntry.attribute("icon_80").as_string();
    if (container && !icon.empty())
        container->addChild(engine::LoadingManager::getInstance().load(Global::getURL(icon)));
}

}  // namespace qrx
