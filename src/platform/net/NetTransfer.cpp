/*
 * Carries one request for a URLLoader, either through an HttpExchange on a worker thread or from a
 * file. The constructor only sorts the request into http, file or refusal; start() queues an http
 * exchange, and advance() reports what has happened since the last turn. A listener may close the
 * loader during a report, which clears m_owner through cancel(), so m_owner is tested again before
 * the next one. finish() runs ahead of the closing report, so a transfer ends once.
 */
#include "platform/net/NetTransfer.h"

#include <algorithm>
#include <cctype>

#include "platform/codec/Uri.h"
#include "platform/events/Event.h"
#include "platform/io/File.h"
#include "platform/net/HttpExchange.h"
#include "platform/net/NetworkPump.h"
#include "platform/net/URLLoader.h"
#include "platform/time/Scheduler.h"

namespace platform {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Header lines end at a line break, so a name or value holding one would spill into further
// headers.
bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

std::string bodyText(const URLRequest& r) {
    if (auto* s = std::get_if<std::string>(&r.data)) return *s;
    if (auto* b = std::get_if<Bytes>(&r.data)) return std::string(b->begin(), b->end());
    if (auto* v = std::get_if<URLVariables>(&r.data)) return v->toString();
    return {};
}

}  // namespace

// A refusal is only recorded here; advance() reports it on a later turn. The size limit and the
// times are fixed now, so later changes to the pump's defaults do not reach this transfer.
NetTransfer::NetTransfer(URLLoader& owner, const URLRequest& request) : m_owner(&owner), m_url(request.url) {
    auto& pump = NetworkPump::getInstance();
    m_maxBytes = pump.maxResponseBytes();
    const int64_t now = pump.deadlineNow();
    // Zero takes the pump's default, and a result of zero or less sets no deadline. With now at
    // 10000 and a timeout of 1500, the deadline is 11500.
    const int64_t timeout = request.timeoutMs == 0 ? pump.defaultTimeoutMs() : request.timeoutMs;
    if (timeout > 0) m_deadline = now + timeout;
    m_idleMs = request.idleTimeoutMs == 0 ? pump.defaultIdleTimeoutMs() : request.idleTimeoutMs;
    // The idle time counts from creation, so waiting for a free worker uses it up too.
    m_lastByte = now;

    for (const auto& h : request.requestHeaders) {
        // wireHeaders() joins headers with line breaks and relies on this check having refused
        // names and values that hold one.
        if (h.name.empty() || hasLineBreak(h.name) || hasLineBreak(h.value) || h.name.find(':') != std::string::npos) {
            m_kind = Kind::Refused;
            m_refusalType = ErrorEvent::SECURITY_ERROR;
            m_refusal = "Request header refused: " + h.name;
            return;
        }
    }

    auto uri = Uri::parse(request.url);
    std::string scheme = uri ? uri->scheme : std::string();
    // Text that does not parse is an error only if it contains "://"; otherwise it is taken below
    // as a relative path.
    if (!uri && request.url.find("://") != std::string::npos) {
        m_kind = Kind::Refused;
        m_refusalType = ErrorEvent::IO_ERROR;
        m_refusal = "Invalid URL: " + request.url;
        return;
    }
    if (scheme == "http" || scheme == "https") {
        setupHttp(request);
        return;
    }
    if (scheme.empty() || scheme == "file" || scheme == "app") {
        m_kind = Kind::File;
        std::string path = uri ? uri->path : request.url;
        // Unparsed text still carries its query and fragment: "a/b.png?v=2" becomes "a/b.png".
        if (!uri) path = path.substr(0, path.find_first_of("?#"));
        auto decoded = QueryString::decodeComponent(path, false);
        path = decoded ? decoded.value() : path;
        // Judged on the decoded path, so a leading "%2F" counts as absolute too. Such a path is
        // read without the application folder as its base, which is why a request marked
        // fromServer may not use it.
        if (scheme == "file" || (scheme.empty() && !path.empty() && path[0] == '/')) {
            if (request.fromServer) {
                m_kind = Kind::Refused;
                m_refusalType = ErrorEvent::SECURITY_ERROR;
                m_refusal = "Local file refused for a server's address: " + request.url;
                return;
            }
            m_path = path;
            return;
        }
        // app: and relative URLs stay inside the application folder, checked
        // after decoding (so "%2E%2E" is a "..") and after following links,
        // by the lookup that opens the file.
        const size_t lead = scheme == "app" ? path.find_first_not_of('/') : 0;
        // An app: path loses its leading slashes, so "/img/a.png" becomes "img/a.png" and one of
        // slashes alone becomes empty.
        m_path = lead == std::string::npos ? "" : path.substr(lead);
        m_base = pump.baseDirectory();
        m_inApplication = true;
        return;
    }
    m_kind = Kind::Refused;
    m_refusalType = ErrorEvent::SECURITY_ERROR;
    m_refusal = "Scheme not allowed: " + request.url;
}

// A transfer dropped before its end still stops its exchange and gives back its handle count.
NetTransfer::~NetTransfer() { releaseHttp(); }

void NetTransfer::setupHttp(const URLRequest& r) {
    HttpExchange::Setup setup;
    setup.url = r.url;
    setup.method = r.method;
    setup.body = bodyText(r);
    setup.followRedirects = r.followRedirects;
    setup.maxBytes = m_maxBytes;
    setup.headers = r.requestHeaders;
    m_followRedirects = r.followRedirects;
    if (r.method == URLRequestMethod::GET) {
        if (!setup.body.empty()) {
            auto hash = setup.url.find('#');
            if (hash != std::string::npos) setup.url.resize(hash);
            setup.url += (setup.url.find('?') == std::string::npos ? "?" : "&") + setup.body;
        }
        setup.body.clear();
    } else if (r.method == URLRequestMethod::POST || !setup.body.empty()) {
        // A POST sends its body even when empty; other methods get here only with data.
        setup.sendBody = true;
        const bool hasContentType =
            std::any_of(r.requestHeaders.begin(), r.requestHeaders.end(),
                        [](const URLRequestHeader& h) { return lower(h.name) == "content-type"; });
        // A Content-Type among the caller's headers wins over the request's contentType field.
        if (!hasContentType && !r.contentType.empty() && !hasLineBreak(r.contentType))
            setup.headers.push_back({"Content-Type", r.contentType});
    }
    m_http = std::make_shared<HttpExchange>(std::move(setup), NetworkPump::getInstance().m_news);
}

void NetTransfer::start(NetworkPump& pump) {
    m_pump = &pump;
    // Holds the loader until the transfer ends, even if its user keeps no reference.
    m_keepAlive = m_owner->weak_from_this().lock();
    if (m_kind == Kind::Http) {
        pump.workers().submit(m_http);
        ++pump.m_handles;
    }
}

// Resetting m_http makes a second call do nothing, so m_handles drops once for each exchange
// started. The worker may still hold the exchange, which stops recording after cancel().
void NetTransfer::releaseHttp() {
    if (!m_http) return;
    m_http->cancel();
    m_http.reset();
    if (m_pump) --m_pump->m_handles;
}

void NetTransfer::finish() {
    m_finished = true;
    releaseHttp();
}

void NetTransfer::cancel() {
    // Cleared even when already finished, because advanceFile() finishes first and then watches
    // m_owner between its events.
    m_owner = nullptr;
    if (m_finished) return;
    finish();
    m_keepAlive.reset();
}

// The time passed in must come from the same clock as the pump's deadlineNow(), since it is
// compared with m_deadline and m_lastByte.
void NetTransfer::advance(int64_t now) {
    if (m_finished) return;
    auto keep = m_keepAlive;  // the final event may drop the loader's last reference
    // A listener may make the loader let go of this transfer, so it holds itself until the turn is
    // over.
    auto self = shared_from_this();
    URLLoader* o = m_owner;
    if (!o) return;
    if (m_kind == Kind::Refused) {
        finish();
        m_keepAlive.reset();
        o->onFail(m_refusalType, m_refusal, 0);
        return;
    }
    if (m_kind == Kind::File) {
        advanceFile();
        return;
    }
    // What the worker recorded up to now, in one piece: the end is never
    // seen ahead of bytes that came before it.
    HttpExchange::Snapshot s = m_http->take();
    // A code of 0 means no answer arrived, so a failed connection reports neither open nor status.
    // Redirects being followed leave headersDone false and stay unseen.
    if ((s.headersDone || s.done) && !m_openSent && s.code > 0) {
        m_openSent = true;
        o->onOpen();
        if (!m_owner) return;
        o->onStatus(s.code, std::move(s.headers), s.effectiveUrl);
        if (!m_owner) return;
    }
    if (!s.body.empty()) {
        // The total is never below what has arrived: a stated 100 with 40 received gives 100, with
        // 250 received gives 250, and an unknown length gives the received count.
        const uint64_t total = s.contentLength > 0 ? static_cast<uint64_t>(s.contentLength) : 0;
        o->onProgress(std::move(s.body), std::max(total, s.received));
        if (!m_owner) return;
    }
    if (s.done) {
        const int code = s.code;
        finish();
        m_keepAlive.reset();
        // Tested before the failure kind, because an oversized answer leaves that at None and
        // could pass for a complete one.
        if (s.tooLarge) {
            o->onFail(ErrorEvent::IO_ERROR, "Answer larger than " + std::to_string(m_maxBytes) + " bytes: " + m_url, 0);
        } else if (s.failure == HttpExchange::Failure::None) {
            // The body of an error answer has already gone out as progress; only the ending
            // differs.
            if (code >= 400) {
                o->onFail(ErrorEvent::IO_ERROR, "HTTP status " + std::to_string(code) + ": " + m_url, code);
            } else if (!m_followRedirects && code >= 300) {
                o->onFail(ErrorEvent::IO_ERROR, "Redirect refused (HTTP status " + std::to_string(code) + "): " + m_url,
                          code);
            } else {
                o->onDone();
            }
        } else {
            o->onFail(s.failure == HttpExchange::Failure::Security ? ErrorEvent::SECURITY_ERROR : ErrorEvent::IO_ERROR,
                      s.failureText + ": " + m_url, 0);
        }
        return;
    }
    // Counts from the turn that sees the data, not from its arrival. The limits come after the
    // done branch, so an answer already complete wins over a deadline that has just passed.
    if (s.activity) m_lastByte = now;
    const bool whole = m_deadline >= 0 && now >= m_deadline;
    const bool idle = m_idleMs > 0 && now - m_lastByte >= m_idleMs;
    if (whole || idle) {
        finish();
        m_keepAlive.reset();
        o->onFail(ErrorEvent::IO_ERROR,
                  whole ? "Load timed out: " + m_url
                        : "Load timed out (no data for " + std::to_string(m_idleMs) + " ms): " + m_url,
                  0);
    }
}

void NetTransfer::advanceFile() {
    URLLoader* o = m_owner;
    finish();
    // advance() still holds the loader through its own local reference while the events below run.
    m_keepAlive.reset();
    bool tooLarge = false;
    bool refused = false;
    // Large package files (fonts, atlases) are mapped, not copied: nothing
    // rewrites the application folder while the game runs. Other files are
    // read, as a file cut short under a mapping would fault its reader.
    auto read = m_inApplication ? File::readBelow(m_base, m_path, m_maxBytes, &tooLarge, &refused, true)
                                : readFileShared(m_path, m_maxBytes, &tooLarge, false);
    if (!read) {
        o->onFail(ErrorEvent::IO_ERROR,
                  tooLarge  ? "File larger than " + std::to_string(m_maxBytes) + " bytes: " + m_url
                  : refused ? "File not found: " + m_url + " (" + read.error().message + ")"
                            : "File not found: " + m_url,
                  0);
        return;
    }
    SharedBytes bytes = std::move(read).value();
    m_owner = o;  // events below may close the loader, which clears this
    o->onOpen();
    if (!m_owner) return;
    o->onStatus(0, {}, m_url);
    if (!m_owner) return;
    o->onFile(std::move(bytes));
    if (!m_owner) return;
    // Cleared before the last event, after which this transfer has nothing more to tell the
    // loader.
    m_owner = nullptr;
    o->onDone();
}

}  // namespace platform
