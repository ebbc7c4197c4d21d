#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

class DisplayObjectContainer;
class Sprite;
class URLLoader;

/// A location change of a StageWebView: "locationChanging" (cancelable,
/// before a move the page asks for: a tapped link or a redirect) and
/// "locationChange" (after the move).
class LocationChangeEvent : public Event {
public:
    static constexpr const char* LOCATION_CHANGING = "locationChanging";
    static constexpr const char* LOCATION_CHANGE = "locationChange";
    LocationChangeEvent(std::string type, std::string location_, bool cancelable_ = false)
        : Event(std::move(type), false, cancelable_), location(std::move(location_)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<LocationChangeEvent>(*this); }
    std::string location;
};

/// A small web view: it loads pages through URLLoader and shows them as
/// plain text with tappable links. Scripts and styles are dropped, never
/// run. Events: "locationChanging" (cancelable) and "locationChange" for
/// moves the page makes, "complete" when a page has loaded, "error" when a
/// load fails (status 400 or more, no connection, a refused address).
/// Credentials in an address never follow a redirect on their own: a
/// redirect is a move its listeners may refuse.
class StageWebView : public EventDispatcher {
public:
    struct Link {
        std::string text;
        std::string href;  ///< resolved against the page's address
    };
    static constexpr int MAX_REDIRECTS = 5;

    StageWebView();
    ~StageWebView() override;

    void loadURL(const std::string& url);
    void reload();
    void stop();
    /// Off the stage and no more events.
    void dispose();

    const std::string& location() const { return m_location; }
    const std::string& title() const { return m_title; }
    /// The page's text, one block a line.
    const std::string& text() const { return m_text; }
    const std::vector<Link>& links() const { return m_links; }

    /// Where the view draws: a container of the stage (null takes it off).
    void setStage(std::shared_ptr<DisplayObjectContainer> parent);
    std::shared_ptr<DisplayObjectContainer> stage() const { return m_parent.lock(); }
    void setViewPort(const Rectangle& r);
    const Rectangle& viewPort() const { return m_viewPort; }
    /// The drawn page (tests look into it).
    std::shared_ptr<Sprite> view() const { return m_view; }

    /// What a tap on a link does: a move the listeners may refuse.
    void navigate(const std::string& href);

    /// The page's parts from its HTML (a document without scripts run).
    static void parse(const std::string& html, const std::string& base, std::string& title, std::string& text,
                      std::vector<Link>& links);
    static std::string resolve(const std::string& base, const std::string& href);

private:
    void start(const std::string& url, int redirects);
    /// Dispatches "locationChanging"; false when refused.
    bool mayMoveTo(const std::string& url);
    void onLoaded(const std::string& url, int status, const std::string& body, const std::string& redirect,
                  int redirects);
    void redraw();

    std::shared_ptr<URLLoader> m_loader;
    std::string m_location, m_title, m_text;
    std::vector<Link> m_links;
    std::weak_ptr<DisplayObjectContainer> m_parent;
    std::shared_ptr<Sprite> m_view;
    Rectangle m_viewPort;
    bool m_disposed = false;
    std::shared_ptr<bool> m_alive;
};

}  // namespace platform
