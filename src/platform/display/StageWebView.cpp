/*
 * Shows a web page as plain text and a list of links drawn with display objects. A load runs from
 * start through the loader's events to onLoaded, which either follows a redirect or parses the
 * HTML into title, text and links, redraws and reports completion. Clicked links go through
 * navigate, which lets listeners veto the move first; loadURL starts without asking. Loader and
 * click listeners hold a raw pointer to the view, so they first check a weak handle that expires
 * when the view is destroyed.
 */
#include "platform/display/StageWebView.h"

#include <algorithm>
#include <cctype>

#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFormat.h"
#include "platform/net/HTTPStatusEvent.h"
#include "platform/net/URLLoader.h"

namespace platform {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Works in one pass and does not rescan what it wrote, so "&amp;lt;" becomes "&lt;" and not "<".
// Entities outside the table stay as they are.
std::string decodeEntities(const std::string& s) {
    static const std::pair<const char*, const char*> named[] = {{"&amp;", "&"},   {"&lt;", "<"},  {"&gt;", ">"},
                                                                {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"},
                                                                {"&nbsp;", " "}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool done = false;
        if (s[i] == '&')
            for (const auto& [from, to] : named) {
                const size_t n = std::char_traits<char>::length(from);
                if (s.compare(i, n, from) == 0) {
                    out += to;
                    i += n;
                    done = true;
                    break;
                }
            }
        if (!done) out += s[i++];
    }
    return out;
}

std::string collapse(const std::string& s) {
    std::string out;
    bool space = false;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            space = true;
            continue;
        }
        // A blank is written only once a further character follows, so leading and trailing ones
        // vanish: "  a \n b " becomes "a b".
        if (space && !out.empty()) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

/// The value of attribute `name` in a tag's text ("a href='x'"), or "".
std::string attribute(const std::string& tag, const std::string& name) {
    // Names are matched in a lower-case copy and the value is cut from the original, which keeps
    // its case. Lowering works byte by byte, so positions agree in both.
    const std::string l = lower(tag);
    size_t p = 0;
    while ((p = l.find(name, p)) != std::string::npos) {
        // The match must begin a word and be followed by "=". In "a data-href=x href=y" the first
        // "href" follows a hyphen and is passed over, giving "y".
        const bool start = p == 0 || std::isspace(static_cast<unsigned char>(l[p - 1]));
        size_t q = p + name.size();
        while (q < l.size() && std::isspace(static_cast<unsigned char>(l[q]))) ++q;
        if (!start || q >= l.size() || l[q] != '=') {
            p += name.size();
            continue;
        }
        ++q;
        while (q < l.size() && std::isspace(static_cast<unsigned char>(l[q]))) ++q;
        if (q >= l.size()) return "";
        if (tag[q] == '"' || tag[q] == '\'') {
            const size_t end = tag.find(tag[q], q + 1);
            // A quote that is never closed takes the rest of the tag as the value.
            return tag.substr(q + 1, end == std::string::npos ? std::string::npos : end - q - 1);
        }
        size_t end = q;
        while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end]))) ++end;
        return tag.substr(q, end - q);
    }
    return "";
}

std::string withoutFragment(const std::string& url) { return url.substr(0, url.find('#')); }

}  // namespace

StageWebView::StageWebView() : m_alive(std::make_shared<bool>(true)) {}

StageWebView::~StageWebView() {
    *m_alive = false;
    if (m_loader) m_loader->close();
}

// Turns a link into a full URL. For a base whose path is /a/b.html?q=1, "c.html" gives /a/c.html,
// "/c.html" gives /c.html, and "#top" keeps path and query and changes only the fragment. A base
// without a scheme leaves the link as it is.
std::string StageWebView::resolve(const std::string& base, const std::string& href) {
    if (href.find("://") != std::string::npos) return href;
    if (href.empty()) return base;
    if (href[0] == '#') return withoutFragment(base) + href;
    const size_t scheme = base.find("://");
    if (scheme == std::string::npos) return href;
    const size_t pathStart = base.find('/', scheme + 3);
    const std::string origin = pathStart == std::string::npos ? base : base.substr(0, pathStart);
    // Tested before the single slash, which would match too. Only the scheme and its colon are
    // taken from the base.
    if (href.rfind("//", 0) == 0) return base.substr(0, scheme + 1) + href;
    if (href[0] == '/') return origin + href;
    std::string dir = withoutFragment(base);
    // The query goes first, since a slash inside it would be taken for the end of the directory.
    dir = dir.substr(0, dir.find('?'));
    const size_t slash = dir.rfind('/');
    // A last slash inside "://" means the base has no path, so the link hangs directly under the
    // origin.
    dir = slash == std::string::npos || slash < scheme + 3 ? origin + "/" : dir.substr(0, slash + 1);
    return dir + href;
}

// Scans the HTML once, without building a tree. Text gathers in line until a block tag or the end
// of input flushes it, while the title is kept apart and does not appear in the text.
void StageWebView::parse(const std::string& html, const std::string& base, std::string& title, std::string& text,
                         std::vector<Link>& links) {
    title.clear();
    text.clear();
    links.clear();
    std::string line;
    bool inTitle = false, inLink = false;
    std::string linkHref, linkText;
    auto endLine = [&] {
        const std::string t = collapse(decodeEntities(line));
        // Empty lines are dropped, so neighbouring block tags such as a closing and an opening p
        // make one line break and not two.
        if (!t.empty()) text += (text.empty() ? "" : "\n") + t;
        line.clear();
    };
    for (size_t i = 0; i < html.size();) {
        if (html[i] != '<') {
            const size_t next = html.find('<', i);
            const std::string chunk = html.substr(i, next == std::string::npos ? std::string::npos : next - i);
            if (inTitle)
                title += chunk;
            else {
                line += chunk;
                // Link text is gathered twice: it stays in the running text and also becomes the
                // label of the entry in links.
                if (inLink) linkText += chunk;
            }
            i = next == std::string::npos ? html.size() : next;
            continue;
        }
        if (html.compare(i, 4, "<!--") == 0) {
            const size_t end = html.find("-->", i + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        const size_t close = html.find('>', i);
        // A tag that is never closed ends the scan; what was gathered before it is still flushed
        // below.
        if (close == std::string::npos) break;
        const std::string tag = html.substr(i + 1, close - i - 1);
        i = close + 1;
        // For a closing tag the search starts after its slash, so the name keeps it: "/p class"
        // gives "/p", while "br/" gives "br".
        std::string name = lower(tag.substr(0, tag.find_first_of(" \t\r\n/>", tag[0] == '/' ? 1 : 0)));
        if (name == "script" || name == "style") {
            // Their content is never shown, never run.
            const size_t end = lower(html).find("</" + name, i);
            i = end == std::string::npos ? html.size() : html.find('>', end) + 1;
            // With no ">" after the closing tag, find returns npos and adding 1 wraps to 0.
            // Without this line the scan would start over from the top and never finish.
            if (i == 0) i = html.size();
            continue;
        }
        if (name == "title") inTitle = true;
        if (name == "/title") inTitle = false;
        // An anchor without an href opens no link, and one nested inside an open link is ignored,
        // so its text joins the outer label.
        if (name == "a" && !inLink) {
            linkHref = attribute(tag, "href");
            linkText.clear();
            inLink = !linkHref.empty();
        } else if (name == "/a" && inLink) {
            inLink = false;
            const std::string label = collapse(decodeEntities(linkText));
            // A link without text, for instance around an image, shows its raw href as the label.
            links.push_back({label.empty() ? linkHref : label, resolve(base, decodeEntities(linkHref))});
        }
        static const char* blocks[] = {"br", "p",  "/p", "div", "/div", "li", "tr",
                                       "h1", "h2", "h3", "/h1", "/h2",  "/h3"};
        for (const char* b : blocks)
            if (name == b) endLine();
    }
    endLine();
    title = collapse(decodeEntities(title));
}

void StageWebView::loadURL(const std::string& url) {
    if (m_disposed) return;
    start(url, 0);
}

void StageWebView::reload() {
    // Does nothing until a location is known.
    if (!m_location.empty()) loadURL(m_location);
}

void StageWebView::stop() {
    if (m_loader) m_loader->close();
}

// Leaves the view unusable: the load is closed, the sprite is detached, and later loadURL and
// navigate calls return at once.
void StageWebView::dispose() {
    stop();
    setStage(nullptr);
    m_disposed = true;
    *m_alive = false;
}

bool StageWebView::mayMoveTo(const std::string& url) {
    // The event is a named object because the listeners' veto is read back from it after the
    // dispatch.
    LocationChangeEvent e(LocationChangeEvent::LOCATION_CHANGING, url, true);
    dispatchEvent(e);
    return !e.isDefaultPrevented();
}

void StageWebView::navigate(const std::string& href) {
    if (m_disposed) return;
    const std::string url = resolve(m_location, href);
    if (!mayMoveTo(url)) return;
    // From page#a, the link "#b" only changes the location. A link to the same page without a
    // fragment does load it again.
    if (withoutFragment(url) == withoutFragment(m_location) && url.find('#') != std::string::npos) {
        // A move inside the page: no load.
        m_location = url;
        dispatchEvent(LocationChangeEvent(LocationChangeEvent::LOCATION_CHANGE, url));
        return;
    }
    start(url, 0);
    dispatchEvent(LocationChangeEvent(LocationChangeEvent::LOCATION_CHANGE, url));
}

void StageWebView::start(const std::string& url, int redirects) {
    // One load at a time: starting a new one closes the one before.
    if (m_loader) m_loader->close();
    m_loader = std::make_shared<URLLoader>();
    // Shared by the listeners below: the status event fills in the code and the redirect target,
    // and the completion or failure event reads them.
    auto status = std::make_shared<std::pair<int, std::string>>(0, "");
    std::weak_ptr<bool> alive = m_alive;
    // Weak because the loader owns its listeners; a strong handle captured in one of them would
    // keep the loader alive for good.
    std::weak_ptr<URLLoader> weak = m_loader;
    m_loader->addEventListener(HTTPStatusEvent::HTTP_STATUS, [status](Event& e) {
        auto& s = static_cast<HTTPStatusEvent&>(e);
        status->first = s.status;
        for (const auto& h : s.responseHeaders)
            if (lower(h.name) == "location") status->second = h.value;
    });
    m_loader->addEventListener(Event::COMPLETE, [this, alive, weak, url, status, redirects](Event&) {
        if (alive.expired()) return;
        // Also holds the loader until onLoaded returns, as a redirect replaces m_loader on the
        // way.
        auto l = weak.lock();
        onLoaded(url, status->first, l ? l->data() : std::string(), status->second, redirects);
    });
    auto onFail = [this, alive, url, status, redirects](Event& e) {
        if (alive.expired()) return;
        // A redirect answer that is reported as a failure takes the same path as one that
        // completes.
        if (status->first >= 300 && status->first < 400 && !status->second.empty()) {
            onLoaded(url, status->first, "", status->second, redirects);
            return;
        }
        auto* text = dynamic_cast<TextEvent*>(&e);
        dispatchEvent(ErrorEvent(ErrorEvent::ERROR, text ? text->text : "load failed"));
    };
    m_loader->addEventListener(ErrorEvent::IO_ERROR, onFail);
    m_loader->addEventListener(ErrorEvent::SECURITY_ERROR, onFail);
    URLRequest req(url);
    req.followRedirects = false;  // each redirect is a move the listeners see first
    req.fromServer = true;
    req.timeoutMs = 30000;
    m_loader->load(req);
}

void StageWebView::onLoaded(const std::string& url, int status, const std::string& body, const std::string& redirect,
                            int redirects) {
    if (status >= 300 && status < 400 && !redirect.empty()) {
        const std::string next = resolve(url, redirect);
        // The count starts at 0 and grows by one for each hop. At the limit the move is refused
        // before listeners are asked.
        if (redirects >= MAX_REDIRECTS || !mayMoveTo(next)) {
            dispatchEvent(ErrorEvent(ErrorEvent::ERROR, "redirect refused"));
            return;
        }
        m_location = next;
        dispatchEvent(LocationChangeEvent(LocationChangeEvent::LOCATION_CHANGE, next));
        start(next, redirects + 1);
        return;
    }
    m_location = url;
    // Parsing and drawing come before the event, so a "complete" listener finds the new title,
    // text and links in place. A 3xx answer without a target is shown as a page as well.
    parse(body, url, m_title, m_text, m_links);
    redraw();
    dispatchEvent(Event(Event::COMPLETE));
}

void StageWebView::setStage(std::shared_ptr<DisplayObjectContainer> parent) {
    // Detaches from the old parent first; a null parent therefore just takes the view off the
    // display list.
    if (auto old = m_parent.lock(); old && m_view) old->removeChild(m_view.get());
    m_parent = parent;
    if (!parent) return;
    // Must come before addChild, since the sprite is first created in redraw.
    redraw();
    parent->addChild(m_view);
}

void StageWebView::setViewPort(const Rectangle& r) {
    m_viewPort = r;
    redraw();
}

// Rebuilds all children from the stored text, links and view port. The sprite itself is reused, so
// it keeps its place in the parent.
void StageWebView::redraw() {
    if (!m_view) m_view = std::make_shared<Sprite>();
    m_view->removeChildren();
    m_view->graphics().clear();
    m_view->setX(m_viewPort.x);
    m_view->setY(m_viewPort.y);
    m_view->graphics().beginFill(0xFFFFFF);
    m_view->graphics().drawRect(0, 0, m_viewPort.width, m_viewPort.height);
    m_view->graphics().endFill();
    const double pad = 8;
    // A view port narrower than the padding would give a negative width: 0 - 16 becomes 10.
    const double w = std::max(10.0, m_viewPort.width - 2 * pad);
    auto body = std::make_shared<TextField>();
    body->setDefaultTextFormat(TextFormat(std::nullopt, 14.0, 0x222222u));
    body->setMultiline(true);
    body->setWordWrap(true);
    body->setWidth(w);
    body->setAutoSize("left");
    body->setSelectable(false);
    body->setText(m_text);
    body->setX(pad);
    body->setY(pad);
    m_view->addChild(body);
    // Links are stacked by measured height, so text and width must be set first. A body 40 high
    // puts the first link at 8 + 40 + 12 = 60; if that link is 20 high, the next sits at 94.
    double y = pad + body->textHeight() + 12;
    std::weak_ptr<bool> alive = m_alive;
    for (const auto& link : m_links) {
        auto field = std::make_shared<TextField>();
        field->setDefaultTextFormat(TextFormat(std::nullopt, 16.0, 0x1A55C8u, std::nullopt, std::nullopt, true));
        field->setWidth(w);
        field->setAutoSize("left");
        field->setSelectable(false);
        field->setText(link.text);
        field->setX(pad);
        field->setY(y);
        // Copied for the listener, because link refers into m_links, which the next parse clears.
        const std::string href = link.href;
        field->addEventListener(MouseEvent::CLICK, [this, alive, href](Event&) {
            if (!alive.expired()) navigate(href);
        });
        m_view->addChild(field);
        y += field->textHeight() + 14;
    }
}

}  // namespace platform
