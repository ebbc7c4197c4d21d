/*
 * Fills and runs a popup that tells the player the level reached and shows the last round grant as
 * a row of awards. initDisplay() wires the button and fonts, setData() writes the level, the tip
 * and the row, and show() settles whether the player is new, a flag that onShare(),
 * onCloseDialog() and close() then go by. Posting and the player's name go through replaceable
 * hooks, so the dialog itself never calls the social managers. Award clips are built lazily by the
 * row, and each icon arrives later through a loader callback.
 */
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog_iOS_iPhone.h"

#include <algorithm>
#include <cmath>

#include "Engine/Classes/Loader.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Classes/Player.h"
#include "Game/Classes/RoundRewards.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/QIDManager.h"
#include "Game/Managers/SocialShareManager.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Sounds/Sounds.h"
#include "QLocalization/QLoc.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
constexpr const char* COUNTER = "level_up_popup";
std::string dlg(const std::string& key) { return QLoc::t("Dialogs", key); }
// Without a player the level is NAN, which fails the finite test and reads as 1; the cast drops a
// fraction, so 7.9 gives 7.
int playerLevel() {
    const double l = Global::player ? Global::player->level() : NAN;
    return std::isfinite(l) ? static_cast<int>(l) : 1;
}
}  // namespace

std::shared_ptr<platform::MovieClip> LevelUpRewardItem::make(const ItemCount& award) {
    auto item = platform::ArtLibrary::getInstance().createAs<platform::MovieClip>(SYMBOL);
    if (!item) return nullptr;
    auto num = std::dynamic_pointer_cast<platform::TextField>(item->getChildByName("numTxt"));
    if (num) {
        DialogUtil::getInstance().setEmbedFont(*num);
        num->setText("X" + std::to_string(award.num));
    }
    // An unknown item gives a null node and so an empty icon; the clip is then returned with its
    // amount alone.
    pugi::xml_node info = GameConfig::getGameItemInfoByName(award.name);
    const std::string icon = info ? info.attribute("icon_80").as_string() : "";
    if (icon.empty()) return item;
    // Held weakly so that a pending load does not keep a discarded row item alive.
    std::weak_ptr<platform::MovieClip> weak = item;
    // This shared slot keeps the loader alive until the load ends. Success and failure both empty
    // it, or loader and callbacks could go on holding each other.
    auto holder = std::make_shared<std::shared_ptr<engine::Loader>>();
    *holder = engine::LoadingManager::getInstance().load(
        Global::getURL(icon),
        [weak, holder, num](platform::Event&) {
            auto it = weak.lock();
            // Copied out before the slot is emptied, because the slot may hold the last reference
            // to the picture.
            auto picture = *holder;
            holder->reset();
            // Only an item still in the row takes its picture; the amount stays on top.
            if (!it || !picture || !it->parent()) return;
            // The picture fits the frame above the amount, so "X140" never lies on the coin.
            const double above = num ? num->y() : it->height();
            // With a clip 80 wide and the amount at y 60, the room is 74 by 57. An 80 by 80
            // picture gets k = min(0.925, 0.7125) and becomes 57 by 57, placed at x 11.5 and y
            // 1.5. Smaller pictures are not enlarged.
            const double fitW = it->width() - 6, fitH = above - 3;
            if (picture->width() > fitW || picture->height() > fitH) {
                const double k = std::min(fitW / picture->width(), fitH / picture->height());
                picture->setScaleX(picture->scaleX() * k);
                picture->setScaleY(picture->scaleY() * k);
            }
            // Both offsets are worked out before addChild(), while the clip's size does not yet
            // include the picture.
            picture->setX((it->width() - picture->width()) / 2);
            picture->setY((above - picture->height()) / 2);
            it->addChild(picture);
            if (num) it->addChild(num);
        },
        engine::LoadingManager::PRIORITY_NORMAL, [holder](platform::Event&) { holder->reset(); });
    return item;
}

LevelUpDialog_iOS_iPhone::Hooks& LevelUpDialog_iOS_iPhone::hooks() {
    static Hooks h;
    // A process reset puts the default hooks back, which post nothing and give an empty name, so
    // installSocialHooks() must run again after it.
    static const platform::ProcessResetHook reset([] { hooks() = Hooks(); });
    return h;
}

void LevelUpDialog_iOS_iPhone::installSocialHooks(const platform::WiringKey& key) {
    hooks().publishFeed.install(key, [](LevelUpDialog_iOS_iPhone& d, const std::string& name,
                                        const std::string& caption, const std::string& desc, const std::string& image) {
        SocialShareManager::getInstance().publishFeed(d, name, caption, desc, {{"feed", 1}}, image);
    });
    hooks().playerName.install(key, [] { return FacebookManager::getInstance().getNameByQid(QIDManager::getQID()); });
}

LevelUpDialog_iOS_iPhone::LevelUpDialog_iOS_iPhone() {
    declareMember("shareButton", shareButton);
    declareMember("levelTxt", levelTxt);
    declareMember("rewardList", rewardList);
    declareMember("listHCenter", listHCenter);
}

LevelUpDialog_iOS_iPhone::~LevelUpDialog_iOS_iPhone() = default;

std::string LevelUpDialog_iOS_iPhone::getTitleString() { return dlg("UI_Dialog_LevelUp_Title"); }

void LevelUpDialog_iOS_iPhone::initDisplay() {
    PopupDialog::initDisplay();
    if (titleTxt) titleTxt->setText(getTitleString());
    if (levelTxt) DialogUtil::getInstance().setEmbedFont(*levelTxt);
    // The handler runs for one release only, and the scoped connection drops it with the dialog,
    // so `this` cannot dangle.
    if (shareButton) m_shareConn = shareButton->addReleaseOnce([this] { onShare(); });
}

void LevelUpDialog_iOS_iPhone::setData(const norvo2::DialogData&) {
    const int level = playerLevel();
    if (levelTxt) levelTxt->setText(std::to_string(level));
    // The awards were the player's at the round's end, every level passed; the row shows them.
    m_awards = RoundRewards::lastGrant().allLevelItems();
    if (rewardList) {
        rewardList->clear();
        if (!m_awards.empty()) {
            rewardList->init();
            rewardList->setSize(static_cast<int>(m_awards.size()), 1);
            // Each closure copies its award, since the row may build the clip after m_awards has
            // been replaced.
            for (const auto& a : m_awards)
                rewardList->addItemLazy(
                    [a] { return std::static_pointer_cast<platform::DisplayObject>(LevelUpRewardItem::make(a)); });
            rewardList->updateDisplay();
        }
    }
    // Laid out only now, after the row has been filled, so that the centring can use its final
    // size.
    layoutOf(listHCenter);
    if (tipTxt) tipTxt->setText(QLoc::t("Dialogs", "UI_Dialog_LevelUp_Desc", {{"level", level}}));
    layoutOf(tipContainer);
    PlayerManager::send(PlayerEvent::HUD_DATA_CHANGED);
}

void LevelUpDialog_iOS_iPhone::show() {
    // Read once here and kept, so the label, the counters and the button's action agree for as
    // long as the popup is up.
    m_isNew = playerIsNew();
    if (shareButton) shareButton->setText(dlg(m_isNew ? "LUD_Button_Text_OK" : "LUD_Button_Text_Share"));
    if (!m_isNew) count(COUNTER, "view");
    PopupDialog::show();
    Sounds::play(Sounds::NAME_QRX_SFX_Celebration_Generic_Fanfare);
    // The closure holds nothing of the dialog, so the applause still plays if the popup is closed
    // within the 1.5 seconds.
    platform::Tween::delayedCall(1.5, [] { Sounds::play(Sounds::NAME_QRX_SFX_Celebration_Generic_Applause); });
}

void LevelUpDialog_iOS_iPhone::onShare() {
    if (m_isNew) {
        close();
        return;
    }
    count(COUNTER, "send");
    const std::string name = hooks().playerName();
    const int level = playerLevel();
    // The file name is appended directly, so app_url has to bring its own trailing separator;
    // without a string there, the bare name is used.
    const std::string image = engine::GlobalEngine::getFlashVar("app_url").is_string()
                                  ? engine::GlobalEngine::getFlashVar("app_url").get<std::string>() + "LEVEL_UP.png"
                                  : std::string("LEVEL_UP.png");
    const std::string feedName = QLoc::t("Feeds", "LevelUpAttachmentName", {{"playerName", name}});
    const std::string caption = QLoc::t("Feeds", "LevelUpAttachmentCaption", {{"playerName", name}, {"level", level}});
    const std::string desc = QLoc::t("Feeds", "LevelUpAttachmentDesc");
    hooks().publishFeed(*this, feedName, caption, desc, image);
}

void LevelUpDialog_iOS_iPhone::onCloseDialog(platform::Event& e) {
    // Counted here and not in close(), so a close that comes from code is not taken for a refusal.
    if (!m_isNew) count(COUNTER, "decline");
    PopupDialog::onCloseDialog(e);
}

void LevelUpDialog_iOS_iPhone::close() {
    if (m_isNew) TrackManager::getInstance().milestone("ftue", "level_up_board_close");
    if (rewardList) rewardList->clear();
    PopupDialog::close();
}

}  // namespace qrx
