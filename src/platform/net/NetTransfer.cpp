#include "platform/net/NetTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/codec/Uri.h"
#include "platform/events/Event.h"
#include "platform/io/File.h"
#include "platform/net/NetworkPump.h"
#include "platform/net/URLLoader.h"
#include "platform/time/Scheduler.h"

namespace platform {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

std::string trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

/// Whether a redirect's Location names a scheme other than http(s), the
/// scheme read as Uri::parse reads it; a relative location keeps the
/// request's own.
bool leavesHttp(const std::string& location) {
    const std::string head = location.substr(0, location.find_first_of("/?#"));
    auto uri = Uri::parse(head);
    if (!uri) return head.find(':') != std::string::npos;
    return !uri->scheme.empty() && uri->scheme != "http" && uri->scheme != "https";
}

std::string bodyText(const URLRequest& r) {
    if (auto* s = std::get_if<std::string>(&r.data)) return *s;
    if (auto* b = std::get_if<Bytes>(&r.data)) return std::string(b->begin(), b->end());
    if (auto* v = std::get_if<URLVariables>(&r.data)) return v->toString();
    return {};
}

}  // namespace

NetTransfer::NetTransfer(URLLoader& owner, const URLRequest& request) : m_owner(&owner), m_url(request.url) {
    auto& pump = NetworkPump::getInstance();
    m_maxBytes = pump.maxResponseBytes();
    const int64_t now = pump.deadlineNow();
    const int64_t timeout = request.timeoutMs == 0 ? pump.defaultTimeoutMs() : request.timeoutMs;
    if (timeout > 0) m_deadline = now + timeout;
    m_idleMs = request.idleTimeoutMs == 0 ? pump.defaultIdleTimeoutMs() : request.idleTimeoutMs;
    m_lastByte = now;

    for (const auto& h : request.requestHeaders) {
        if (h.name.empty() || hasLineBreak(h.name) || hasLineBreak(h.value) || h.name.find(':') != std::string::npos) {
            m_kind = Kind::Refused;
            m_refusalType = ErrorEvent::SECURITY_ERROR;
            m_refusal = "Request header refused: " + h.name;
            return;
        }
    }

    auto uri = Uri::parse(request.url);
    std::string scheme = uri ? uri->scheme : std::string();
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
        if (!uri) path = path.substr(0, path.find_first_of("?#"));
        auto decoded = QueryString::decodeComponent(path, false);
        path = decoded ? decoded.value() : path;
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
        m_path = lead == std::string::npos ? "" : path.substr(lead);
        m_base = pump.baseDirectory();
        m_inApplication = true;
        return;
    }
    m_kind = Kind::Refused;
    m_refusalType = ErrorEvent::SECURITY_ERROR;
    m_refusal = "Scheme not allowed: " + request.url;
}

NetTransfer::~NetTransfer() { releaseCurl(); }

void NetTransfer::setupHttp(const URLRequest& r) {
    static const bool inited = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)inited;
    CURL* e = curl_easy_init();
    m_easy = e;
    std::string url = r.url;
    std::string body = bodyText(r);
    const bool isGet = r.method == URLRequestMethod::GET;
    if (isGet && !body.empty()) {
        auto hash = url.find('#');
        if (hash != std::string::npos) url.resize(hash);
        url += (url.find('?') == std::string::npos ? "?" : "&") + body;
    }
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    m_followRedirects = r.followRedirects;
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &NetTransfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &NetTransfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);

    curl_slist* list = nullptr;
    bool hasContentType = false;
    for (const auto& h : r.requestHeaders) {
        if (lower(h.name) == "content-type") hasContentType = true;
        // "Name;" is curl's way to send a header with an empty value.
        std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
        list = curl_slist_append(list, line.c_str());
    }
    if (!isGet) {
        if (r.method == URLRequestMethod::POST) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
        } else {
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        }
        if (r.method == URLRequestMethod::POST || !body.empty()) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
            if (!hasContentType && !r.contentType.empty() && !hasLineBreak(r.contentType)) {
                list = curl_slist_append(list, ("Content-Type: " + r.contentType).c_str());
            }
        }
        list = curl_slist_append(list, "Expect:");
    }
    m_headerList = list;
    if (list) curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
}

void NetTransfer::start(NetworkPump& pump) {
    m_pump = &pump;
    m_keepAlive = m_owner->weak_from_this().lock();
    if (m_kind == Kind::Http) {
        curl_multi_add_handle(static_cast<CURLM*>(pump.m_multi), static_cast<CURL*>(m_easy));
        ++pump.m_handles;
    }
}

void NetTransfer::releaseCurl() {
    if (m_easy) {
        if (m_pump) {
            curl_multi_remove_handle(static_cast<CURLM*>(m_pump->m_multi), static_cast<CURL*>(m_easy));
            --m_pump->m_handles;
        }
        curl_easy_cleanup(static_cast<CURL*>(m_easy));
        m_easy = nullptr;
    }
    if (m_headerList) {
        curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
        m_headerList = nullptr;
    }
}

void NetTransfer::finish() {
    m_finished = true;
    releaseCurl();
}

void NetTransfer::cancel() {
    m_owner = nullptr;
    if (m_finished) return;
    finish();
    m_keepAlive.reset();
}

size_t NetTransfer::onHeader(char* data, size_t size, size_t n, void* self) {
    auto* t = static_cast<NetTransfer*>(self);
    t->m_activity = true;
    std::string line(data, size * n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new header block (after a redirect or a 100 Continue).
        t->m_headers.clear();
        auto sp = line.find(' ');
        t->m_code = sp == std::string::npos ? 0 : std::atoi(line.c_str() + sp + 1);
    } else if (line == "\r\n" || line == "\n") {
        bool redirect = false;
        if (t->m_code >= 300 && t->m_code < 400) {
            for (const auto& h : t->m_headers) {
                if (lower(h.name) != "location") continue;
                redirect = true;
                if (leavesHttp(h.value)) t->m_redirectRefused = true;
            }
        }
        if (t->m_code >= 200 && !redirect) t->m_headersDone = true;
    } else {
        auto colon = line.find(':');
        if (colon != std::string::npos)
            t->m_headers.push_back({trim(line.substr(0, colon)), trim(line.substr(colon + 1))});
    }
    return size * n;
}

size_t NetTransfer::onBody(char* data, size_t size, size_t n, void* self) {
    auto* t = static_cast<NetTransfer*>(self);
    if (t->m_received + size * n > t->m_maxBytes) {
        t->m_tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->m_headersDone = true;
    t->m_activity = true;
    t->m_pending.append(data, size * n);
    t->m_received += size * n;
    return size * n;
}

void NetTransfer::advance(int64_t now) {
    if (m_finished) return;
    auto keep = m_keepAlive;  // the final event may drop the loader's last reference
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
    if ((m_headersDone || m_curlDone) && !m_openSent && m_code > 0) {
        m_openSent = true;
        o->onOpen();
        if (!m_owner) return;
        char* eff = nullptr;
        curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_EFFECTIVE_URL, &eff);
        o->onStatus(m_code, m_headers, eff ? eff : m_url);
        if (!m_owner) return;
    }
    if (!m_pending.empty()) {
        curl_off_t len = -1;
        curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len);
        uint64_t total = len > 0 ? static_cast<uint64_t>(len) : 0;
        o->onProgress(std::move(m_pending), std::max(total, m_received));
        m_pending.clear();
        if (!m_owner) return;
    }
    if (m_curlDone) {
        const auto result = static_cast<CURLcode>(m_curlResult);
        const int code = m_code;
        finish();
        m_keepAlive.reset();
        if (m_tooLarge) {
            o->onFail(ErrorEvent::IO_ERROR, "Answer larger than " + std::to_string(m_maxBytes) + " bytes: " + m_url, 0);
        } else if (result == CURLE_OK) {
            if (code >= 400) {
                o->onFail(ErrorEvent::IO_ERROR, "HTTP status " + std::to_string(code) + ": " + m_url, code);
            } else if (!m_followRedirects && code >= 300) {
                o->onFail(ErrorEvent::IO_ERROR, "Redirect refused (HTTP status " + std::to_string(code) + "): " + m_url,
                          code);
            } else {
                o->onDone();
            }
        } else if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE ||
                   result == CURLE_SSL_CERTPROBLEM || (result == CURLE_UNSUPPORTED_PROTOCOL && m_redirectRefused)) {
            // A reply that is not HTTP at all also reads as an unsupported
            // protocol to curl: that one is an I/O error like any broken answer.
            o->onFail(ErrorEvent::SECURITY_ERROR, std::string(curl_easy_strerror(result)) + ": " + m_url, 0);
        } else {
            o->onFail(ErrorEvent::IO_ERROR, std::string(curl_easy_strerror(result)) + ": " + m_url, 0);
        }
        return;
    }
    if (m_activity) {
        m_activity = false;
        m_lastByte = now;
    }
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
    m_owner = nullptr;
    o->onDone();
}

}  // namespace platform
