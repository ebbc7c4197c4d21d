/*
 * Shows up to four free gifts, each in a slot with its own Send button, and hands the chosen one
 * to the friend selector. The dialog's initDisplay binds the slots, which hides them; setData then
 * fills as many as there are known gifts, and show queues the dialog with the popup manager. A
 * slot loads its icon asynchronously and checks on arrival that it is still wanted. The source
 * given with the data travels through the slots into the friend selector and the counters. A
 * process-wide flag remembers that the picker has been shown.
 */
#include "Game/Display/Dialogs/SendGift/SendGiftDialog.h"

#include <cmath>
#include <utility>

#include "Engine/Classes/Loader.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/MFSRequests.h"
#include "Game/Test/WebDebug.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/core/Singleton.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
// The flag and its hook are created on the first call and live for the whole process. The hook's
// callback goes through this function to set the flag back to false.
bool& shownFlag() {
    static bool shown = false;
    static const platform::ProcessResetHook hook([] { shownFlag() = false; });
    return shown;
}
}  // namespace

// -- entries -----------------------------------------------------------------

SendGiftItem::SendGiftItem() {
    declareMember("nameTxt", nameTxt);
    declareMember("limitTxt", limitTxt);
    declareMember("sendBtn", sendBtn);
    declareMember("itemImage", itemImage);
    declareMember("priceEmptyContainer", priceEmptyContainer);
    declareMember("limitEmptyContainer", limitEmptyContainer);
}

// The guard matters because the last step hides the item: a second run would hide a gift that is
// already on display and set up the button again.
void SendGiftItem::bind() {
    if (m_bound) return;
    m_bound = true;
    norvo2::QuiUtil::setNamedInstances(*this);
    if (sendBtn) {
        sendBtn->setText(QLoc::t("Dialogs", "SGD_Send_Text"));
        sendBtn->setMouseClickFunction([this] { onSend(); });
    }
    if (nameTxt) DialogUtil::getInstance().formateTextFields({nameTxt.get()});
    setVisible(false);
}

// Several names share a word: "energy" and "energy_3" both count as "send_energy", and both coin
// packs as "send_coins". Another name counts as "_unknown".
std::string SendGiftItem::buttonOf(const std::string& name) {
    if (name == "energy" || name == "energy_3") return "send_energy";
    if (name == "treasure1") return "send_emerald";
    if (name == "treasure2") return "send_1_sapphire";
    if (name == "coin_10" || name == "coin_50") return "send_coins";
    if (name == "mystery_gift") return "send_mystery";
    return "_unknown";
}

// bind comes before setVisible(true), since a first bind hides the item. In the reverse order a
// slot not yet bound would stay hidden.
void SendGiftItem::setData(const std::string& name, const std::string& source) {
    bind();
    setVisible(true);
    m_name = name;
    m_source = source;
    const auto item = GameConfig::getGameItemInfoByName(name);
    std::string stem = item ? item.attribute("type").value() : "";
    // Names are looked up by item type, but the two treasures use their own name, so treasure1
    // reads "treasure1_friendlyName".
    if (name == "treasure1" || name == "treasure2") stem = name;
    const double num = item ? item.attribute("num").as_double() : 0;
    // The amount loses its fraction: a num of 3 gives "+ 3 " and the name. An item not in the
    // table gives 0.
    if (nameTxt)
        nameTxt->setText("+ " + std::to_string(static_cast<long long>(std::trunc(num))) + " " +
                         QLoc::t("Items", stem + "_friendlyName"));
    loadIcon(item ? item.attribute("icon_80").as_string("") : "");
    if (limitEmptyContainer) limitEmptyContainer->setVisible(name == "mystery_gift");
    if (limitTxt) limitTxt->setText(QLoc::t("Dialogs", "UI_Dialog_SendGift_Limit"));
    norvo2::QuiUtil::doLayoutOf(limitEmptyContainer.get());
    norvo2::QuiUtil::doLayoutOf(priceEmptyContainer.get());
}

void SendGiftItem::loadIcon(const std::string& address) {
    // The address is stored even when it is empty, so a picture still loading for the previous
    // item no longer matches and is dropped.
    m_iconAddress = address;
    if (address.empty() || !itemImage) return;
    std::weak_ptr<bool> alive = m_alive;
    // The callback needs the loader that load returns, so the two share a holder. Taking the
    // loader out empties the holder, and the callback stops keeping the loader alive through it.
    auto loader = std::make_shared<std::shared_ptr<engine::Loader>>();
    *loader = engine::LoadingManager::getInstance().load(
        Global::getURL(address), [this, alive, loader, address](platform::Event&) {
            auto picture = std::exchange(*loader, nullptr);
            // The alive test has to stand first: the tests after it read members, which are gone
            // once the item is destroyed.
            if (alive.expired() || !picture || address != m_iconAddress || !itemImage) return;
            while (itemImage->numChildren() > 0) itemImage->removeChildAt(0);
            itemImage->addChild(picture);
        });
}

void SendGiftItem::onSend() {
    PopupManager::getInstance().closeAllPopups();
    // Without the UI no selector opens, yet the press is still counted below.
    if (Global::ui) Global::ui->showFriendDialog(MFSRequests::GIFT, m_name, m_source, {}, {}, false);
    DialogCount::count("ui", "dialog", "freegiftannounce", buttonOf(m_name), m_source);
}

// -- the picker ----------------------------------------------------------------

SendGiftDialog::SendGiftDialog() {
    declareMember("titleTxt1", titleTxt1);
    declareMember("titleTxt2", titleTxt2);
    declareMember("descTxt", descTxt);
    declareMember("headerLayOut1", headerLayOut1);
    declareMember("headerLayOut2", headerLayOut2);
    declareMember("descLayOut", descLayOut);
    declareMember("gift1", gift1);
    declareMember("gift2", gift2);
    declareMember("gift3", gift3);
    declareMember("gift4", gift4);
}

std::string SendGiftDialog::getTitleString() { return QLoc::t("Dialogs", "UI_Dialog_SendGift_Title"); }

bool SendGiftDialog::isShown() { return shownFlag(); }
void SendGiftDialog::resetShown() { shownFlag() = false; }

void SendGiftDialog::initDisplay() {
    QBaseDialog::initDisplay();
    if (descTxt) descTxt->setText(QLoc::t("Dialogs", "UI_Dialog_SendGift_Desc"));
    if (titleTxt1) titleTxt1->setText(QLoc::t("Dialogs", "UI_Dialog_SendGift_Title_1"));
    if (titleTxt2) titleTxt2->setText(QLoc::t("Dialogs", "UI_Dialog_SendGift_Title_2"));
    for (auto* l : {headerLayOut1.get(), headerLayOut2.get(), descLayOut.get()}) norvo2::QuiUtil::doLayoutOf(l);
    // Binding here leaves the slots hidden until setData fills them.
    for (auto* s : slots())
        if (s) s->bind();
    if (closeBtn) {
        // close() reads this mark to tell a press on the button from a close by code, so it must
        // be set before the dialog closes.
        auto mark = [this](platform::Event&) { m_closePressed = true; };
        m_conns += closeBtn->addEventListener(platform::MouseEvent::MOUSE_DOWN, mark, false, 1);
        m_conns += closeBtn->addEventListener(platform::MouseEvent::CLICK, mark, false, 1);
    }
}

void SendGiftDialog::setData(const norvo2::DialogData& data) {
    const auto* d = dataOf<Data>(data);
    setData(d ? *d : Data{GameConfig::FREE_GIFT_ITEMS, ""});
}

void SendGiftDialog::setData(const Data& data) {
    const auto& items = data.items;
    m_source = data.source;
    // Four slots: the first four names the game-item table knows; the rest are reported.
    std::vector<std::string> shown, left;
    // With six names of which the second is unknown, names 1, 3, 4 and 5 are shown, while 2 and 6
    // are reported.
    for (const auto& name : items) {
        if (static_cast<int>(shown.size()) < SLOTS && GameConfig::getGameItemInfoByName(name))
            shown.push_back(name);
        else
            left.push_back(name);
    }
    if (!left.empty()) {
        std::string list;
        for (const auto& n : left) list += (list.empty() ? "" : ", ") + n;
        engine::ErrorManager::addError("SendGiftDialog.setData: gifts not shown: " + list);
        WebDebug::jslog(WebDebug::Json::array({"SendGiftDialog.setData", "gifts not shown", list}));
    }
    auto all = slots();
    for (size_t k = 0; k < all.size(); ++k) {
        if (!all[k]) continue;
        if (k < shown.size())
            all[k]->setData(shown[k], m_source);
        else
            all[k]->setVisible(false);
    }
}

void SendGiftDialog::show() {
    shownFlag() = true;
    auto self = getDisplayObject();
    // The queued callback holds only a weak reference, so waiting in the popup queue does not keep
    // the dialog alive through it.
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldDisplayDialog(self, [weak] {
        if (auto d = weak.lock()) DialogUtil::getInstance().showDialogWithBack(d, true);
    });
    DialogCount::count("ui", "dialog", "freegiftannounce", "show", m_source);
}

void SendGiftDialog::close() {
    // A second call would start the slide again and count the close twice.
    if (m_closed) return;
    m_closed = true;
    DialogUtil::slideUpAndClose(getDisplayObject(), 0.5, -UI::SIZE_NORMAL.y);
    QBaseDialog::close();
    DialogCount::count("ui", "dialog", "freegiftannounce", m_closePressed ? "close" : "closed_logic", m_source);
}

}  // namespace qrx
