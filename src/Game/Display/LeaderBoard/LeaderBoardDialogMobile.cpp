#include "Game/Display/LeaderBoard/LeaderBoardDialogMobile.h"

#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestConsole.h"
#include "Game/Display/LeaderBoard/LeaderBoardAnonymousAddOn.h"
#include "Game/Display/LeaderBoard/LeaderBoardInbox.h"
#include "Game/Display/LeaderBoard/LeaderBoardMsgCenter.h"
#include "Game/Display/LeaderBoard/LeaderBoardRowRecord.h"
#include "Game/Display/LeaderBoard/LeaderBoardScrollList.h"
#include "Game/Display/McHome_iOS_iPhone.h"
#include "Game/Display/UIManager.h"
#include "Game/Display/UIManager_Android.h"
#include "Game/Display/qButtonExtension/QCommonButton.h"
#include "Game/Display/ui/UI.h"
#include "Game/Events/FacebookEvent.h"
#include "Game/Events/InboxEvent.h"
#include "Game/Events/LeaderBoardEvent.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/InboxManager.h"
#include "Game/Managers/LeaderBoardManager.h"
#include "QLocalization/LocaleFormatter.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "norvo2/rad/fonts/FontLibrary.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
std::shared_ptr<LeaderBoardDialogMobile>& shared() {
    static std::shared_ptr<LeaderBoardDialogMobile> s;
    static const platform::ProcessResetHook hook([] { shared().reset(); });
    return s;
}

template <class T>
std::shared_ptr<T> fromArt(const char* symbol) {
    auto& lib = platform::ArtLibrary::getInstance();
    if (!lib.getDefinition(symbol)) {
        engine::TestConsole::FATAL(std::string("LeaderBoardDialogMobile.initDisplay no art for ") + symbol);
        return nullptr;
    }
    return lib.createAs<T>(symbol);
}
}  // namespace

LeaderBoardDialogMobile::LeaderBoardDialogMobile() { declareMember("btnPlay", btnPlay); }

LeaderBoardDialogMobile::~LeaderBoardDialogMobile() = default;

std::shared_ptr<LeaderBoardDialogMobile> LeaderBoardDialogMobile::getSharedInstance() {
    // The dialog registry keeps the one instance once the leaderboard's art
    // has arrived; without a registry (tests) this class keeps its own.
    if (Global::uiManager)
        return Global::uiManager->getSingleDialogAs<LeaderBoardDialogMobile>("LeaderBoardDialogMobile");
    auto& s = shared();
    if (s) return s;
    auto& lib = platform::ArtLibrary::getInstance();
    if (lib.getDefinition("LeaderBoardDialogMobile"))
        s = std::dynamic_pointer_cast<LeaderBoardDialogMobile>(lib.create("LeaderBoardDialogMobile"));
    if (!s) s = QBaseDialog::create<LeaderBoardDialogMobile>();
    return s;
}

std::string LeaderBoardDialogMobile::getTitleString() {
    return QLocalization::QLoc::t("Dialogs", "UI_Dialog_Home_LeaderBoard");
}

void LeaderBoardDialogMobile::initDisplay() {
    QBaseDialog::initDisplay();
    if (btnPlay) {
        btnPlay->setText(QLocalization::QLoc::t("Dialogs", "UI_Dialog_Home_Play"));
        btnPlay->setMouseClickFunction([] {
            if (!Global::ui) return;
            if (auto* home = dynamic_cast<McHome_iOS_iPhone*>(Global::ui->homePage().get())) home->onPlayClick();
        });
    }
    buildParts();
    refresh();
}

void LeaderBoardDialogMobile::buildParts() {
    if (m_list) return;
    const double r = Defines::Offset_Ratio;
    const bool tall = Defines::is_IPhone5;
    const auto& layout = LeaderBoardMobileLayout::values();
    m_list = tavlist::TavlistComponent::create<LeaderBoardScrollList>();
    m_list->setX(LIST_X * r);
    m_list->setY(layout.LIST_Y + (tall ? layout.LIST_Y_OFFSET : 0));
    addChild(m_list);
    // The taller list of tall screens pushes Play down, and the panel grows to hold it.
    if (tall && btnPlay) {
        btnPlay->setY(layout.BTN_PLAY_Y + layout.BTN_PLAY_Y_OFFSET);
        if (auto panel = getChildByName("boardPanel")) {
            const double bottom = btnPlay->y() + btnPlay->height() + 15 * r;
            if (panel->y() + panel->height() < bottom) panel->setHeight(bottom - panel->y());
        }
    }
    auto* content = m_list->viewport()->content().get();
    m_conns.add(content->addEventListener(LeaderBoardEvent::SCORE_PAGE_UP, [this](platform::Event&) { onPageUp(); }));
    m_conns.add(
        content->addEventListener(LeaderBoardEvent::SCORE_PAGE_DOWN, [this](platform::Event&) { onPageDown(); }));

    m_msgCenter = fromArt<LeaderBoardMsgCenter>("LeaderBoardMsgCenter");
    if (m_msgCenter) {
        m_msgCenter->setX(MSG_X * r);
        m_msgCenter->setY(MSG_Y * r);
        addChild(m_msgCenter);
    }
    m_addOn = fromArt<LeaderBoardAnonymousAddOn>("LeaderBoardAnonymousAddOn");
    if (m_addOn) {
        m_addOn->setX(ANONYMOUS_ADDON_X * r);
        m_addOn->setY(ANONYMOUS_ADDON_Y * r + (tall ? ANONYMOUS_ADDON_Y_OFFSET : 0));
        addChild(m_addOn);
    }
    auto& fb = FacebookManager::getInstance();
    for (const char* type : {FacebookEvent::Logon, FacebookEvent::Connected, FacebookEvent::Logout,
                             FacebookEvent::LoginFailed, FacebookEvent::InAppFriendsDataCompleted})
        m_conns.add(fb.addEventListener(type, [this](platform::Event&) { refresh(); }));
    m_conns.add(InboxManager::getInstance().addEventListener(InboxEvent::InboxCountChange,
                                                             [this](platform::Event&) { refreshMsgCenter(); }));
    // The board tells this screen when the friends' values arrive.
    struct Hooks : LeaderBoardScreenHooks {
        explicit Hooks(LeaderBoardDialogMobile* d) : dialog(d) {}
        void refresh() override { dialog->refresh(); }
        void showFacebookLoginBtn() override { dialog->refresh(); }
        void hideFacebookLoginBtn() override { dialog->refresh(); }
        LeaderBoardDialogMobile* dialog;
    };
    m_boardHooks = std::make_shared<Hooks>(this);
    LeaderBoardManager::getInstance().setDialog(m_boardHooks);
}

void LeaderBoardDialogMobile::refresh() {
    refreshList();
    refreshLoginParts();
}

void LeaderBoardDialogMobile::refreshList() {
    if (!m_list) return;
    auto& board = LeaderBoardManager::getInstance();
    auto rows = std::make_shared<tavlist::DataArray>();
    if (!board.myQid().empty()) {
        int rank = board.scorePageStartPos();
        for (const auto& qid : board.getFriendQidsOrderByScore()) {
            auto row = std::make_shared<LeaderBoardRowRecord>();
            row->rank = ++rank;
            row->qid = qid;
            row->user_name = board.nameOf(qid);
            row->score = std::max(0, board.getScoreByQid(qid));
            rows->push_back(std::move(row));
        }
    }
    m_list->setDataProvider(rows);
    m_list->commitContentChange();
}

void LeaderBoardDialogMobile::refreshLoginParts() {
    const bool anonymous =
        engine::LocalDataManager::getInstance().curUserQid() == engine::LocalDataManager::LOCAL_DEVICE;
    const bool logon = FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon;
    if (m_addOn) m_addOn->setVisible(anonymous);
    if (m_msgCenter) m_msgCenter->setVisible(logon);
    refreshMsgCenter();
}

void LeaderBoardDialogMobile::refreshMsgCenter() {
    if (m_msgCenter) m_msgCenter->setCount(LeaderBoardInbox::current().count());
}

void LeaderBoardDialogMobile::onPageUp() {
    if (LeaderBoardManager::getInstance().pageUpScore()) refreshList();
}

void LeaderBoardDialogMobile::onPageDown() {
    if (LeaderBoardManager::getInstance().pageDownScore()) refreshList();
}

}  // namespace qrx
