/*
 * Keeps the overlay object, the home page hooks and the developer log in one process-wide slot,
 * and puts the overlay up or takes it down on request. A show gets the clip, finds the top layer,
 * adds the veil and then the clip, and switches the home page's input off; a hide undoes this and
 * drops both objects. m_showing guards both paths, so a repeated show or hide changes nothing on
 * screen.
 */
#include "Game/Managers/LoadingViewManager.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestLogClient.h"
#include "Game/Classes/HudView.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/DialogSource.h"
#include "Game/Utils/MovieClipUtil.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace qrx {

namespace {
struct Slot {
    std::unique_ptr<LoadingViewManager> instance;
    LoadingViewManager::HomePageInput home;
    bool devLog = [] {
        const char* v = std::getenv("QRX_DEVELOPER_LOG");
        return v && std::string(v) == "1";
    }();
    std::vector<std::string> lines;
};
Slot& slot() {
    static Slot s;
    // The hook is made on the first call, and a reset assigns a fresh Slot: the instance goes, the
    // log lines are emptied and QRX_DEVELOPER_LOG is read again. A reference from getInstance()
    // must not be kept across a reset.
    static const platform::ProcessResetHook hook([] { slot() = Slot(); });
    return s;
}

std::string number(double v) { return std::to_string(std::llround(v)); }
}  // namespace

LoadingViewManager& LoadingViewManager::getInstance() {
    auto& s = slot();
    if (!s.instance) s.instance = std::make_unique<LoadingViewManager>();
    return *s.instance;
}

LoadingViewManager::HomePageInput& LoadingViewManager::homePageInput() { return slot().home; }
bool& LoadingViewManager::developerLog() { return slot().devLog; }
std::vector<std::string>& LoadingViewManager::developerLines() { return slot().lines; }

void LoadingViewManager::logState(const std::string& op) const {
    if (!developerLog()) return;
    auto write = [](const std::string& line) {
        developerLines().push_back(line);
        engine::TestLogClient::LOG_TO_SERVER(line);
    };
    const std::string head = "LoadingViewManager." + op;
    write(head + " showing=" + (m_showing ? "true" : "false"));
    try {
        // The throw lands in the catch below, so without a player the log gets an error line and
        // the caller carries on.
        if (!Global::player) throw std::runtime_error("no player");
        write(head + " qid=" + engine::LocalDataManager::getInstance().curUserQid() +
              " cash=" + number(Global::player->cash()) + " coin=" + number(Global::player->gold()) +
              " score=" + number(Global::player->maxScore()));
    } catch (const std::exception& e) {
        write(head + " error generating user info 0 " + e.what());
    }
}

void LoadingViewManager::showLoading() {
    logState("showLoading");
    if (m_showing) return;
    if (!m_loadingMC) {
        m_loadingMC = DialogSource::get().singleDialog("LoadingDataDialog");
        if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(m_loadingMC.get()))
            MovieClipUtil::recursivePlay(c);
    }
    auto top = Global::stage ? std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
                                   Global::stage->getChildByName(HudView::TOP_LAYER_NAME))
                             : nullptr;
    // Before start-up has made the top layer the overlay stays down; the clip is kept.
    if (!top) return;
    if (m_loadingMC) {
        // The clip is centred by its own width: on a 760-wide area a 200-wide clip starts at (760
        // - 200) / 2 = 280.
        m_loadingMC->setX((HudView::SIZE_NORMAL.x - m_loadingMC->width()) / 2);
        m_loadingMC->setY(170 * Defines::Offset_Ratio);
    }
    m_loadingBack = std::make_shared<platform::Sprite>();
    m_loadingBack->setName(BACK_NAME);
    m_loadingBack->graphics().beginFill(0x000000, 1);
    m_loadingBack->graphics().drawRect(0, 0, HudView::SIZE_NORMAL.x, HudView::SIZE_NORMAL.y);
    m_loadingBack->graphics().endFill();
    m_loadingBack->setAlpha(0.1);
    // The veil goes in before the clip, so the clip is drawn above it.
    top->addChild(m_loadingBack);
    if (m_loadingMC) top->addChild(m_loadingMC);
    if (Global::ui) homePageInput().disableAll();
    m_showing = true;
}

void LoadingViewManager::hideLoading() {
    logState("hideLoading");
    if (!m_showing) return;
    // The list holds its own shared pointers, and the test skips a clip that is null or has
    // already left its parent.
    for (const auto& o : {m_loadingMC, std::static_pointer_cast<platform::DisplayObject>(m_loadingBack)})
        if (o && o->parent()) o->parent()->removeChild(o.get());
    homePageInput().enableAll();
    // Dropping the clip makes the next show ask DialogSource for it again.
    m_loadingMC.reset();
    m_loadingBack.reset();
    m_showing = false;
}

}  // namespace qrx
