/*
 * Walks the player through a queue of good news in one dialog, a step per entry, with a strip of
 * slots that marks the current step. setData stores the queue, picks the strip and draws the first
 * entry; after that each press goes through doSkipOrShare, which shares or counts the skip,
 * advances and redraws, or closes after the last step. Drawing a step also stores what its share
 * needs, such as friend ids or ranking, so an entry must be displayed before it is shared. Timers
 * and art that arrive late compare a step number taken at the start with the current one, and do
 * nothing once the step is over.
 */
#include "Game/Display/Dialogs/Share/ViralComboDialog.h"

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkUser.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Managers/IdleTaskQueue.h"
#include "Game/Classes/DAPI.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/DialogUtil.h"
#include "Game/Display/Dialogs/LevelUp/LevelUpDialog.h"
#include "Game/Display/ui/UI.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "Game/Managers/PopupManager.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "Game/Managers/Viral/ViralManager.h"
#include "Game/Sounds/Sounds.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "config/MathUtil.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/gpu/GpuLayer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace qrx {

using QLocalization::QLoc;
using Json = nlohmann::ordered_json;

namespace {
constexpr const char* DIALOGS = "Dialogs";
constexpr const char* FIREWORK_NAME = LevelUpDialog::FIREWORK_NAME;

/// A descendant by a dotted path of child names, or null.
std::shared_ptr<platform::DisplayObject> at(platform::DisplayObjectContainer* root, const std::string& path) {
    std::shared_ptr<platform::DisplayObject> found;
    platform::DisplayObjectContainer* c = root;
    size_t start = 0;
    while (c && start <= path.size()) {
        const size_t dot = path.find('.', start);
        // For "levelMC.levelHolder" the dot is at 7, so the first pass takes "levelMC" and the
        // next starts at 8 and takes "levelHolder". With no further dot, that child is the answer.
        found = c->getChildByName(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (!found || dot == std::string::npos) return found;
        // A child in the middle of the path that is not a container makes this null, which ends
        // the loop with a null result instead of the child found so far.
        c = dynamic_cast<platform::DisplayObjectContainer*>(found.get());
        start = dot + 1;
    }
    return nullptr;
}

// The result can be null when there is neither a GPU layer nor a stage, so the caller tests it
// before adding a child.
platform::DisplayObjectContainer* overlayLayer() {
    if (Global::gameGpuLayer) return Global::gameGpuLayer->nativeOverlay().get();
    return Global::stage;
}

// Looks in both layers, because the art may have been added to the stage before a GPU layer
// existed. It removes at most one child of that name from each.
void removeNamedFromOverlays(const std::string& name) {
    platform::DisplayObjectContainer* gpu =
        Global::gameGpuLayer ? Global::gameGpuLayer->nativeOverlay().get() : nullptr;
    for (platform::DisplayObjectContainer* layer : {gpu, static_cast<platform::DisplayObjectContainer*>(Global::stage)})
        if (layer)
            if (auto o = layer->getChildByName(name)) layer->removeChild(o.get());
}

// A missing entry, one that is not an object, or a type that is not a string gives an empty
// string, which matches none of the popup types.
std::string typeOf(const Json* e) {
    if (!e || !e->is_object()) return {};
    auto it = e->find("type");
    return it != e->end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a reference into the entry itself, so it holds only while the queue is unchanged.
// Without a "para" it refers to a shared null value, which callers can query like another Json.
const Json& paraOf(const Json* e) {
    static const Json none;
    if (!e || !e->is_object()) return none;
    auto it = e->find("para");
    return it == e->end() ? none : *it;
}

// Numbers lose their fraction and strings are parsed: 3.9 gives 3 and "7" gives 7. Text without a
// leading number gives 0, not the fallback, which is for a missing key or another kind of value.
int intOf(const Json& j, const char* key, int fallback = 0) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_number()) return it->get<int>();
    if (it->is_string()) return std::atoi(it->get<std::string>().c_str());
    return fallback;
}

int playerLevel() { return Global::player ? static_cast<int>(Global::player->level()) : 0; }

void count(const char* phylum, const char* action, const std::string& family = "") {
    DialogCount::count("ui", "dialog", phylum, action, family);
}

/// A clip's frame by number, when it has one.
void playMCFrame(platform::MovieClip* clip, int frame) {
    if (clip) clip->gotoAndStop(frame);
}
}  // namespace

// -- the slot strips -------------------------------------------------------------

ViralComboSlots::ViralComboSlots(std::string prefix, int slots, bool even)
    : m_prefix(std::move(prefix)), m_slotCount(slots), m_even(even) {}

// Runs its body once, as a later run would hide slots that initDisplay has already made visible.
void ViralComboSlots::bind() {
    if (m_bound) return;
    m_bound = true;
    for (int n = 1; n <= m_slotCount; ++n)
        if (auto* s = slot(n)) s->setVisible(false);
}

// The art names its slots by prefix and number, counted from 1. The result is null when the child
// is absent or not a clip, so callers test it.
platform::MovieClip* ViralComboSlots::slot(int number) const {
    return dynamic_cast<platform::MovieClip*>(getChildByName(m_prefix + std::to_string(number)).get());
}

std::string ViralComboSlots::backLabel(int number) const {
    auto* s = slot(number);
    auto* back = s ? dynamic_cast<platform::MovieClip*>(s->getChildByName("slot_back").get()) : nullptr;
    return back ? back->currentLabel() : std::string();
}

// 0 stands for an icon that has not been cached yet; real frames count from 1.
int ViralComboSlots::iconFrame(int number) const {
    auto it = m_cachedIconMC.find(number);
    return it == m_cachedIconMC.end() || !it->second ? 0 : it->second->currentFrame();
}

// Takes a position within the slots in use, not a slot number. With slots 2, 3 and 4 in use,
// position 0 gets the left frame, 1 the normal one and 2 the right one.
std::string ViralComboSlots::label(size_t position, bool enabled) const {
    const bool left = position == 0, right = position + 1 == m_inUse.size();
    if (left) return enabled ? ViralComboDialog::FRAME_NAME_LEFT_ENABLED : ViralComboDialog::FRAME_NAME_LEFT_DISABLED;
    if (right)
        return enabled ? ViralComboDialog::FRAME_NAME_RIGHT_ENABLED : ViralComboDialog::FRAME_NAME_RIGHT_DISABLED;
    return enabled ? ViralComboDialog::FRAME_NAME_NORMAL_ENABLED : ViralComboDialog::FRAME_NAME_NORMAL_DISABLED;
}

void ViralComboSlots::setSlot(size_t position, bool enabled) {
    // Translates the position to a slot number, the key of the icon cache. The position is not
    // checked, so it must be below the size of m_inUse.
    const int number = m_inUse[position];
    if (auto* s = slot(number))
        if (auto back = std::dynamic_pointer_cast<platform::MovieClip>(s->getChildByName("slot_back")))
            back->gotoAndStop(label(position, enabled));
    // An icon that has not arrived is simply skipped; cacheIconMC sets the icon frames once the
    // loads are counted in.
    auto it = m_cachedIconMC.find(number);
    if (it != m_cachedIconMC.end() && it->second)
        it->second->gotoAndStop(enabled ? ViralComboDialog::SLOT_ICON_ENABLED : ViralComboDialog::SLOT_ICON_DISABLED);
}

void ViralComboSlots::initDisplay(int count, const Json& queue) {
    bind();
    // A count outside 1 to 5 returns before the state is reset, so an earlier setup stays as it
    // was.
    if (count < 1 || count > 5) return;
    m_currentCount = count;
    m_cachedIconMC.clear();
    m_inUse.clear();
    // Short queues use the middle of the strip: two steps take slots 2 and 3 of 1 to 4, three
    // steps take 2, 3 and 4 of 1 to 5. A count that does not fit the strip's parity leaves the
    // list empty, and no slot is shown.
    if (m_even && count == 2) m_inUse = {2, 3};
    if (m_even && count == 4) m_inUse = {1, 2, 3, 4};
    if (!m_even && count == 3) m_inUse = {2, 3, 4};
    if (!m_even && count == 5) m_inUse = {1, 2, 3, 4, 5};
    // Icons may arrive at once: the first step is current before they load.
    m_currentIndex = 1;
    std::weak_ptr<bool> alive = m_alive;
    for (size_t i = 0; i < m_inUse.size(); ++i) {
        auto* s = slot(m_inUse[i]);
        if (!s) continue;
        s->setVisible(true);
        setSlot(i, i == 0);
        const Json* e = queue.is_array() && i < queue.size() ? &queue[i] : nullptr;
        if (!e || e->is_null()) continue;
        // The slot number is passed as the index, not the position, because setSlot looks icons up
        // by slot number.
        ViralComboDialog::addIconToSlot(typeOf(e), *s, m_inUse[i],
                                        [this, alive](int index, const std::shared_ptr<platform::MovieClip>& icon) {
                                            // The icon may load after the strip is destroyed; the
                                            // weak flag shows that before a member is touched.
                                            if (!alive.expired()) cacheIconMC(index, icon);
                                        });
    }
    m_currentIndex = 1;
}

void ViralComboSlots::cacheIconMC(int index, const std::shared_ptr<platform::MovieClip>& icon) {
    m_cachedIconMC[index] = icon;
    ++m_loadedCount;
    // The joint frame update waits until as many icons have loaded as there are steps. Before that
    // an icon has the disabled frame it was given on arrival, unless setSlot has changed it.
    if (m_loadedCount != m_currentCount) return;
    // m_currentIndex counts steps from 1, while the cache is keyed by slot number: with slots 2, 3
    // and 4 in use, step 1 means slot 2. Out of range gives 0, which matches no slot.
    const int current =
        m_currentIndex >= 1 && m_currentIndex <= static_cast<int>(m_inUse.size()) ? m_inUse[m_currentIndex - 1] : 0;
    for (auto& [n, clip] : m_cachedIconMC)
        if (clip)
            clip->gotoAndStop(n == current ? ViralComboDialog::SLOT_ICON_ENABLED
                                           : ViralComboDialog::SLOT_ICON_DISABLED);
}

// Going from step 1 to step 2 with slots 2, 3 and 4 turns position 0 (slot 2) off and position 1
// (slot 3) on. On the last step, or with no slots in use, the call changes nothing.
void ViralComboSlots::gotoNextSlot() {
    if (m_inUse.empty() || m_currentIndex >= static_cast<int>(m_inUse.size())) return;
    ++m_currentIndex;
    setSlot(static_cast<size_t>(m_currentIndex - 2), false);
    setSlot(static_cast<size_t>(m_currentIndex - 1), true);
}

// -- the friend pictures ---------------------------------------------------------

ThankFriendsPictureItem::ThankFriendsPictureItem() { declareMember("mcFriendHolder", mcFriendHolder); }

void ThankFriendsPictureItem::bind() {
    if (m_bound) return;
    m_bound = true;
    norvo2::QuiUtil::setNamedInstances(*this);
}

void ThankFriendsPictureItem::showFriendPicture(const std::string& id) {
    bind();
    // The id is stored before loading starts, so the callback can compare it with the id its
    // picture was asked for. The holder is emptied at once, so the former friend's face is not
    // shown meanwhile.
    m_friendUid = id;
    if (mcFriendHolder) mcFriendHolder->removeChildren();
    std::weak_ptr<bool> alive = m_alive;
    EmbeddedArt::loadUserPicture(
        id, [this, alive](std::shared_ptr<platform::DisplayObject> picture, const std::string& askedFor) {
            // Only the last friend asked for is shown.
            if (alive.expired() || askedFor != m_friendUid || !picture || !mcFriendHolder) return;
            // Smoothing applies to bitmaps only; the picture is then scaled to 50 by 50, where an
            // unsmoothed bitmap would look jagged.
            if (auto* b = dynamic_cast<platform::Bitmap*>(picture.get())) b->setSmoothing(true);
            picture->setWidth(50);
            picture->setHeight(50);
            mcFriendHolder->addChild(picture);
        });
}

// -- the dialog ------------------------------------------------------------------

std::string ViralComboDialog::getUrlForSlotIcon(const std::string& type) {
    if (type == PopupManager::THANK_FRIEND) return SLOT_ICON_URL_THANK;
    if (type == PopupManager::LEVEL_UP) return SLOT_ICON_URL_LEVEL;
    if (type == PopupManager::GOOD_POSITION) return SLOT_ICON_URL_RANK;
    if (type == PopupManager::EXCEED_FRIEND) return SLOT_ICON_URL_EXCEED;
    if (type == PopupManager::NEW_HIGH_SCORE) return SLOT_ICON_URL_HIGH;
    if (type == PopupManager::WEEKLY_PRIZE) return SLOT_ICON_URL_WEEKLY;
    // An unknown type gives an empty path, and both users of this function then load no icon.
    return {};
}

void ViralComboDialog::addIconToSlot(const std::string& type, platform::DisplayObjectContainer& slot, int index,
                                     std::function<void(int, const std::shared_ptr<platform::MovieClip>&)> callback) {
    const std::string path = getUrlForSlotIcon(type);
    if (path.empty()) return;
    // The symbol is named like the last part of the path. If there is no slash, rfind gives npos,
    // and adding 1 wraps to 0, so the whole path is taken.
    const std::string symbol = path.substr(path.rfind('/') + 1);
    // shared_from_this requires that the slot is already owned by a shared_ptr. The weak reference
    // lets the slot go while its icon is still loading.
    std::weak_ptr<platform::DisplayObjectContainer> weakSlot =
        std::static_pointer_cast<platform::DisplayObjectContainer>(slot.shared_from_this());
    withArtSymbol(path, symbol, [weakSlot, index, callback](std::shared_ptr<platform::DisplayObject> art) {
        auto s = weakSlot.lock();
        auto icon = std::dynamic_pointer_cast<platform::MovieClip>(art);
        if (!s || !icon) return;
        icon->setX(5);
        icon->setY(3);
        // The icon starts disabled and is attached before the callback runs, so the callback can
        // still move it to the enabled frame.
        icon->gotoAndStop(SLOT_ICON_DISABLED);
        s->addChild(icon);
        if (callback) callback(index, icon);
    });
}

ViralComboDialog::ViralComboDialog() {
    declareMember("shareBtn", shareBtn);
    declareMember("cancelBtn", cancelBtn);
    declareMember("descTxt", descTxt);
    declareMember("headerTitleLayOut", headerTitleLayOut);
    declareMember("descTxt_EmptyContainer", descTxt_EmptyContainer);
    declareMember("slots_single", slots_single);
    declareMember("evenSlots", evenSlots);
    declareMember("oddSlots", oddSlots);
    declareMember("itemContainer", itemContainer);
    declareMember("kalithBack", kalithBack);
    declareMember("kalithCharacter", kalithCharacter);
}

ViralComboDialog::~ViralComboDialog() {
    // The fireworks hang on an overlay layer outside the dialog's own tree, so they would stay on
    // screen if the dialog were destroyed without being closed.
    if (m_fireworkLoader && m_fireworkLoader->parent()) m_fireworkLoader->parent()->removeChild(m_fireworkLoader.get());
}

void ViralComboDialog::initDisplay() {
    QBaseDialog::initDisplay();
    // Without the skip button the rest of the setup is left out: strips are not hidden or bound,
    // and no button is connected.
    if (!cancelBtn) return;
    cancelBtn->setText(QLoc::t(DIALOGS, "UI_Dialog_ViralCombo_Skip"));
    for (auto* c : {itemContainer.get(), kalithBack.get(), kalithCharacter.get()})
        if (c) c->gotoAndStop(1);
    // The three strips start hidden, and setData reveals the one that fits the length of the
    // queue.
    for (platform::DisplayObject* s : {static_cast<platform::DisplayObject*>(slots_single.get()),
                                       static_cast<platform::DisplayObject*>(evenSlots.get()),
                                       static_cast<platform::DisplayObject*>(oddSlots.get())})
        if (s) s->setVisible(false);
    if (evenSlots) evenSlots->bind();
    if (oddSlots) oddSlots->bind();
    m_conns +=
        cancelBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { doSkipOrShare(false); });
    if (shareBtn)
        m_conns +=
            shareBtn->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event&) { doSkipOrShare(true); });
}

// The pointer leads into m_popupQueue, so it is valid only until setData replaces the queue. An
// index out of range gives null, which typeOf and paraOf accept.
const Json* ViralComboDialog::entry(int index) const {
    if (!m_popupQueue.is_array() || index < 0 || index >= static_cast<int>(m_popupQueue.size())) return nullptr;
    return &m_popupQueue[static_cast<size_t>(index)];
}

std::string ViralComboDialog::currentType() const { return typeOf(entry(m_status)); }

void ViralComboDialog::setData(const norvo2::DialogData& data) {
    if (const auto* d = dataOf<Data>(data)) setData(*d);
}

void ViralComboDialog::setData(const Data& data) {
    m_popupQueue = data.queue.is_array() ? data.queue : Json::array();
    // Set even for an empty queue. Nothing is drawn then, and the first press closes the dialog,
    // because step 1 is already past the maximum of 0.
    m_hasQueue = true;
    m_status = 0;
    m_maxStatus = static_cast<int>(m_popupQueue.size());
    const Json* first = entry(0);
    if (!first) return;
    // A single entry has one icon and no strip. Two or four entries use the even strip, three or
    // five the odd one; doSkipOrShare repeats the parity test to advance the same strip.
    if (m_maxStatus == 1) {
        if (slots_single) {
            // The callback holds the container weakly, so art that loads after the dialog is gone
            // is discarded.
            std::weak_ptr<platform::DisplayObjectContainer> holder = slots_single;
            const std::string path = getUrlForSlotIcon(typeOf(first));
            if (!path.empty())
                withArtSymbol(path, path.substr(path.rfind('/') + 1),
                              [holder](std::shared_ptr<platform::DisplayObject> art) {
                                  auto h = holder.lock();
                                  auto icon = std::dynamic_pointer_cast<platform::MovieClip>(art);
                                  if (!h || !icon) return;
                                  icon->setX(10);
                                  icon->setY(3);
                                  icon->gotoAndStop(SLOT_ICON_ENABLED);
                                  h->addChild(icon);
                              });
            slots_single->setVisible(true);
        }
    } else if (m_maxStatus % 2 == 0) {
        if (evenSlots) {
            evenSlots->initDisplay(m_maxStatus, m_popupQueue);
            evenSlots->setVisible(true);
        }
    } else if (oddSlots) {
        oddSlots->initDisplay(m_maxStatus, m_popupQueue);
        oddSlots->setVisible(true);
    }
    displayDialogFrame(typeOf(first));
}

void ViralComboDialog::layOut() {
    norvo2::QuiUtil::doLayoutOf(headerTitleLayOut.get());
    norvo2::QuiUtil::doLayoutOf(descTxt_EmptyContainer.get());
}

// The type comes from the caller but the details come from entry(m_status), so m_status must
// already point to the step being drawn.
void ViralComboDialog::displayDialogFrame(const std::string& type) {
    if (type.empty()) return;
    int n = 0;
    std::string share = "UI_Dialog_ViralCombo_Share";
    // Stays null for two types: the rank step counts its own showing together with the position,
    // and the weekly prize has no counter for it.
    const char* shown = nullptr;
    if (type == PopupManager::THANK_FRIEND) {
        n = DIALOG_FRAME_NUM_THANK_FRIEND;
        shown = DialogCount::D_THANK_FRIEND;
    } else if (type == PopupManager::LEVEL_UP) {
        n = DIALOG_FRAME_NUM_LEVEL_UP;
        shown = DialogCount::D_LEVEL_UP;
    } else if (type == PopupManager::GOOD_POSITION) {
        n = DIALOG_FRAME_NUM_RANK;
    } else if (type == PopupManager::EXCEED_FRIEND) {
        n = DIALOG_FRAME_NUM_EXCEED_FRIEND;
        shown = DialogCount::D_EXCEED_FRIEND;
    } else if (type == PopupManager::NEW_HIGH_SCORE) {
        n = DIALOG_FRAME_NUM_HIGH_SCORE;
        shown = DialogCount::D_NEW_HIGH_SCORE;
    } else if (type == PopupManager::WEEKLY_PRIZE) {
        n = DIALOG_FRAME_NUM_WEEKLY_PRIZE;
        share = "UI_Dialog_WeeklyPrize_Share";
    }
    if (n > 0) {
        playMCFrame(itemContainer.get(), n);
        playMCFrame(kalithBack.get(), n);
        // The character clip is numbered differently after frame 2: step frame 2 stays 2 and 3
        // becomes 4, so frame 3 of that clip is not reached from here.
        playMCFrame(kalithCharacter.get(), n <= 2 ? n : n + 1);
    }
    // The share label is set on each step, since the weekly prize replaces the usual text and the
    // next step must get it back.
    if (shareBtn) shareBtn->setText(QLoc::t(DIALOGS, share));
    if (shown) count(shown, "show");
    const Json& para = paraOf(entry(m_status));
    if (type == PopupManager::THANK_FRIEND)
        displayThankFriendDialog(para);
    else if (type == PopupManager::LEVEL_UP)
        displayLevelUpDialog();
    else if (type == PopupManager::GOOD_POSITION)
        displayGoodPositionDialog(para);
    else if (type == PopupManager::EXCEED_FRIEND)
        displayExceedFriendDialog(para);
    else if (type == PopupManager::NEW_HIGH_SCORE)
        displayNewHighScoreDialog(para);
    else if (type == PopupManager::WEEKLY_PRIZE)
        displayWeeklyPrizeDialog(para);
    layOut();
}

void ViralComboDialog::displayThankFriendDialog(const Json& para) {
    if (titleTxt) titleTxt->setText(QLoc::t(DIALOGS, "UI_Dialog_ThanksFriend_Title"));
    // The list is rebuilt for each drawing, and sendViral later uses it as the recipients of the
    // thank-you gift. Ids that are not strings are left out.
    m_friends_thank.clear();
    if (para.is_object() && para.contains("friends") && para["friends"].is_array())
        for (const auto& id : para["friends"])
            if (id.is_string()) m_friends_thank.push_back(id.get<std::string>());
    // The art has three places, numbered from 0. With five friends, three pictures are shown and
    // the other two people appear only in the amount; with one friend, places 1 and 2 are hidden.
    for (size_t i = 0; i < 3; ++i) {
        auto item = std::dynamic_pointer_cast<ThankFriendsPictureItem>(
            at(itemContainer.get(), "thankFriendHolder.animationHolder.mcFriend_" + std::to_string(i)));
        if (!item) continue;
        item->setVisible(m_friends_thank.size() > i);
        if (m_friends_thank.size() > i) item->showFriendPicture(m_friends_thank[i]);
    }
    const auto& sn = engine::GlobalEngine::socialNetwork;
    auto first = !m_friends_thank.empty() && sn ? sn->getFriendById(m_friends_thank.front()) : nullptr;
    // The text needs the first friend's name and gender. If the network does not know that friend,
    // the description keeps what it had.
    if (first && descTxt) {
        const auto user = QLoc::tn(first->name, first->getLocGender());
        if (m_friends_thank.size() == 1) {
            descTxt->setHtmlText(QLoc::t(DIALOGS, "ThankFriends_OnePeople", {{"user", user}}));
        } else {
            // The first friend is named and the rest are counted: five ids give an amount of 4,
            // and the same number picks the singular or plural of "friend".
            const int others = static_cast<int>(m_friends_thank.size()) - 1;
            descTxt->setHtmlText(QLoc::t(DIALOGS, "ThankFriends_TwoOrMorePeople",
                                         {{"user", user},
                                          {"amount", others},
                                          {"friend", QLoc::tk(DIALOGS, "ThankFriends_FriendObject", "", others)}}));
        }
    }
}

void ViralComboDialog::displayLevelUpDialog() {
    const int level = playerLevel();
    if (auto t = std::dynamic_pointer_cast<platform::TextField>(
            at(itemContainer.get(), "levelMC.levelHolder.levelLayOut.itemValueTxt")))
        t->setText(std::to_string(level));
    if (titleTxt) titleTxt->setText(QLoc::t(DIALOGS, "UI_Dialog_LevelUp_Title"));
    std::string desc = QLoc::t(DIALOGS, "UI_Dialog_LevelUp_Info");
    const int xp = Global::player ? static_cast<int>(Global::player->xp()) : 0;
    const int previous = Global::player ? Global::player->getPreviousLevelXP() : 0;
    // Only an unlock that lies above the previous level's XP is announced. With a previous level
    // at 1000, one at 1200 is shown and one at 900 is not, as it was reached earlier.
    if (const auto* unlock = GameConfig::getUnlockPowerUpObject(xp); unlock && unlock->lockNumber > previous) {
        Global::unlockPowerUp = unlock->type;
        m_unlock_num = 1;
        m_unlock_icon = unlock->iconUrl;
        desc =
            QLoc::t(DIALOGS, "UI_Dialog_LevelUp_Info_Unlock", {{"item", QLoc::tk("PowerUpTips", unlock->type, "", 1)}});
        m_hasUnlockItems = true;
    }
    const auto awards = GameConfig::getAwardItemsByLevel(level);
    if (awards && !awards->empty()) {
        m_hasAwardItems = true;
        // An unlock takes precedence: the awards are still noted, but text, icon and amount keep
        // showing the power-up. Otherwise the first award stands for the whole list.
        if (!m_hasUnlockItems) {
            const auto& first = awards->front();
            m_unlock_num = first.num;
            const auto info = GameConfig::getGameItemInfoByName(first.name);
            m_unlock_icon = info ? info.attribute("icon").value() : "";
            // Cash and energy keep the singular name whatever the amount: 3 energy passes num 3
            // but asks for the name with a count of 1.
            const int tokenCount = first.name == "cash" || first.name == "energy" ? 1 : first.num;
            desc = QLoc::t(
                DIALOGS, "UI_Dialog_LevelUp_Info_Award",
                {{"num", first.num}, {"item", QLoc::tk("Items", first.name + "_friendlyName", "", tokenCount)}});
        }
    }
    // A copy of the step number. Pressing a button or closing raises *m_step, so the delayed work
    // below can tell that its step has ended.
    const int step = *m_step;
    if (m_hasUnlockItems || m_hasAwardItems) {
        if (!m_unlock_icon.empty()) m_unlock_icon = Global::getURL(m_unlock_icon);
        std::weak_ptr<ViralComboDialog> me = std::static_pointer_cast<ViralComboDialog>(shared_from_this());
        // The level number stays up for two seconds before it gives way to the item. The weak
        // reference covers the case that the dialog is gone by then.
        platform::Tween::delayedCall(2, [me, step] {
            auto d = me.lock();
            if (d && *d->m_step == step && !d->m_closed) d->displayUnlockItem();
        });
    }
    if (descTxt) descTxt->setText(desc);
    layOut();
    std::weak_ptr<ViralComboDialog> me = std::static_pointer_cast<ViralComboDialog>(shared_from_this());
    withArtSymbol(FIREWORKS, LevelUpDialog::FIREWORKS_SYMBOL, [me, step](std::shared_ptr<platform::DisplayObject> art) {
        auto d = me.lock();
        // Art that arrives after the player has moved on must not be attached, because
        // removeFireworks has already run for this step.
        if (!d || !art || *d->m_step != step || d->m_closed) return;
        // The shared name lets removeNamedFromOverlays find the fireworks even without a pointer
        // to them.
        art->setName(FIREWORK_NAME);
        // The fireworks lie on an overlay layer, so they are closed to the mouse, children
        // included, to let presses reach the buttons.
        if (auto* io = dynamic_cast<platform::InteractiveObject*>(art.get())) io->setMouseEnabled(false);
        if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(art.get())) c->setMouseChildren(false);
        if (auto* layer = overlayLayer()) layer->addChild(art);
        d->m_fireworkLoader = art;
    });
    celebrate();
    // The level's awards are the player's whatever is pressed next; a level the
    // tutorial already paid is not paid again.
    LevelAwards::grantOnce(level);
}

void ViralComboDialog::celebrate() {
    Sounds::play(Sounds::NAME_QRX_SFX_Celebration_Generic_Fanfare);
    const int step = *m_step;
    std::weak_ptr<ViralComboDialog> me = std::static_pointer_cast<ViralComboDialog>(shared_from_this());
    // The applause follows the fanfare by 1.5 seconds and is dropped if the player has left the
    // step or closed the dialog.
    platform::Tween::delayedCall(1.5, [me, step] {
        auto d = me.lock();
        if (d && *d->m_step == step && !d->m_closed) Sounds::play(Sounds::NAME_QRX_SFX_Celebration_Generic_Applause);
    });
}

void ViralComboDialog::displayUnlockItem() {
    m_unlockShown = true;
    auto level = std::dynamic_pointer_cast<platform::MovieClip>(at(itemContainer.get(), "levelMC"));
    if (auto holder = at(itemContainer.get(), "levelMC.levelHolder")) holder->setVisible(false);
    // The frame changes before the item view is looked up, so that the lookup sees the children
    // belonging to the unlock frame.
    if (level) level->gotoAndStop("unlockFrame");
    playMCFrame(kalithCharacter.get(), DIALOG_FRAME_NUM_LEVEL_UP_UNLOCK);
    if (auto view =
            std::dynamic_pointer_cast<ItemUnLockComponent>(at(itemContainer.get(), "levelMC.itemUnlock.animationMC")))
        view->setData(m_unlock_icon, m_unlock_num);
}

void ViralComboDialog::displayGoodPositionDialog(const Json& para) {
    const int position = intOf(para, "position");
    // The star's frame number is the position itself, so position 2 shows frame 2. A missing
    // position reads as 0.
    playMCFrame(dynamic_cast<platform::MovieClip*>(at(itemContainer.get(), "goodPositionHolder.orderMC.mcStar").get()),
                position);
    if (titleTxt) titleTxt->setText(QLoc::t(DIALOGS, "UI_Dialog_GoodPosition_Title", {{"rank", position}}));
    if (descTxt) descTxt->setText(QLoc::t(DIALOGS, "UI_Dialog_GoodPosition"));
    layOut();
    count(DialogCount::D_RANK, "show", std::to_string(position));
}

void ViralComboDialog::displayExceedFriendDialog(const Json& para) {
    // The whole list is kept for sendExceedFriendViral, although the dialog names and pictures
    // only the first friend.
    m_friends_exceed =
        para.is_object() && para.contains("friends") && para["friends"].is_array() ? para["friends"] : Json::array();
    std::string name;
    // Looks up the holder in the art and loads a picture into it. The flag chooses between a
    // picture from the package, used for NPCs, and a user picture; without the holder nothing is
    // loaded.
    auto place = [this](const char* holderPath, const std::string& id, const std::string& url, bool package) {
        auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(at(itemContainer.get(), holderPath));
        if (!holder) return;
        std::weak_ptr<platform::DisplayObjectContainer> weak = holder;
        auto put = [weak](std::shared_ptr<platform::DisplayObject> picture, const std::string&) {
            if (auto h = weak.lock(); h && picture) h->addChild(picture);
        };
        // Pictures come through the picture cache, which checks their address, kind and size.
        if (package)
            EmbeddedArt::loadPackagePicture(id, url, put);
        else
            EmbeddedArt::loadUserPicture(id, put, url);
    };
    if (!m_friends_exceed.empty() && m_friends_exceed[0].is_object()) {
        const Json& first = m_friends_exceed[0];
        const std::string qid = first.value("qid", std::string());
        // A real friend is resolved through the social network and an NPC through the game's
        // configuration. If neither knows the id, the name stays empty and no picture is loaded
        // for it.
        if (!first.value("isNPC", false)) {
            const auto& sn = engine::GlobalEngine::socialNetwork;
            if (auto f = sn ? sn->getFriendById(qid) : nullptr) {
                name = f->name;
                if (!f->picture.empty()) place("mcCenterImage.mcPicture2.mcPicture", qid, f->picture, false);
            }
        } else if (const auto* npc = GameConfig::getNPC(qid)) {
            name = npc->name;
            if (!npc->url.empty()) place("mcCenterImage.mcPicture2.mcPicture", qid, npc->url, true);
        }
    }
    if (const auto& sn = engine::GlobalEngine::socialNetwork)
        if (auto me = sn->getLoggedInUser(); me && !me->picture.empty())
            place("mcCenterImage.mcPicture1.mcPicture", me->uid(), me->picture, false);
    if (titleTxt) titleTxt->setText(QLoc::t(DIALOGS, "UI_Dialog_ExceedFriend_Title"));
    if (descTxt) descTxt->setText(QLoc::t(DIALOGS, "UI_Dialog_ExceedFriend", {{"friends", name}}));
    layOut();
}

void ViralComboDialog::displayNewHighScoreDialog(const Json& para) {
    if (titleTxt) titleTxt->setText(QLoc::t(DIALOGS, "UI_Dialog_NewHighScore_Title"));
    if (descTxt) descTxt->setText(QLoc::t(DIALOGS, "UI_Dialog_NewHighScore"));
    // Here the entry's para is the score itself, not an object. Anything but a number is shown as
    // 0.
    const int32_t score = para.is_number() ? para.get<int32_t>() : 0;
    if (auto t = std::dynamic_pointer_cast<platform::TextField>(
            at(itemContainer.get(), "highScoreHolder.mcCenterImage.valueTxt")))
        t->setText(MathUtil::number_format(score));
    layOut();
}

void ViralComboDialog::displayWeeklyPrizeDialog(const Json& para) {
    // These three members are kept for sendWeeklyPrizeViral, which runs when the player presses
    // share on this step.
    m_beatQid = para.is_object() ? para.value("beatQid", std::string()) : std::string();
    m_myRanking = intOf(para, "myRanking");
    m_myScore = intOf(para, "myScore");
    // Rank 2 gives the localized rank word followed by "2"; a ranking outside 1 to 3 leaves the
    // text empty.
    const std::string rank = m_myRanking >= 1 && m_myRanking <= 3
                                 ? QLoc::t(DIALOGS, "UI_Dialog_TryToWinWeeklyPrize_Rank") + std::to_string(m_myRanking)
                                 : std::string();
    if (titleTxt) titleTxt->setText(QLoc::t(DIALOGS, "UI_Dialog_WeeklyPrize_Title"));
    const auto& sn = engine::GlobalEngine::socialNetwork;
    // The description is about the friend who was beaten, so it is set only if the network knows
    // that friend.
    if (auto f = !m_beatQid.empty() && sn ? sn->getFriendById(m_beatQid) : nullptr; f && descTxt)
        descTxt->setText(QLoc::t(DIALOGS, "UI_Dialog_WeeklyPrize_Desc",
                                 {{"user", QLoc::tn(f->firstName, f->getLocGender())}, {"rank", rank}}));
    layOut();
    if (para.is_object() && para.contains("rewards") && para["rewards"].is_object() && !para["rewards"].empty()) {
        // Only the first reward is displayed. The ordered Json type keeps the entries in their
        // given order, so this is the first one listed.
        const auto first = para["rewards"].begin();
        const auto info = GameConfig::getGameItemInfoByName(first.key());
        auto view =
            std::dynamic_pointer_cast<ItemUnLockComponent>(at(itemContainer.get(), "mcWeeklyPrize.animationMC"));
        if (info && view) {
            const int each = first->is_number() ? first->get<int>() : 0;
            const std::string icon = info.attribute("icon").value();
            // The amount is the number of packs times the content of one: 2 of an item with num 5
            // shows 10.
            view->setData(icon.empty() ? "" : Global::getURL(icon), each * info.attribute("num").as_int());
        }
    }
    celebrate();
}

void ViralComboDialog::removeFireworks() {
    if (m_fireworkLoader) {
        if (auto* clip = dynamic_cast<platform::MovieClip*>(m_fireworkLoader.get())) clip->stop();
        if (m_fireworkLoader->parent()) m_fireworkLoader->parent()->removeChild(m_fireworkLoader.get());
        m_fireworkLoader.reset();
    }
    // The sweep by name also removes fireworks that this dialog holds no pointer to, since
    // LevelUpDialog uses the same name.
    removeNamedFromOverlays(FIREWORK_NAME);
}

void ViralComboDialog::doSkipOrShare(bool share) {
    // A press that arrives after closing has begun must not share, count or advance again.
    if (m_closed) return;
    const Json* current = entry(m_status);
    // Leaving the level step ends its fireworks and a pending unlock display.
    ++*m_step;
    if (typeOf(current) == PopupManager::LEVEL_UP) removeFireworks();
    // The current entry is shared or counted before the next one is drawn, because drawing can
    // replace the friends and ranking that the share reads.
    if (current) {
        if (share)
            sendViral(*current);
        else
            recordSkipCounter(*current);
    }
    if (!m_hasQueue) {
        close();
        return;
    }
    // With two entries, the first press makes this 1 and draws the second step; the second press
    // makes it 2, which reaches the maximum and closes the dialog.
    ++m_status;
    if (m_status >= m_maxStatus) {
        close();
        return;
    }
    displayDialogFrame(typeOf(entry(m_status)));
    if (m_maxStatus % 2 == 0) {
        if (evenSlots) evenSlots->gotoNextSlot();
    } else if (oddSlots) {
        oddSlots->gotoNextSlot();
    }
}

void ViralComboDialog::sendViral(const Json& e) {
    const std::string type = typeOf(&e);
    const Json& para = paraOf(&e);
    auto& viral = ViralManager::getInstance();
    if (type == PopupManager::THANK_FRIEND) {
        try {
            auto request =
                std::make_shared<GiftRequest>(GameConfig::GAME_ITEM_ENERGY_3_NAME, GiftRequest::FROM_FRIEND_DIRT);
            // The request goes through the MFS manager when there is one and is sent directly
            // otherwise, to the same friends.
            if (Global::mfsManager)
                Global::mfsManager->sendRequest(request, m_friends_thank, std::nullopt);
            else
                request->sendRequest(m_friends_thank);
        } catch (const std::exception&) {
            // A thank-you that cannot start is dropped; the dialog goes on.
        }
        // Stands after the try block, so the press on share is counted even when the request
        // threw.
        count(DialogCount::D_THANK_FRIEND, "share");
    } else if (type == PopupManager::LEVEL_UP) {
        viral.sendFeed("level_up", Json{{"level", playerLevel()}});
        count(DialogCount::D_LEVEL_UP, "share");
    } else if (type == PopupManager::GOOD_POSITION) {
        const int position = intOf(para, "position");
        viral.sendFeed("new_ranking_position", Json{{"position", position}});
        count(DialogCount::D_RANK, "share", std::to_string(position));
    } else if (type == PopupManager::EXCEED_FRIEND) {
        sendExceedFriendViral();
        count(DialogCount::D_EXCEED_FRIEND, "share");
    } else if (type == PopupManager::NEW_HIGH_SCORE) {
        viral.sendFeed("get_high_score", Json{{"score", para}});
        count(DialogCount::D_NEW_HIGH_SCORE, "share");
    } else if (type == PopupManager::WEEKLY_PRIZE) {
        // This step has no share counter, just as recordSkipCounter has no case for it.
        sendWeeklyPrizeViral();
    }
}

// Mirrors the counters in sendViral with "close" in place of "share". The rank step adds its
// position here too, so both actions are split by rank.
void ViralComboDialog::recordSkipCounter(const Json& e) {
    const std::string type = typeOf(&e);
    if (type == PopupManager::THANK_FRIEND)
        count(DialogCount::D_THANK_FRIEND, "close");
    else if (type == PopupManager::LEVEL_UP)
        count(DialogCount::D_LEVEL_UP, "close");
    else if (type == PopupManager::GOOD_POSITION)
        count(DialogCount::D_RANK, "close", std::to_string(intOf(paraOf(&e), "position")));
    else if (type == PopupManager::EXCEED_FRIEND)
        count(DialogCount::D_EXCEED_FRIEND, "close");
    else if (type == PopupManager::NEW_HIGH_SCORE)
        count(DialogCount::D_NEW_HIGH_SCORE, "close");
}

void ViralComboDialog::sendExceedFriendViral() {
    if (Global::IS_QLIVE) return;
    // The player's score is this week's best on the page's weekly table; the
    // phone's board stands in while the page has loaded no table.
    const auto& sn = engine::GlobalEngine::socialNetwork;
    const double onTable = DAPI::getLeaderboardScoreByQid(sn ? sn->getLoggedInUserId().value_or("") : "");
    // A table score of 0 or less counts as absent: 0 falls back to the phone's weekly best, while
    // 1500 is used as it is.
    const int32_t score =
        static_cast<int32_t>(onTable > 0 ? onTable : LeaderBoardManager::getInstance().myWeeklyBest());
    // One feed goes out per real friend: a list of three with one NPC sends two.
    for (const auto& f : m_friends_exceed) {
        if (!f.is_object() || f.value("isNPC", false)) continue;
        const std::string qid = f.value("qid", std::string());
        // Stays empty when the player's own friend list does not hold the id; the feed is sent
        // nevertheless.
        std::string name;
        if (Global::player)
            if (const auto* known = Global::player->findFriendById(qid)) name = known->name;
        ViralManager::getInstance().sendFeed("exceed_friend", Json{{"friendName", name}, {"score", score}}, qid);
    }
}

void ViralComboDialog::sendWeeklyPrizeViral() {
    // Feeds exist per prize rank, and the rank becomes part of the name: 2 sends
    // "win_weekly_prize_of_rank_2". Outside 1 to 3 nothing is sent.
    if (m_myRanking < 1 || m_myRanking > 3) return;
    std::string name;
    const auto& sn = engine::GlobalEngine::socialNetwork;
    if (auto f = !m_beatQid.empty() && sn ? sn->getFriendById(m_beatQid) : nullptr) name = f->name;
    ViralManager::getInstance().sendFeed("win_weekly_prize_of_rank_" + std::to_string(m_myRanking),
                                         Json{{"friendName", name}, {"score", m_myScore}});
}

void ViralComboDialog::show() {
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    // Copied into the callback, which may run later from the popup queue and must not depend on
    // the dialog still being there.
    const auto dest = destinationPoint;
    PopupManager::getInstance().oldDisplayDialog(self, [weak, dest] {
        auto d = weak.lock();
        if (!d) return;
        if (dest) {
            DialogTween t;
            t.x = dest->x;
            t.y = dest->y;
            t.ease = platform::Ease::cubicOut;
            // The dialog starts above the screen at its target's x, by the normal screen height,
            // and drops to the target within half a second.
            DialogUtil::getInstance().showDialogWithBack(d, true, platform::Point{dest->x, -UI::SIZE_NORMAL.y}, 0.5, t);
        } else {
            DialogUtil::getInstance().showDialogWithBack(d, true);
        }
    });
    // Idle tasks are paused from here until close() resumes them, so a dialog that was shown has
    // to go through close().
    engine::IdleTaskQueue::getInstance().togglePause(true);
}

void ViralComboDialog::close() {
    if (m_closed) return;
    // Set before the rest, so a nested or repeated close returns at once and the idle queue is
    // resumed only once.
    m_closed = true;
    // Raising the step number turns the pending unlock display, applause and fireworks into
    // no-ops.
    ++*m_step;
    removeFireworks();
    QBaseDialog::close();
    auto self = getDisplayObject();
    std::weak_ptr<platform::DisplayObject> weak = self;
    PopupManager::getInstance().oldCloseDialog(self, [weak] {
        if (auto d = weak.lock()) DialogUtil::getInstance().closeDialogWithBack(d, 0.5);
    });
    engine::IdleTaskQueue::getInstance().togglePause(false);
}

}  // namespace qrx
