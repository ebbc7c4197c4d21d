/*
 * Drives the inbox page in a web view and turns the text the page leaves in its title or address
 * into a count, events and gift tracking. init() connects the listeners and starts the first load;
 * from then on address changes, finished loads and title checks all lead to readState(), which
 * accepts nothing outside the configured base because its callers test fromBase() first. show()
 * swaps in a fresh view attached to the stage, and hide() takes a last look at the title before it
 * detaches that view. The flag `showing` keeps the background refresh and the open inbox apart.
 */
#include "Game/Managers/InboxManager.h"

#include <cmath>

#include "Engine/GlobalEngine.h"
#include "Game/Achievement/manager/AchievementManager.h"
#include "Game/Classes/HudView.h"
#include "Game/Events/InboxEvent.h"
#include "Game/Managers/AdManager.h"
#include "Game/Managers/DialogSource.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/GameCorvaneManager.h"
#include "Game/Managers/NativeDialogManager.h"
#include "Game/Managers/TrackManager.h"
#include "Game/Virals/SendKeyRequest.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/codec/Uri.h"
#include "platform/display/Stage.h"
#include "platform/display/StageWebView.h"
#include "platform/time/Timer.h"
#include "vek/AirVek.h"

namespace qrx {

namespace {
// initialized() is asked first, so miSocial() is not reached before the library is up; an
// exception from either counts as no session.
bool nativeSessionValid() {
    try {
        return vek::AirVek::initialized() && vek::AirVek::miSocial().isFacebookSessionValid();
    } catch (const std::exception&) {
        return false;
    }
}

// The whole text must be a finite number, else the result is 0: "12.9" gives 12, "-3.5" gives -3,
// "12abc" and "" give 0.
int wholeNumber(const std::string& s) {
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(d)) return 0;
    return static_cast<int>(std::trunc(d));
}

// Stops at the first character that is not a digit, a sign included: "25x7" gives 25, "x5" and ""
// give 0.
int leadingInt(const std::string& s) {
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

// Returned by reference so that callers count and clear in place. The counter belongs to the
// process, not to a view, so replacing the view in show() does not restart it.
int& InboxManager::loadtimes() {
    static int n = 0;
    static const platform::ProcessResetHook hook([] { loadtimes() = 0; });
    return n;
}

InboxManager::InboxManager()
    : _webView(std::make_shared<platform::StageWebView>()),
      _timer(std::make_shared<platform::Timer>(TITLE_CHECK_MS)),
      _refreshTimer(std::make_shared<platform::Timer>(REFRESH_MS)) {}

InboxManager::~InboxManager() {
    _timer->stop();
    _refreshTimer->stop();
}

// rfind with position 0 tests the start of the address alone. An empty base is refused first,
// since every address starts with the empty string.
bool InboxManager::fromBase(const std::string& url) {
    const std::string base = SendKeyRequest::pageUrl("");
    return !base.empty() && url.rfind(base, 0) == 0;
}

// Without a session or a page the last built address is returned, which is "" if none was ever
// built; load() then does nothing. Each value is encoded so that an '&' in a name cannot begin a
// new parameter.
std::string InboxManager::buildUrl() {
    const MscIdentity me = MscIdentity::current();
    const std::string page = SendKeyRequest::pageUrl("kalith_msc.php");
    if (!me.session || page.empty()) return m_loadUrl;  // the address built last
    auto enc = [](const std::string& v) { return platform::QueryString::encodeComponent(v); };
    m_loadUrl = page + "?qid=" + enc(me.qid) + "&authToken=" + enc(me.session->first) +
                "&authTokenExpiry=" + enc(me.session->second) + "&fbid=" + enc(me.uid) + "&username=" + enc(me.name) +
                "&version=" + enc(Defines::InboxVersion) + "&language=" + enc(Defines::DeviceLanguage);
    return m_loadUrl;
}

void InboxManager::load() {
    const std::string url = buildUrl();
    if (url.empty()) return;  // no session yet: nothing to show
    _webView->loadURL(url);
}

// Dropping the old connections first means a replaced view can no longer report. Must be called
// again for every new view, before its load.
void InboxManager::listenTo(platform::StageWebView& view) {
    m_viewConns.clear();
    m_viewConns += view.addEventListener(platform::LocationChangeEvent::LOCATION_CHANGING, [](platform::Event& e) {
        // The page may move only within the message centre.
        if (!fromBase(static_cast<platform::LocationChangeEvent&>(e).location)) e.preventDefault();
    });
    m_viewConns += view.addEventListener(platform::LocationChangeEvent::LOCATION_CHANGE, [this](platform::Event& e) {
        const auto& where = static_cast<platform::LocationChangeEvent&>(e).location;
        if (fromBase(where)) readState(where);
    });
    // A failed background load stays silent. The flag is tested before hide() clears it.
    m_viewConns += view.addEventListener(platform::ErrorEvent::ERROR, [this](platform::Event&) {
        // The strip stays for its close button: it says why no page came.
        if (showing) DialogSource::get().inboxPanelOffline();
        hide();
    });
    m_viewConns += view.addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { onLoadComplete(); });
}

// Runs once until setIsInitted(false). Listening comes before load() so that no event of the first
// load is missed.
void InboxManager::init() {
    if (_inited) return;
    _inited = true;
    listenTo(*_webView);
    load();
    m_timerConns.clear();
    m_timerConns += _timer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onTitleCheck(); });
    m_timerConns +=
        _refreshTimer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onRefresh(); });
}

// Passing true does nothing, as init() alone may set the flag. Passing false cuts the view and
// timer listeners so that the next init() connects and loads afresh; the view, `count` and
// `_loaded` keep their values.
void InboxManager::setIsInitted(bool on) {
    if (on) return;
    _inited = false;
    m_viewConns.clear();
    m_timerConns.clear();
}

void InboxManager::onLoadComplete() {
    if (!_webView) return;
    const std::string& title = _webView->title();
    if (title.empty()) {
        // The counter is raised before the test, so ten empty titles in a row each cause a reload
        // and the eleventh clears the counter and gives up.
        if (++loadtimes() > MAX_EMPTY_TITLE_RELOADS) {
            loadtimes() = 0;
            return;
        }
        _webView->reload();
        return;
    }
    loadtimes() = 0;
    if (fromBase(_webView->location())) readState(title);
}

void InboxManager::onTitleCheck() {
    if (!_webView) {
        _timer->stop();
        return;
    }
    // The title is remembered even when the page lies outside the base, so a later check passes
    // over it until it changes.
    if (_webView->title() != _oldTitle) {
        _oldTitle = _webView->title();
        if (fromBase(_webView->location())) readState(_oldTitle);
    }
}

// Reloading an open inbox would take away the page the player is using.
void InboxManager::onRefresh() {
    if (_webView && !showing) load();
}

// Takes the text between the first and second '#' and splits it at ':' into key=value pairs.
// "Inbox#count=3:operations=energy_25,coin_100" sets count to 3 and tracks 25 energy and 100
// coins. Pairs without '=' and unknown keys are skipped.
void InboxManager::readState(const std::string& text) {
    const size_t hash = text.find('#');
    if (hash == std::string::npos) return;
    std::string fragment = text.substr(hash + 1);
    fragment = fragment.substr(0, fragment.find('#'));
    if (fragment.empty()) return;
    size_t pos = 0;
    while (pos <= fragment.size()) {
        const size_t colon = fragment.find(':', pos);
        const std::string pair = fragment.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
        // One past the end finishes the loop; stopping at size() itself would run one more round
        // on an empty pair.
        pos = colon == std::string::npos ? fragment.size() + 1 : colon + 1;
        const size_t eq = pair.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = pair.substr(0, eq);
        std::string value = pair.substr(eq + 1);
        value = value.substr(0, value.find('='));
        if (key == "count") {
            // Raised for the first count alone, and before `count` is written: a listener that
            // needs the number must wait for InboxCountChange, which follows for every report,
            // changed or not.
            if (!_loaded) {
                _loaded = true;
                _timer->stop();
                dispatchEvent(InboxEvent(InboxEvent::InboxLoadedCompleted));
            }
            count = wholeNumber(value);
            dispatchEvent(InboxEvent(InboxEvent::InboxCountChange));
        } else if (key == "operations") {
            auto& track = TrackManager::getInstance();
            size_t p = 0;
            while (p <= value.size()) {
                const size_t comma = value.find(',', p);
                const std::string op = value.substr(p, comma == std::string::npos ? std::string::npos : comma - p);
                p = comma == std::string::npos ? value.size() + 1 : comma + 1;
                // Any non-empty entry counts for the achievement, even one whose kind is not
                // tracked below.
                if (!op.empty()) AchievementManager::getInstance().checkGiftReceive(1);
                if (op == GameConfig::GAME_ITEM_TREASURE1_NAME) {
                    track.messageClick("msg_center", "receive_gift", "emerald", "1", "accept");
                    continue;
                }
                // Splits at the first '_': "energy_25" gives kind "energy" and amount 25, while a
                // bare "coin" gives amount 0. The amounts go to tracking; no balance changes here.
                const size_t us = op.find('_');
                const std::string kind = op.substr(0, us);
                const int amount = us == std::string::npos ? 0 : leadingInt(op.substr(us + 1));
                if (kind == "energy") {
                    track.economy("energy", amount, "", "earn", "gift");
                    track.messageClick("msg_center", "receive_gift", "energy", std::to_string(amount), "accept");
                } else if (kind == "coin") {
                    track.economy("coins", amount, "free_credit", "earn", "gift");
                    track.messageClick("msg_center", "receive_gift", "coins", std::to_string(amount), "accept");
                }
            }
        }
    }
}

void InboxManager::show() {
    if (!nativeSessionValid() || FacebookManager::getInstance().LoginState != FacebookManager::LoginState_Logon) return;
    if (!NetworkInfoManager::guard()) return;
    if (showing || !_inited) return;
    // Set before the panel receives its callback, because hide() does nothing while this is false.
    showing = true;
    AdManager::getInstance().hideBannerAd();
    DialogSource::get().showInboxPanel([this] { hide(); });
    if (_webView) _webView->dispose();
    _webView = std::make_shared<platform::StageWebView>();
    listenTo(*_webView);
    if (auto* stage = Global::stage) {
        std::shared_ptr<platform::DisplayObjectContainer> layer =
            stage->findChild<platform::DisplayObjectContainer>(HudView::TOP_LAYER_NAME);
        // The view fills the stage below the strip: with a ratio of 2 and a stage 800 high, it
        // starts at 84 and is 716 high.
        const double top = 42 * Defines::Offset_Ratio;
        _webView->setViewPort({0, top, static_cast<double>(stage->stageWidth()), stage->stageHeight() - top});
        if (layer) _webView->setStage(layer);
    }
    load();
    dispatchEvent(InboxEvent(InboxEvent::InboxOpen));
    _refreshTimer->stop();
}

// The flag is cleared first, so a second call made from a listener returns at once. The view is
// detached but kept, and the restarted refresh timer goes on loading into it.
void InboxManager::hide() {
    if (!showing) return;
    showing = false;
    onTitleCheck();
    GameCorvaneManager::getInstance().processDeltaBlobs();
    if (_webView) _webView->setStage(nullptr);
    AdManager::getInstance().showBannerAd();
    dispatchEvent(InboxEvent(InboxEvent::InboxClose));
    _refreshTimer->start();
}

// Nothing is sent before init(). No callback is passed, so the caller does not learn the outcome.
void InboxManager::sendGift(int /*notificationType*/, const std::vector<std::string>& qids, const std::string& source) {
    if (!_inited) return;
    auto request = std::make_shared<MobileMisteryGiftRequest>();
    request->send("myst", qids, source, "");
}

}  // namespace qrx
