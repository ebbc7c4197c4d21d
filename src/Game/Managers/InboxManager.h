#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class StageWebView;
class Timer;
}  // namespace platform

namespace qrx {

/// The message centre: the maker's inbox page in a web view, loaded in the
/// background at each login so the waiting count is known, shown under the
/// MSCPanel strip when opened, reloaded every 120 s once closed. The page
/// reports "count" and accepted "operations" in the fragment of its title
/// or of an address it moves to; only pages under the configured base
/// report, and the view moves nowhere else. Accepted gifts reach the player
/// as delta blobs, fetched each time the inbox closes.
class InboxManager : public platform::EventDispatcher, public platform::Singleton<InboxManager> {
public:
    static constexpr int64_t TITLE_CHECK_MS = 50;
    static constexpr int64_t REFRESH_MS = 120000;
    static constexpr int MAX_EMPTY_TITLE_RELOADS = 10;

    InboxManager();
    ~InboxManager() override;

    bool showing = false;
    int count = 0;

    bool isInitted() const { return _inited; }
    void setIsInitted(bool on);
    void init();
    void show();
    void hide();
    /// A mystery gift through the message centre (the type plays no part).
    void sendGift(int notificationType, const std::vector<std::string>& qids,
                  const std::string& source = "leaderboard");

    /// The page address for the current session ("" without one or
    /// without a usable base); remembered in loadUrl.
    std::string buildUrl();
    const std::string& loadUrl() const { return m_loadUrl; }
    /// Reads a state report out of a title or address.
    void readState(const std::string& text);
    /// Whether an address lies under the configured base.
    static bool fromBase(const std::string& url);
    std::shared_ptr<platform::StageWebView> webView() const { return _webView; }
    static int& loadtimes();

private:
    void listenTo(platform::StageWebView& view);
    void onLoadComplete();
    void onTitleCheck();
    void onRefresh();
    void load();

    bool _loaded = false;
    bool _inited = false;
    std::string _oldTitle;
    std::string m_loadUrl;
    std::shared_ptr<platform::StageWebView> _webView;
    std::shared_ptr<platform::Timer> _timer, _refreshTimer;
    platform::ConnectionBag m_viewConns, m_timerConns;
};

}  // namespace qrx
