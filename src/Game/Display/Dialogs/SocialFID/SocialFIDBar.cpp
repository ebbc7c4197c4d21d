/*
 * Shows a sliding bar of helpers and of friends who can be asked to help. show fills the list
 * through initFriendList and starts listening; until hide, a change of the player's friends in
 * dirt or a sent request for that item rebuilds it. A rebuild sorts ids into m_npcs, m_accepted,
 * m_unsent and m_pending, and the group decides a cell's state and so what its click does.
 * getFriendUidsCanHelp reads the same lists, so it reflects the latest rebuild.
 */
#include "Game/Display/Dialogs/SocialFID/SocialFIDBar.h"

#include <algorithm>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkUser.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Display/Dialogs/DisplayTweens.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/PlayerEvent.h"
#include "Game/Events/RequestEvent.h"
#include "Game/Managers/DialogCount.h"
#include "Game/Managers/PlayerManager.h"
#include "Game/Managers/Viral/MFSManager.h"
#include "Game/Managers/Viral/RequestBase.h"
#include "QLocalization/QLoc.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "norvo2/rad/buttons/QButton.h"
#include "norvo2/rad/buttons/QButtonEvent.h"
#include "norvo2/rad/containers/ILayout.h"
#include "norvo2/rad/lists/GridSkipList.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/art/ArtLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Ease.h"

namespace qrx {

using QLocalization::QLoc;

namespace {
void layOut(const std::shared_ptr<platform::DisplayObject>& o) {
    if (auto* l = dynamic_cast<norvo2::ILayout*>(o.get())) l->doLayout();
}

/// Opens the friend selector for a friend-in-dirt item request.
void ask(const std::vector<std::string>* defaultIds) {
    if (!Global::ui) return;
    const std::string item = GameConfig::GAME_ITEM_FRIEND_IN_DIRT_NAME;
    // A null pointer and an empty list differ: null opens the selector with no list passed, while
    // an empty one is handed over as it is.
    if (defaultIds)
        Global::ui->showFriendDialog(ItemRequest::GAMEITEM_REQUEST, item, DialogCount::S_FRIENDS_IN_DIRT, *defaultIds);
    else
        Global::ui->showFriendDialog(ItemRequest::GAMEITEM_REQUEST, item, DialogCount::S_FRIENDS_IN_DIRT);
}
}  // namespace

// ---- SocialFIDItem ----------------------------------------------------------------

SocialFIDItem::SocialFIDItem() {
    declareMember("txtName", txtName);
    declareMember("userPic", userPic);
    declareMember("btnAsk", btnAsk);
    declareMember("getItMc", getItMc);
    declareMember("back", back);
    norvo2::QuiUtil::setNamedInstances(*this);
    if (btnAsk) btnAsk->setText(QLoc::t("Dialogs", "UI_Dialog_SocialFIDItem_BtnAsk"));
    // The children take no mouse input, so a click anywhere, btnAsk included, reaches the cell's
    // own listener below.
    setMouseChildren(false);
    using platform::MouseEvent;
    m_conns += addEventListener(MouseEvent::CLICK, [this](platform::Event&) { onClick(); });
    m_conns += addEventListener(MouseEvent::ROLL_OVER, [this](platform::Event&) {
        // Frame 3 marks the pointer over the cell and 2 the resting look; accepted cells stay on
        // frame 1, set in init.
        if (m_state != STATE_ACCEPTED && back) back->gotoAndStop(3);
    });
    m_conns += addEventListener(MouseEvent::ROLL_OUT, [this](platform::Event&) {
        if (m_state != STATE_ACCEPTED && back) back->gotoAndStop(2);
    });
}

// Fills the cell for a user or, when user is null, for the NPC named by npcId. It calls
// shared_from_this, so the cell must already be owned by a shared pointer.
void SocialFIDItem::init(const std::shared_ptr<engine::SocialNetworkUser>& user, const std::string& state,
                         const std::string& npcId) {
    m_state = state;
    std::weak_ptr<SocialFIDItem> weak = std::static_pointer_cast<SocialFIDItem>(shared_from_this());
    auto onPicture = [weak](std::shared_ptr<platform::DisplayObject> picture, const std::string& id) {
        auto self = weak.lock();
        // The picture may arrive late: it is dropped if the cell is gone or holds another id by
        // then. For the comparison to work, m_uid is set before each load.
        if (!self || !picture || id != self->m_uid || !self->userPic) return;
        picture->setWidth(40);
        picture->setHeight(40);
        self->userPic->addChild(picture);
    };
    if (user) {
        m_uid = user->uid();
        if (txtName) txtName->setText(user->name);
        if (!user->picture.empty()) EmbeddedArt::loadUserPicture(m_uid, onPicture, user->picture);
    } else if (!npcId.empty()) {
        m_uid = npcId;
        if (const auto* npc = GameConfig::getSocialFIDNPC(npcId)) {
            if (txtName) txtName->setText(npc->name);
            EmbeddedArt::loadUserPicture(npcId, onPicture, Global::getURL(npc->url));
        }
    }
    const bool accepted = state == STATE_ACCEPTED;
    if (getItMc) getItMc->setVisible(accepted);
    if (btnAsk) btnAsk->setVisible(!accepted);
    if (back) back->gotoAndStop(accepted ? 1 : 2);
    setButtonMode(!accepted);
    setUseHandCursor(!accepted);
}

// Accepted cells ignore the click. An unsent friend is preselected in the friend dialog, while a
// pending one opens it with nobody chosen.
void SocialFIDItem::onClick() {
    if (m_state == STATE_ACCEPTED) return;
    std::vector<std::string> chosen;
    if (m_state == STATE_UNSENT && !m_uid.empty()) chosen.push_back(m_uid);
    ask(&chosen);
}

// ---- SocialFIDBar -----------------------------------------------------------------

SocialFIDBar::SocialFIDBar() {
    declareMember("descTxt1", descTxt1);
    declareMember("descTxt2", descTxt2);
    declareMember("descLayout", descLayout);
    declareMember("desc2Layout", desc2Layout);
    declareMember("btn", btn);
    declareMember("btnUp", btnUp);
    declareMember("btnDown", btnDown);
    declareMember("list", list);
}

void SocialFIDBar::initDisplay() {
    QBaseDialog::initDisplay();
    if (descTxt1) {
        // One line over the bar's width: a longer title takes a smaller font.
        descTxt1->setText(QLoc::t("Dialogs", "UI_Dialog_SocialFIDBar_Desc1"));
        norvo2::QuiUtil::shrinkFontToHSize(*descTxt1);
    }
    if (descTxt2) descTxt2->setText(QLoc::t("Dialogs", "UI_Dialog_SocialFIDBar_Desc2"));
    layOut(descLayout);
    layOut(desc2Layout);
    if (btn) {
        btn->setText(QLoc::t("Dialogs", "UI_Dialog_SocialFIDBar_Btn"));
        m_conns += btn->addEventListener(norvo2::QButtonEvent::RELEASE, [](platform::Event&) { ask(nullptr); });
    }
    if (list) {
        list->init();
        list->setPageButtons(btnDown, btnUp);
        list->setSize(1, 6);
        list->displayHorizontally();
    }
}

// Rebuilds the groups and the list from scratch, so nothing of an earlier call remains and the
// list returns to its start each time.
void SocialFIDBar::initFriendList() {
    if (list) {
        list->setCurrentIndex(0);
        list->clear();
    }
    m_npcs.clear();
    m_accepted.clear();
    m_unsent.clear();
    m_pending.clear();
    auto* player = Global::player.get();
    // An NPC is offered until the player has its seen flag; with no player, every NPC with an id
    // is offered.
    for (const auto& npc : GameConfig::getSocialFIDNPCs())
        if (!npc.qid.empty() && !(player && player->getSeenFlag(npc.seenFlag))) m_npcs.push_back(npc.qid);
    const auto sn = engine::GlobalEngine::socialNetwork;
    const Player::Json held = player ? player->friendsInDirt() : Player::Json::object();
    for (const auto& id : sn ? sn->getAppFriendsIds() : std::vector<std::string>{}) {
        // Anything but a number above zero counts as not held: with {"a": 2, "b": 0}, a is
        // accepted and b goes on to the request checks.
        const auto it = held.is_object() ? held.find(id) : held.end();
        const double count = it != held.end() && it->is_number() ? it->get<double>() : 0;
        // The order matters: a friend already held counts as accepted whatever the request state.
        // Without a request manager nobody becomes pending, and the rest are unsent.
        if (count > 0)
            m_accepted.push_back(id);
        else if (Global::mfsManager &&
                 Global::mfsManager->isFriendEligibleForRequest(id, MFSManager::TIME_LIMIT_FLAG_PREFIX_1))
            m_unsent.push_back(id);
        else if (!Global::mfsManager)
            m_unsent.push_back(id);
        else
            m_pending.push_back(id);
    }
    // The groups are complete at this point, so getFriendUidsCanHelp works even in art without a
    // list.
    if (!list) return;
    auto add = [this](std::shared_ptr<engine::SocialNetworkUser> user, const char* state, const std::string& npc) {
        // The list may build a cell after this function has returned, so the factory copies what
        // it needs instead of referring to locals.
        list->addItemLazy([user, state, npc]() -> std::shared_ptr<platform::DisplayObject> {
            auto item = platform::ArtLibrary::getInstance().createAs<SocialFIDItem>("SocialFIDItem");
            if (item) item->init(user, state, npc);
            return item;
        });
    };
    for (const auto& id : m_npcs) add(nullptr, SocialFIDItem::STATE_ACCEPTED, id);
    auto friends = [&add, sn](const std::vector<std::string>& ids, const char* state) {
        // An id the network can't resolve gets no cell but stays in its group.
        for (const auto& id : ids)
            if (auto user = sn ? sn->getFriendById(id) : nullptr) add(user, state, "");
    };
    friends(m_accepted, SocialFIDItem::STATE_ACCEPTED);
    friends(m_unsent, SocialFIDItem::STATE_UNSENT);
    friends(m_pending, SocialFIDItem::STATE_PENDING);
    list->setSize(1, 6);
}

// Puts NPCs before accepted friends and cuts the tail: 2 NPCs, 5 friends and a limit of 4 give
// both NPCs and the first 2 friends. A negative limit is raised to 0, as the cast would turn it
// into a huge number.
std::vector<std::string> SocialFIDBar::getFriendUidsCanHelp() const {
    std::vector<std::string> out = m_npcs;
    out.insert(out.end(), m_accepted.begin(), m_accepted.end());
    const auto limit = static_cast<size_t>(std::max(0, GameConfig::FRIEND_DRILL_MAX_NUM_PER_ROUND));
    if (out.size() > limit) out.resize(limit);
    return out;
}

void SocialFIDBar::listen(bool on) {
    // Dropping the old connections first means that a repeated call with true doesn't rebuild
    // twice per event.
    m_changeConns.clear();
    if (!on) return;
    m_changeConns += PlayerManager::getInstance().addEventListener(PlayerEvent::FRIENDS_IN_DIRT_CHANGED,
                                                                   [this](platform::Event&) { initFriendList(); });
    if (Global::mfsManager)
        m_changeConns += Global::mfsManager->addEventListener(RequestEvent::REQUEST_SENT, [this](platform::Event& e) {
            auto* re = dynamic_cast<RequestEvent*>(&e);
            auto* item = re ? dynamic_cast<ItemRequest*>(re->request.get()) : nullptr;
            if (item && item->itemName() == GameConfig::GAME_ITEM_FRIEND_IN_DIRT_NAME) initFriendList();
        });
}

void SocialFIDBar::show() {
    initFriendList();
    listen(true);
    setVisible(true);
    // The bar starts two of its own widths left of zero: a width of 300 gives x = -600.
    setX(-2 * width());
    setY(SHOW_Y);
    platform::TweenVars v;
    v.delay = 0.5;
    v.ease = platform::Ease::cubicOut;
    displaytween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), 0.5, {{"x", SHOW_X}}, v);
}

// Listening stops at once, but the bar stays visible until the slide has finished; the weak
// pointer allows for the bar being destroyed in the meantime.
void SocialFIDBar::hide() {
    listen(false);
    std::weak_ptr<SocialFIDBar> weak = std::static_pointer_cast<SocialFIDBar>(shared_from_this());
    platform::TweenVars v;
    v.onComplete = [weak] {
        if (auto self = weak.lock()) self->setVisible(false);
    };
    displaytween::to(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()), 0.5, {{"x", -2 * width()}},
                     v);
}

}  // namespace qrx
