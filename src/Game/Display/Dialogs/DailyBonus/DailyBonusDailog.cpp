/*
 * Fills a daily bonus dialog from a day number and its reward list, and shows and closes it
 * through the popup manager. The views inside look up their art parts on first use through a
 * bind() that runs once, and then show and hide those parts to suit a reached day, a day ahead or
 * a drawn one. initDisplay() has to come before setData(), because it binds the slots whose titles
 * setData() writes. From the day number setData() derives which five days the strip covers, then
 * fills the slots, today's badges and the line about tomorrow. The ok button may share the bonus
 * first and then closes the dialog.
 */
#include "Game/Display/Dialogs/DailyBonus/DailyBonusDailog.h"

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkUser.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/DailyBonus.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/ViralManager.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/MathUtil.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QToggleButton.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
constexpr const char* DIALOGS = "Dialogs";

std::string plusAmount(int num) { return "+" + MathUtil::number_format(num); }

/// The currency rule of every reward view: the coin icon for coins, the banknote for anything else.
void showCurrency(platform::DisplayObject* coin, platform::DisplayObject* note, const std::string& name) {
    // Exactly one of the two icons ends up visible, so a name that is neither coin nor cash, even
    // an empty one, gets the banknote.
    const bool isCoin = name == DailyBonus::DAILY_BONUS_COIN;
    if (coin) coin->setVisible(isCoin);
    if (note) note->setVisible(!isCoin);
}

void showIf(const std::shared_ptr<platform::DisplayObject>& o, bool v) {
    if (o) o->setVisible(v);
}

// Gives null when there is no backing or the backing has no such child, and callers test for that.
// The pointer is borrowed from the display list, so it is used at once and not stored.
platform::DisplayObject* frameOf(const std::shared_ptr<platform::DisplayObjectContainer>& backing) {
    return backing ? backing->getChildByName("SelectedFrame").get() : nullptr;
}

std::string dayTitle(int day) { return QLoc::t(DIALOGS, "UI_Dialog_DailyBonus_Day_Title", {{"num", day}}); }

// Tolerates incomplete records: anything but an array gives an empty list, entries that are not
// objects are dropped, and a missing key falls back to an empty name or 0. An array holding
// {"num": 5} and the string "x" therefore yields one reward, with an empty name and the amount 5.
std::vector<ItemCount> rewardsOf(const nlohmann::ordered_json& list) {
    std::vector<ItemCount> out;
    if (!list.is_array()) return out;
    for (const auto& r : list)
        if (r.is_object()) out.push_back({r.value("name", std::string()), r.value("num", 0)});
    return out;
}
}  // namespace

// -- badges and lines ------------------------------------------------------------

DailyYouGotGoldIcon::DailyYouGotGoldIcon() {
    declareMember("NumText", NumText);
    declareMember("YouGotGoldIconNumText", YouGotGoldIconNumText);
    declareMember("GoldIcon", GoldIcon);
    declareMember("BanknoteIcon", BanknoteIcon);
}

void DailyYouGotGoldIcon::bind() {
    if (m_bound) return;
    // The flag limits the lookup to one run, however many setters call bind() first.
    m_bound = true;
    norvo2::QuiUtil::setNamedInstances(*this);
}

void DailyYouGotGoldIcon::setReward(const ItemCount& reward) {
    bind();
    showCurrency(GoldIcon.get(), BanknoteIcon.get(), reward.name);
    if (NumText) NumText->setText(plusAmount(reward.num));
    // Laid out after the text is set, so that the group is arranged around the new amount and not
    // the previous one.
    norvo2::QuiUtil::doLayoutOf(YouGotGoldIconNumText.get());
}

RewardDay5GoldAndNum::RewardDay5GoldAndNum() {
    declareMember("NumText", NumText);
    declareMember("Day5GoldNum", Day5GoldNum);
    declareMember("GoldIcon", GoldIcon);
    declareMember("BanknoteIcon", BanknoteIcon);
}

void RewardDay5GoldAndNum::bind() {
    if (m_bound) return;
    m_bound = true;
    norvo2::QuiUtil::setNamedInstances(*this);
}

void RewardDay5GoldAndNum::setData(const ItemCount* reward) {
    bind();
    // A null reward leaves the line as it was; it does not clear it.
    if (!reward) return;
    showCurrency(GoldIcon.get(), BanknoteIcon.get(), reward->name);
    if (NumText) NumText->setText(plusAmount(reward->num));
    norvo2::QuiUtil::doLayoutOf(Day5GoldNum.get());
}

// -- day slots -------------------------------------------------------------------

DailyRewardDays::DailyRewardDays() {
    declareMember("Daytext", Daytext);
    declareMember("GoldNumtext", GoldNumtext);
    declareMember("GoldNum", GoldNum);
    declareMember("GoldIcon", GoldIcon);
    declareMember("BanknoteIcon", BanknoteIcon);
    declareMember("RewardHook", RewardHook);
    declareMember("backing", backing);
}

void DailyRewardDays::bind() {
    if (m_bound) return;
    m_bound = true;
    norvo2::QuiUtil::setNamedInstances(*this);
}

// Switches the slot between two exclusive looks: the hook with the highlight for a reached day,
// the amount with its icons for one ahead. The ahead look turns both currency icons on, so
// setRewardData() has to follow it to hide the one that does not apply. In the other order both
// icons would show.
void DailyRewardDays::setRewarded(bool ahead) {
    bind();
    showIf(RewardHook, !ahead);
    if (GoldNumtext) GoldNumtext->setVisible(ahead);
    showIf(GoldIcon, ahead);
    showIf(BanknoteIcon, ahead);
    showHighlight(!ahead);
}

void DailyRewardDays::setRewardData(const ItemCount* reward) {
    bind();
    if (!reward) return;
    showCurrency(GoldIcon.get(), BanknoteIcon.get(), reward->name);
    if (GoldNumtext) GoldNumtext->setText(plusAmount(reward->num));
    norvo2::QuiUtil::doLayoutOf(GoldNum.get());
}

void DailyRewardDays::showHighlight(bool on) {
    bind();
    if (auto* f = frameOf(backing)) f->setVisible(on);
}

// Reads the frame's own visibility, so there is no separate flag to keep in step. It is const and
// does not bind; with no backing or no frame the answer is false.
bool DailyRewardDays::highlighted() const {
    auto* f = frameOf(backing);
    return f && f->visible();
}

DailyRewardDay5::DailyRewardDay5() {
    declareMember("Daytext", Daytext);
    declareMember("ChestText", ChestText);
    declareMember("RewardChest", RewardChest);
    declareMember("RewardDay5Gold", RewardDay5Gold);
    declareMember("RewardDay5Gold1", RewardDay5Gold1);
    declareMember("RewardDay5Gold2", RewardDay5Gold2);
    declareMember("RewardHook", RewardHook);
    declareMember("backing", backing);
}

void DailyRewardDay5::bind() {
    if (m_bound) return;
    m_bound = true;
    norvo2::QuiUtil::setNamedInstances(*this);
    // The two lines sit in a plain group, so their own parts stay theirs.
    if (auto* group = dynamic_cast<platform::DisplayObjectContainer*>(RewardDay5Gold.get())) {
        // A child that is missing or of another class leaves the pointer null, and setReward()
        // then skips that line.
        RewardDay5Gold1 = std::dynamic_pointer_cast<RewardDay5GoldAndNum>(group->getChildByName("RewardDay5Gold1"));
        RewardDay5Gold2 = std::dynamic_pointer_cast<RewardDay5GoldAndNum>(group->getChildByName("RewardDay5Gold2"));
    }
}

// Chest, gold group and hook share the slot, and setTreasureCase() and setHook() each show one and
// hide the other two. Whichever runs last decides what is seen.
void DailyRewardDay5::setTreasureCase() {
    bind();
    showIf(RewardChest, true);
    if (ChestText) ChestText->setText(QLoc::t(DIALOGS, "UI_Dialog_DailyBonus_Reward_Chance"));
    showIf(RewardDay5Gold, false);
    showIf(RewardHook, false);
}

void DailyRewardDay5::setHook() {
    bind();
    showIf(RewardHook, true);
    showIf(RewardChest, false);
    showIf(RewardDay5Gold, false);
}

void DailyRewardDay5::setReward(const std::vector<ItemCount>* list) {
    bind();
    // Null means no change at all, while an empty list still hides the chest, the hook and the
    // second line before returning.
    if (!list) return;
    showIf(RewardChest, false);
    showIf(RewardHook, false);
    // Hidden first and shown again only when a second reward exists, so a list of one does not
    // keep a line from an earlier fill. Rewards past the second are not shown.
    if (RewardDay5Gold2) RewardDay5Gold2->setVisible(false);
    if (list->empty()) return;
    if (RewardDay5Gold1) RewardDay5Gold1->setData(&(*list)[0]);
    if (list->size() > 1 && RewardDay5Gold2) {
        RewardDay5Gold2->setData(&(*list)[1]);
        RewardDay5Gold2->setVisible(true);
    }
}

void DailyRewardDay5::showHighlight(bool on) {
    bind();
    if (auto* f = frameOf(backing)) f->setVisible(on);
}

bool DailyRewardDay5::highlighted() const {
    auto* f = frameOf(backing);
    return f && f->visible();
}

// -- the dialog ------------------------------------------------------------------

DailyBonusDailog::DailyBonusDailog() {
    declareMember("DailyTitleText", DailyTitleText);
    declareMember("YouGotGoldNumtxtTitle", YouGotGoldNumtxtTitle);
    declareMember("YouGotGoldNumText", YouGotGoldNumText);
    declareMember("YouGotGoldIcon1", YouGotGoldIcon1);
    declareMember("YouGotGoldIcon2", YouGotGoldIcon2);
    declareMember("day1", day1);
    declareMember("day2", day2);
    declareMember("day3", day3);
    declareMember("day4", day4);
    declareMember("day5", day5);
    declareMember("DiscriptionText", DiscriptionText);
    declareMember("SharaText", SharaText);
    declareMember("CheckBoxBtn", CheckBoxBtn);
    declareMember("okBtn", okBtn);
}

DailyBonusDailog::~DailyBonusDailog() = default;

std::string DailyBonusDailog::getTitleString() { return QLoc::t(DIALOGS, "UI_Dialog_DailyBonus_Title"); }

void DailyBonusDailog::initDisplay() {
    QBaseDialog::initDisplay();
    if (YouGotGoldNumtxtTitle) YouGotGoldNumtxtTitle->setText(QLoc::t(DIALOGS, "UI_Dialog_DailyBonus_Reward_Title"));
    norvo2::QuiUtil::doLayoutOf(YouGotGoldNumText.get());
    if (SharaText) SharaText->setText(QLoc::t(DIALOGS, "UI_Dialog_DailyBonus_Share_Rewards"));
    if (okBtn) okBtn->setText(QLoc::t(DIALOGS, "OkButton"));
    // These texts take no mouse input themselves, so they cannot become the target of a click
    // meant for something beneath them.
    for (platform::DisplayObject* o : {DailyTitleText.get(), static_cast<platform::DisplayObject*>(SharaText.get()),
                                       static_cast<platform::DisplayObject*>(titleTxt.get())})
        if (auto* io = dynamic_cast<platform::InteractiveObject*>(o)) io->setMouseEnabled(false);
    // The title may be a container, and switching off its own input would still leave its children
    // able to catch the mouse.
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(DailyTitleText.get())) c->setMouseChildren(false);
    norvo2::QuiUtil::doLayoutOf(DailyTitleText.get());
    if (CheckBoxBtn) CheckBoxBtn->setToggled();
    // setData() tests Daytext before it calls any slot method that binds. Without binding here the
    // pointer could still be null and the day title would be skipped silently.
    for (auto* d : {day2.get(), day3.get(), day4.get()})
        if (d) d->bind();
    if (day5) day5->bind();
    if (okBtn) {
        // Held weakly: a dialog that is gone is not kept by its button.
        std::weak_ptr<DailyBonusDailog> weak = std::static_pointer_cast<DailyBonusDailog>(shared_from_this());
        // The connection is kept in a member so that onOk() can cut it. Because shared_from_this()
        // is used above, the dialog must already be owned by a shared_ptr when initDisplay() runs.
        m_okConn = okBtn->addEventListener(platform::MouseEvent::CLICK, [weak](platform::Event&) {
            if (auto d = weak.lock()) d->onOk();
        });
    }
}

DailyBonusDailog::Data DailyBonusDailog::fromRecord(const Json& record) {
    // The default Data has day 0, which setData() ignores, so a bad record leaves the dialog
    // unfilled.
    if (!record.is_object()) return {};
    return {record.value("day", 0), rewardsOf(record.value("rewards", Json::array()))};
}

void DailyBonusDailog::setData(const Data& data) {
    const int D = data.day;
    if (D <= 0) return;
    DialogCount::count("daily_bonus", "rewards", "day" + std::to_string(D));
    // Days 1 to 4 show the strip 1 to 5, later days show 3 to 7. On day 5, F is 3: the first slot
    // reads day 3, the middle slots days 4, 5 and 6, and the last one day 7.
    const int F = D <= 4 ? 1 : 3;
    m_firstDay = F;
    // The first slot only needs its title: F is never later than D, so its day has always been
    // reached.
    if (day1)
        if (auto t = std::dynamic_pointer_cast<platform::TextField>(day1->getChildByName("rewaidText")))
            t->setText(dayTitle(F));
    DailyRewardDays* slots[] = {day2.get(), day3.get(), day4.get()};
    for (int k = 0; k < 3; ++k) {
        auto* slot = slots[k];
        // The middle slots follow the first one. With F = 1 they are days 2, 3 and 4; on day 3 the
        // first two of them count as reached and day 4 shows its amount.
        const int d = F + 1 + k;
        if (!slot) continue;
        if (slot->Daytext) slot->Daytext->setText(dayTitle(d));
        if (D >= d) {
            slot->setRewarded(false);
        } else {
            slot->setRewarded(true);
            const auto r = GameConfig::getDailyBonusByDay(d);
            // Middle slots have room for one amount, so only the day's first reward is shown.
            if (!r.empty()) slot->setRewardData(&r.front());
        }
    }
    const int d5 = F + 4;
    if (day5) {
        if (day5->Daytext) day5->Daytext->setText(dayTitle(d5));
        // For a drawn day the chest stands in for the amounts, and the configured rewards are not
        // read.
        if (GameConfig::isDailyBonusRandom(d5)) {
            day5->setTreasureCase();
        } else {
            const auto r = GameConfig::getDailyBonusByDay(d5);
            day5->setReward(&r);
        }
        // The last slot is day 5 or day 7, and day 5 is still ahead whenever it is last, since the
        // strip moves on once D reaches 5. Only D = 7 marks it as reached. This must come after
        // the chest or rewards are set, because setHook() hides both.
        if (D == 7) {
            day5->setHook();
            day5->showHighlight(true);
        } else {
            day5->showHighlight(false);
        }
    }
    // Today's badges use the rewards passed in, while the slots ahead read theirs from the
    // configuration. The second badge is hidden when there is just one reward.
    const auto& today = data.rewards;
    if (!today.empty() && YouGotGoldIcon1) YouGotGoldIcon1->setReward(today[0]);
    if (YouGotGoldIcon2) {
        if (today.size() >= 2)
            YouGotGoldIcon2->setReward(today[1]);
        else
            YouGotGoldIcon2->setVisible(false);
    }
    if (!DiscriptionText) return;
    // A drawn reward cannot be named in advance, so the text speaks of a treasure and the lookup
    // below is skipped.
    if (GameConfig::isNextDailyBonusRandom(D)) {
        DiscriptionText->setText(QLoc::t(DIALOGS, "UI_Dialog_DailyBonus_Reward_Context_Treasure"));
        return;
    }
    const auto tomorrow = GameConfig::getDailyBonusNextDay(D);
    // The code below reads tomorrow[0] without another check, so an empty list has to stop here.
    if (tomorrow.empty()) return;
    auto token = [](const ItemCount& r) {
        // Cash is always named in its singular form.
        return r.name == DailyBonus::DAILY_BONUS_CASH ? QLoc::tk(DIALOGS, "UI_Dialog_DailyBonus_Cash", "", 1)
                                                      : QLoc::tk(DIALOGS, "UI_Dialog_DailyBonus_Coin", "", r.num);
    };
    // The sentence names two rewards at most; a third would be left out.
    if (tomorrow.size() >= 2)
        DiscriptionText->setText(QLoc::t(DIALOGS, "UI_Dialog_DailyBonus_Reward_Context_Multi",
                                         {{"num1", MathUtil::number_format(tomorrow[0].num)},
                                          {"reward1", token(tomorrow[0])},
                                          {"num2", MathUtil::number_format(tomorrow[1].num)},
                                          {"reward2", token(tomorrow[1])}}));
    else
        DiscriptionText->setText(
            QLoc::t(DIALOGS, "UI_Dialog_DailyBonus_Reward_Context_Single",
                    {{"num", MathUtil::number_format(tomorrow[0].num)}, {"reward", token(tomorrow[0])}}));
}

void DailyBonusDailog::onOk() {
    // A second press does nothing.
    m_okConn.disconnect();
    std::string action = "close";
    if (CheckBoxBtn && CheckBoxBtn->isToggled()) {
        action = "share";
        const auto& sn = engine::GlobalEngine::socialNetwork;
        // With no social network or no logged-in user the feed is skipped, and the dialog still
        // closes.
        if (auto me = sn ? sn->getLoggedInUser() : nullptr)
            ViralManager::getInstance().sendFeed("daily_bonus", nlohmann::ordered_json{{"playerName", me->name}});
    }
    DialogCount::count("ui", "dialog", "daily_bonus", action);
    close();
}

void DailyBonusDailog::show() {
    DialogCount::count("ui", "dialog", "daily_bonus", "show");
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    // The callback holds the dialog weakly, so a pending show neither keeps it alive nor acts on
    // it once it is gone.
    PopupManager::getInstance().oldDisplayDialog(self, [weak] {
        if (auto d = weak.lock()) DialogUtil::getInstance().showDialogWithBack(d, true);
    });
}

void DailyBonusDailog::close() {
    // Both the ok button and outside callers can get here; the flag lets the base close and the
    // popup manager's close run once per dialog.
    if (m_closed) return;
    m_closed = true;
    QBaseDialog::close();
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldCloseDialog(self, [weak] {
        if (auto d = weak.lock()) DialogUtil::getInstance().closeDialogWithBack(d);
    });
}

}  // namespace qrx
