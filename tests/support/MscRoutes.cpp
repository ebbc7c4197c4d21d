/*
 * Answers message-centre requests from memory: handle() records the query, checks the session's
 * token, applies a scripted fault and then issues a send key, stores gifts or renders the inbox.
 * Tests prepare sessions, faults and waiting gifts beforehand and read gifts and queries back
 * afterwards. The public methods share this state under one mutex, and inboxPage() relies on
 * handle() already holding it.
 */
#include "support/MscRoutes.h"

#include <sstream>

namespace qrxtest {

namespace {
// Percent-encodes a value for a link's query string, so "a b" becomes "a%20b". The loop variable
// is unsigned so that bytes above 127 still give table indexes from 0 to 15.
std::string enc(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += {'%', hex[c >> 4], hex[c & 15]};
    }
    return out;
}
// Escapes in a single pass over the input, so the ampersands it writes are not escaped again.
std::string html(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}
}  // namespace

void MscRoutes::bindSession(const std::string& qid, const std::string& authToken) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_tokens[qid] = authToken;
}

void MscRoutes::setFault(const std::string& op, Fault f) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_faults[op] = f;
}

void MscRoutes::addWaiting(const std::string& from, const std::string& to, const std::string& item) {
    std::lock_guard<std::mutex> l(m_mutex);
    // Gifts stay in the list after being accepted, so size plus one is a fresh id: the third gift
    // gets 3.
    m_gifts.push_back({static_cast<int>(m_gifts.size()) + 1, from, to, item, false});
}

std::vector<MscRoutes::Gift> MscRoutes::gifts() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_gifts;
}

std::vector<MscRoutes::Query> MscRoutes::received() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_received;
}

void MscRoutes::clearReceived() {
    std::lock_guard<std::mutex> l(m_mutex);
    m_received.clear();
}

// Builds the page from gifts that are still unaccepted, so an accept has to mark its gift before
// calling this. Takes no lock itself, as the mutex is not recursive and the caller holds it.
std::string MscRoutes::inboxPage(const std::string& qid, const Query& q, const std::string& report) {
    int waiting = 0;
    std::ostringstream links;
    for (const auto& g : m_gifts) {
        if (g.to != qid || g.accepted) continue;
        ++waiting;
        links << "<li><a href=\"kalith_msc.php?action=accept&amp;id=" << g.id << "&amp;qid=" << enc(qid)
              << "&amp;authToken=" << enc(q.at("authToken")) << "\">Accept " << html(g.item) << " from " << html(g.from)
              << "</a></li>\n";
    }
    const bool emptyTitle = m_faults["inbox"] == Fault::EmptyTitle;
    std::ostringstream page;
    // The title alone carries the real count. The script's 999 and the outside link's 77 differ
    // from it, so a client reading the count from the wrong place shows up.
    page << "<html><head><title>" << (emptyTitle ? "" : "Message Center#count=" + std::to_string(waiting) + report)
         << "</title>"
         << "<script>document.title='#count=999';</script></head><body>\n<h1>Message Center</h1>\n<p>" << waiting
         << " waiting</p><ul>\n"
         << links.str() << "</ul>\n<p><a href=\"http://elsewhere.example/track#count=77\">More games</a></p>"
         << "</body></html>";
    return page.str();
}

MscRoutes::Reply MscRoutes::handle(const std::string& page, const Query& query) {
    std::lock_guard<std::mutex> l(m_mutex);
    // Recorded before the token check and the faults, so received() also lists refused requests.
    Query seen = query;
    seen["_page"] = page;
    m_received.push_back(seen);
    auto get = [&](const char* n) {
        auto it = query.find(n);
        return it == query.end() ? std::string() : it->second;
    };
    const std::string action = get("action"), qid = get("qid");
    // The key page is recognised by its name whatever its action; on other pages a missing action
    // means the inbox.
    const std::string op = page == "kalith_msc.json" ? "sendkey" : action.empty() ? "inbox" : action;
    const Fault fault = m_faults.count(op) ? m_faults[op] : Fault::None;
    auto token = m_tokens.find(qid);
    // Comes before the faults: a request without a valid session gets 403 even while a 500 is
    // scripted.
    if (qid.empty() || token == m_tokens.end() || token->second != get("authToken"))
        return {403, Json{{"error", "not signed in"}}.dump()};
    if (fault == Fault::Status500) return {500, "{}"};
    if (op == "sendkey") {
        if (fault == Fault::NotJson) return {200, "<html>busy</html>", "text/html"};
        if (fault == Fault::NoKey) return {200, Json{{"status", "ok"}}.dump()};
        return {200, Json{{"sendkey", "sk-" + std::to_string(++m_keys)}}.dump()};
    }
    if (op == "sendRequest") {
        if (fault == Fault::NoSuccess) return {200, Json{{"status", "queued"}}.dump()};
        const Json data = Json::parse(get("requestData"), nullptr, false);
        if (get("sendkey").rfind("sk-", 0) != 0 || !data.is_object())
            return {400, Json{{"error", "bad request"}}.dump()};
        std::stringstream ids(get("recipientIds"));
        std::string to;
        // One gift per listed recipient: "7,8" stores two. An empty list stores none and still
        // reports success.
        while (std::getline(ids, to, ','))
            m_gifts.push_back({static_cast<int>(m_gifts.size()) + 1, qid, to, data.value("itemName", ""), false});
        return {200, Json{{"success", true}}.dump()};
    }
    if (op == "inbox") {
        if (fault == Fault::ForeignRedirect) return {302, "", "text/html", "http://elsewhere.example/#count=42"};
        return {200, inboxPage(qid, query, ""), "text/html"};
    }
    if (op == "accept") {
        std::string report;
        for (auto& g : m_gifts)
            if (std::to_string(g.id) == get("id") && g.to == qid && !g.accepted) {
                g.accepted = true;
                // With two gifts waiting, accepting one gives a title ending in
                // "#count=1:operations=" and the item. An unknown or already accepted id leaves
                // the report empty and just shows the inbox.
                report = ":operations=" + g.item;
                // Runs with the mutex held, so the callback must not call back into methods that
                // lock it.
                if (onAccept) onAccept(g);
            }
        return {200, inboxPage(qid, query, report), "text/html"};
    }
    return {404, "{}"};
}

}  // namespace qrxtest
