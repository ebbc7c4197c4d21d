/*
 * Runs a loopback HTTP data service for tests, with per-user blobs, deltas, friend graph and meta
 * fields held in memory. A request to the data or meta-query paths passes an operation check, a
 * token check, optional decompression and a possible injected fault, and then goes to handle or
 * handleMqs, whose JSON answer gets the time added. Errors from those two travel inside an HTTP
 * 200 body. Handlers and the tests' own accessors share the user map, the counters and the fault
 * table under one non-recursive mutex, so a method that holds it must not call another that locks
 * it.
 */
#include "support/CorvaneTestService.h"

#include <openssl/hmac.h>
#include <zlib.h>

#include <chrono>
#include <regex>

#include "platform/codec/Base64.h"
#include "platform/codec/Hex.h"

namespace qrxtest {

namespace {
using Json = nlohmann::ordered_json;

// Unpacks a zlib-wrapped stream into out and returns true only if the stream reached its proper
// end. On false, out may hold the part decoded so far, so callers must not use it.
bool inflate(const std::string& in, std::string& out) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    char buf[16384];
    int rc = Z_OK;
    out.clear();
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        // The leading :: picks zlib's function rather than this overload. Truncated input ends the
        // loop too: once no progress is possible zlib returns Z_BUF_ERROR, which is neither Z_OK
        // nor Z_STREAM_END.
        rc = ::inflate(&zs, Z_NO_FLUSH);
        out.append(buf, sizeof buf - zs.avail_out);
        // Caps the output at 64 MiB so a small body can't expand without bound. The check follows
        // the append, so out can pass the cap by less than one buffer, and even a stream that has
        // just ended is then refused.
        if (out.size() > 64u * 1024u * 1024u) rc = Z_MEM_ERROR;
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

// Splits on sep and drops empty parts: "a,,b," gives "a" and "b", and an empty string gives an
// empty list. Positions in the result therefore count only the non-empty parts.
std::vector<std::string> splitList(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        const size_t at = s.find(sep, start);
        std::string part = s.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!part.empty()) out.push_back(part);
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

std::string b64(const std::string& s) { return platform::Base64::encode(s); }
}  // namespace

int64_t CorvaneTestService::nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Routes are registered in the body, after every member is built, because the handlers capture
// this and use the mutex and maps.
CorvaneTestService::CorvaneTestService(int port, std::string key) : m_server(port), m_key(std::move(key)) { route(); }

// m_server is declared ahead of m_mutex and m_users, so without this call those members would be
// destroyed while the server still existed.
CorvaneTestService::~CorvaneTestService() { m_server.stop(); }  // before the state its handlers read

// Takes the lock once for the whole copy, so blobs, deltas and the id counter belong to the same
// moment. Faults, log entries, the upload and refusal counts and the grant key are left out.
CorvaneTestService::Json CorvaneTestService::snapshot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    Json users = Json::object();
    for (const auto& [qid, u] : m_users) {
        Json blobs = Json::object(), deltas = Json::array();
        // Blobs are bytes: base64 keeps them whole in JSON.
        for (const auto& [type, b] : u.blobs)
            blobs[type] = {{"bytes", platform::Base64::encode(b.bytes)}, {"version", b.version}};
        for (const auto& d : u.deltas)
            deltas.push_back({{"id", d.id},
                              {"type", d.type},
                              {"bytes", platform::Base64::encode(d.bytes)},
                              {"from", d.from},
                              {"expires", d.expires}});
        users[qid] = {
            {"blobs", blobs}, {"deltas", deltas}, {"graph", u.graph}, {"meta", u.meta}, {"metaVersion", u.metaVersion}};
    }
    // The counter is kept with the accounts so that versions and delta ids handed out after a
    // restore continue after the ones already stored.
    return Json{{"users", users}, {"nextId", m_nextId}};
}

// Replaces all accounts with those in a snapshot. A state without a "users" object returns before
// anything is cleared, leaving the present accounts as they were. Missing or wrongly typed blobs,
// deltas, graph or meta sections become empty ones.
void CorvaneTestService::restore(const Json& state) {
    if (!state.is_object() || !state.contains("users") || !state["users"].is_object()) return;
    // Turns a Base64 field back into bytes. A value that is not a string, or text that does not
    // decode, becomes an empty string.
    auto text = [](const Json& v) {
        auto bytes = platform::Base64::decode(v.is_string() ? v.get<std::string>() : std::string());
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    };
    // Static because member returns a reference to it when a key is absent, and that reference
    // must outlive the lambda's call. Being null, it fails the is_object and is_array tests below,
    // so the section is skipped.
    static const Json none;
    auto member = [](const Json& o, const char* key) -> const Json& {
        const auto it = o.find(key);
        return it == o.end() ? none : *it;
    };
    std::lock_guard<std::mutex> lock(m_mutex);
    m_users.clear();
    const Json& users = state["users"];
    for (auto u = users.begin(); u != users.end(); ++u) {
        User& user = m_users[u.key()];
        const Json& blobs = member(*u, "blobs");
        if (blobs.is_object())
            for (auto b = blobs.begin(); b != blobs.end(); ++b)
                user.blobs[b.key()] = StoredBlob{text(member(*b, "bytes")), b->value("version", int64_t{0})};
        const Json& deltas = member(*u, "deltas");
        if (deltas.is_array())
            for (const auto& d : deltas)
                user.deltas.push_back(StoredDelta{d.value("id", ""), d.value("type", ""), text(member(d, "bytes")),
                                                  d.value("from", ""), d.value("expires", int64_t{0})});
        const Json& graph = member(*u, "graph");
        if (graph.is_array())
            for (const auto& g : graph)
                if (g.is_string()) user.graph.insert(g.get<std::string>());
        const Json& meta = member(*u, "meta");
        // Meta has to stay an object, since meta.user.update assigns into it by key.
        user.meta = meta.is_object() ? meta : Json::object();
        user.metaVersion = u->value("metaVersion", int64_t{0});
    }
    // A state without "nextId" keeps the running counter instead of starting again at 1.
    m_nextId = state.value("nextId", m_nextId);
}

// Returns the HMAC-SHA256 of the body as hex: 32 bytes, so 64 characters. issueToken and
// checkToken both go through here, so the two sides agree on the encoding.
std::string CorvaneTestService::sign(const std::string& body) const {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), m_key.data(), static_cast<int>(m_key.size()),
         reinterpret_cast<const unsigned char*>(body.data()), body.size(), mac, &len);
    return platform::Hex::encode(platform::Bytes(mac, mac + len));
}

// Builds "cv:<qid>.<expiry>.<flags>|<signature>", where the signature covers everything before the
// bar. checkToken takes this apart again, so a change to the layout has to be made in both. A
// negative lifetime gives a correctly signed token that has already expired, useful for testing
// refusals.
std::string CorvaneTestService::issueToken(const std::string& qid, int64_t lifetimeS, int32_t flags) const {
    // Shifting the unsigned form gives the same bytes for negative flags on every compiler.
    const auto f = static_cast<uint32_t>(flags);
    // Four bytes, highest first: flags 258 gives 0, 0, 1, 2. The character-list constructor keeps
    // zero bytes, which a C string would cut off.
    const std::string fb{char(f >> 24), char(f >> 16), char(f >> 8), char(f)};
    const std::string body = "cv:" + qid + "." + std::to_string(nowSeconds() + lifetimeS) + "." + b64(fb);
    return body + "|" + sign(body);
}

// The user named by a well-signed, unexpired token; none otherwise.
std::optional<std::string> CorvaneTestService::checkToken(const std::string& token) const {
    const auto bar = token.find('|');
    if (bar == std::string::npos) return std::nullopt;
    const std::string body = token.substr(0, bar);
    const std::string sig = token.substr(bar + 1);
    // The signature is recomputed from the received body and matched before any field inside it is
    // read.
    const std::string want = sign(body);
    // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // buffers. Its running time does not depend on where they differ.
    if (sig.size() != want.size() || CRYPTO_memcmp(sig.data(), want.data(), sig.size()) != 0) return std::nullopt;
    const auto parts = splitList(body, '.');
    // Needs the id, the expiry and the flags. The flags are only required to be present; their
    // value is not looked at.
    if (parts.size() < 3) return std::nullopt;
    // The expiry second itself still counts as valid: a token that expires at 1000 passes at 1000
    // and fails at 1001.
    if (std::stoll(parts[1]) < nowSeconds()) return std::nullopt;
    const std::string& id = parts[0];
    const auto colon = id.find(':');
    // Drops the prefix up to the first colon, so "cv:alice" names the user "alice". An id without
    // a colon is used whole.
    return colon == std::string::npos ? id : id.substr(colon + 1);
}

// Replaces whatever was left of an earlier fault for the same operation; counts do not add up. The
// name is the one the client sends in X-Operation, or "token" for the token request.
void CorvaneTestService::inject(const std::string& operation, Fault fault, int times) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults[operation] = {fault, times};
}

void CorvaneTestService::clearFaults() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
}

// Uses up one of the operation's injected calls and returns its fault. With times 2, two calls get
// the fault and the third gets None; the spent entry stays in the map with count 0. The lock is
// released on return, so handle and handleMqs can take it afterwards.
CorvaneTestService::Fault CorvaneTestService::takeFault(const std::string& operation) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_faults.find(operation);
    if (it == m_faults.end() || it->second.second <= 0) return Fault::None;
    --it->second.second;
    return it->second.first;
}

void CorvaneTestService::route() {
    // Common path for the data and meta-query services; mqs selects the second. It is copied into
    // each route's handler, since the local lambda is gone once route returns.
    auto serve = [this](const httplib::Request& req, httplib::Response& res, bool mqs) {
        const std::string pathOp = req.matches[1];
        // The logger and meta-query patterns have a single capture group, so their resource stays
        // empty.
        const std::string resource = req.matches.size() > 2 ? std::string(req.matches[2]) : std::string();
        const std::string op = req.get_header_value("X-Operation");
        auto reply = [&](int status, const std::string& body, const char* type = "application/json") {
            res.status = status;
            res.set_content(body, type);
        };
        if (op != pathOp) return reply(400, R"({"error":400,"errorMessage":"operation does not match the path"})");
        const auto qid = checkToken(req.get_header_value("Q-Authorization"));
        if (!qid) return reply(401, R"({"error":401,"errorMessage":"authorization required"})");
        std::string body = req.body;
        // Only the header decides whether the body is unpacked; any other value, or none, passes
        // the bytes through unchanged.
        if (req.get_header_value("Q-Compression") == "gzcompress") {
            std::string plain;
            if (!inflate(req.body, plain)) return reply(400, R"({"error":31,"errorMessage":"bad compressed body"})");
            body = std::move(plain);
        }
        // Taken after the operation, token and compression checks, so a request refused there does
        // not use up a fault. The cases that answer here return before handle or handleMqs, so
        // they leave the accounts untouched.
        switch (takeFault(op)) {
            case Fault::NoReply:
                m_server.sleepFor(600000);
                return reply(504, "");
            case Fault::Http500Json:
                return reply(500, R"({"error":500,"errorMessage":"injected server error"})");
            case Fault::Http500Text:
                return reply(500, "Internal Server Error", "text/plain");
            case Fault::PlainText:
                return reply(200, "oops", "text/plain");
            case Fault::ErrorReply:
                return reply(200, R"({"error":500,"errorMessage":"injected error reply"})");
            // Tied to one operation, as is MissingTypes. Injected for a different one, it uses up
            // a count and the request then goes on to its normal answer.
            case Fault::StaleCas:
                if (op == "user.blob.set")
                    return reply(200, R"({"error":412,"errorMessage":"compare-and-swap token is stale"})");
                break;
            case Fault::MissingTypes:
                if (op == "user.blob.get")
                    return reply(200, Json{{"error", 0}, {"time", nowSeconds()}, {"blobs", Json::object()}}.dump());
                break;
            case Fault::None:
                break;
        }
        Json out;
        if (mqs) {
            // Parsing without exceptions turns bad JSON into a discarded value, which is not an
            // object, so handleMqs answers it with error 31.
            auto parsed = Json::parse(body, nullptr, false);
            out = handleMqs(op, *qid, parsed, req.get_header_value("If-Match"));
        } else {
            out = handle(op, resource, *qid, body, req.get_header_value("If-Match"));
        }
        // Set in one place for both services; the answers returned earlier bypass it, which is why
        // MissingTypes adds its own time.
        out["time"] = nowSeconds();
        reply(200, out.dump());
    };
    // For "/services/user.blob.get.php/a,b" the first group is "user.blob.get" and the second is
    // "a,b", the resource that handle splits.
    m_server.on("POST", R"(/services/([A-Za-z.]+)\.php/(.*))",
                [serve](const httplib::Request& q, httplib::Response& r) { serve(q, r, false); });
    m_server.on("POST", R"(/services/(client\.logger)/)",
                [serve](const httplib::Request& q, httplib::Response& r) { serve(q, r, false); });
    // The inner group does not capture, so the first match is the whole operation, such as
    // "graph.user.add".
    m_server.on("POST", R"(/mqs/((?:graph|query|meta)\.user\.[a-z]+))",
                [serve](const httplib::Request& q, httplib::Response& r) { serve(q, r, true); });
    // The payment back end's credit for a purchase: a delta for the player.
    m_server.on("POST", R"(/grant/([A-Za-z0-9_]+)/([a-z]+))",
                [this](const httplib::Request& req, httplib::Response& res) {
                    bool allowed = false;
                    {
                        std::lock_guard<std::mutex> lock(m_mutex);
                        // The test for an empty key matters: a request without the header yields
                        // an empty string, which would otherwise equal an unset key.
                        allowed = !m_grantKey.empty() && req.get_header_value("Q-Grant-Key") == m_grantKey;
                        if (!allowed) ++m_grantsRefused;
                    }
                    if (!allowed) {
                        res.status = 403;
                        res.set_content(R"({"error":403,"errorMessage":"grant refused"})", "application/json");
                        return;
                    }
                    // grantDelta locks the mutex itself, so the block above has to release it
                    // first.
                    const std::string id = grantDelta(req.matches[1], req.matches[2], req.body);
                    res.set_content(Json{{"error", 0}, {"delta_id", id}}.dump(), "application/json");
                });
    // The mobile web service's token request, as the game's token function sends it.
    m_server.on("POST", R"(/UserInfo/GetCorvaneAuthToken)",
                [this](const httplib::Request& req, httplib::Response& res) {
                    // A form or query parameter is tried first, and the body is read as JSON only
                    // if that gives no qid.
                    std::string qid = req.get_param_value("qid");
                    if (qid.empty()) {
                        auto j = Json::parse(req.body, nullptr, false);
                        if (j.is_object() && j.contains("qid") && j["qid"].is_string())
                            qid = j["qid"].get<std::string>();
                    }
                    // takeFault stands first, so a request without a qid also uses up an injected
                    // "token" fault. Every kind of fault gives the same answer here.
                    if (takeFault("token") != Fault::None || qid.empty()) {
                        res.status = 200;
                        res.set_content(R"({"error":1})", "application/json");
                        return;
                    }
                    res.set_content(Json{{"authtoken", issueToken(qid)}}.dump(), "application/json");
                });
}

void CorvaneTestService::setGrantKey(std::string key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_grantKey = std::move(key);
}

int CorvaneTestService::grantsRefused() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_grantsRefused;
}

void CorvaneTestService::setNewAccountCopy(std::optional<std::string> bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_newAccountCopy = std::move(bytes);
}

// Carries out one data operation for the signed-in user. The lock is held from start to end, so
// comparing a blob's version and replacing it form one step even when uploads arrive together.
CorvaneTestService::Json CorvaneTestService::handle(const std::string& op, const std::string& resource,
                                                    const std::string& qid, const std::string& body,
                                                    const std::string& ifMatch) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Creates an empty user on first contact. The reference stays good when other users are added
    // below, because std::map does not move its elements on insertion.
    User& me = m_users[qid];
    if (op == "user.blob.get") {
        Json blobs = Json::object();
        for (const auto& t : splitList(resource, ',')) {
            // Each asked type gets its own result: the stored bytes with a CAS, the new-account
            // copy without one, or a 404 entry. A missing type does not fail the whole request.
            auto it = me.blobs.find(t);
            if (it == me.blobs.end() && m_newAccountCopy)
                blobs[t] = Json{{"error", 0}, {"blob64", b64(*m_newAccountCopy)}, {"header", nullptr}};
            else if (it == me.blobs.end())
                blobs[t] = Json{{"error", 404}};
            else
                blobs[t] = Json{{"error", 0},
                                {"blob64", b64(it->second.bytes)},
                                {"CAS", std::to_string(it->second.version)},
                                {"header", nullptr}};
        }
        return Json{{"error", 0}, {"blobs", blobs}};
    }
    if (op == "user.blob.set") {
        auto it = me.blobs.find(resource);
        const bool exists = it != me.blobs.end();
        // Compare-and-swap: replacing a stored blob needs its current token;
        // creating one needs none.
        if (exists ? ifMatch != std::to_string(it->second.version) : !ifMatch.empty())
            return Json{{"error", 412}, {"errorMessage", "compare-and-swap token is stale"}};
        // Reached only after the token matched, so a refused upload leaves neither an empty blob
        // nor a higher upload count.
        StoredBlob& b = me.blobs[resource];
        b.bytes = body;
        // One counter serves all blob versions and delta ids. If it stands at 5, this upload
        // returns CAS "5", and the next upload or delta, for whichever user, takes 6. The token
        // therefore changes on each save but need not rise by one.
        b.version = m_nextId++;
        ++m_uploads;
        return Json{{"error", 0}, {"CAS", std::to_string(b.version)}};
    }
    if (op == "user.blob.queryDeltas" || op == "friend.blob.queryDeltas") {
        // The user form reads the caller's own queue; the friend form takes the owner from the
        // resource.
        User& owner = op == "user.blob.queryDeltas" ? me : m_users[resource];
        const Json q = Json::parse(body, nullptr, false);
        if (!q.is_object() || !q.contains("query")) return Json{{"error", 31}, {"errorMessage", "bad delta query"}};
        std::optional<std::string> type;
        const std::string text = q.value("query", "");
        const Json params = q.value("params", Json::object());
        // The typed form counts only with a string bound to "type". Without it the text falls to
        // the next test, does not match there either, and is answered as unsupported.
        if (text == "select * from deltas where type = :type" && params.contains("type") && params["type"].is_string())
            type = params["type"].get<std::string>();
        else if (text != "select * from deltas")
            return Json{{"error", 31}, {"errorMessage", "unsupported delta query"}};
        Json list = Json::array();
        for (const auto& d : owner.deltas) {
            if (type && d.type != *type) continue;
            Json rec{{"delta_id", d.id}, {"v64", b64(d.bytes)}, {"expires", d.expires}, {"type", d.type}};
            // The client can tell a peer's delta from one granted by the service by whether "from"
            // is there.
            if (!d.from.empty()) rec["from"] = d.from;
            list.push_back(rec);
        }
        return Json{{"error", 0}, {"deltas", list}};
    }
    if (op == "user.blob.deleteDeltas") {
        const Json q = Json::parse(body, nullptr, false);
        if (!q.is_object() || !q.contains("deltas") || !q["deltas"].is_array())
            return Json{{"error", 31}, {"errorMessage", "bad delete"}};
        std::set<std::string> ids;
        for (const auto& id : q["deltas"])
            if (id.is_string()) ids.insert(id.get<std::string>());
        // Removes only from the caller's queue. Ids that are not in it are ignored, so repeating a
        // delete still answers with error 0.
        std::erase_if(me.deltas, [&](const StoredDelta& d) { return ids.count(d.id) > 0; });
        return Json{{"error", 0}};
    }
    if (op == "friend.blob.get") {
        // The resource is "<friend>/<types>", so "bob/a,b" reads types a and b of bob. The first
        // slash divides them.
        const auto slash = resource.find('/');
        if (slash == std::string::npos) return Json{{"error", 31}};
        User& f = m_users[resource.substr(0, slash)];
        Json blobs = Json::object();
        for (const auto& t : splitList(resource.substr(slash + 1), ',')) {
            auto it = f.blobs.find(t);
            // A friend's blob comes without a CAS, and the new-account copy is not applied here.
            blobs[t] =
                it == f.blobs.end() ? Json{{"error", 404}} : Json{{"error", 0}, {"blob64", b64(it->second.bytes)}};
        }
        return Json{{"error", 0}, {"blobs", blobs}};
    }
    if (op == "friend.blob.addDelta") {
        const auto slash = resource.find('/');
        if (slash == std::string::npos) return Json{{"error", 31}};
        // The sender is taken from the checked token rather than from the request body. The delta
        // expires 86400 seconds, one day, from now.
        StoredDelta d{std::to_string(m_nextId++), resource.substr(slash + 1), body, qid, nowSeconds() + 86400};
        m_users[resource.substr(0, slash)].deltas.push_back(d);
        return Json{{"error", 0}, {"delta_id", d.id}};
    }
    if (op == "client.logger") {
        const Json entries = Json::parse(body, nullptr, false);
        // Keeps the string entries of an array; other content is dropped, yet the answer is still
        // a success.
        if (entries.is_array())
            for (const auto& e : entries)
                if (e.is_string()) m_logs.push_back(e.get<std::string>());
        return Json{{"error", 0}};
    }
    return Json{{"error", 404}, {"errorMessage", "unknown operation"}};
}

// Carries out one meta-query operation under the lock. Each answer has a "status" with the error
// code and a "result", which is an empty object on failure.
CorvaneTestService::Json CorvaneTestService::handleMqs(const std::string& op, const std::string& qid, const Json& body,
                                                       const std::string& ifMatch) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto status = [](int e, const std::string& m = "") { return Json{{"error", e}, {"message", m}}; };
    // The version must be the string "1"; a request without it counts as a bad one.
    if (!body.is_object() || body.value("version", "") != "1")
        return Json{{"status", status(31, "bad request")}, {"result", Json::object()}};
    User& me = m_users[qid];
    std::vector<std::string> ids;
    // A missing list leaves ids empty, so add and remove then change nothing but still succeed.
    if (body.contains("uid-list") && body["uid-list"].is_array())
        for (const auto& id : body["uid-list"])
            if (id.is_string()) ids.push_back(id.get<std::string>());
    if (op == "graph.user.add") {
        for (const auto& id : ids) me.graph.insert(id);
        return Json{{"status", status(0)}, {"result", Json::object()}};
    }
    if (op == "graph.user.remove") {
        for (const auto& id : ids) me.graph.erase(id);
        return Json{{"status", status(0)}, {"result", Json::object()}};
    }
    if (op == "graph.user.checkmembership") {
        Json r = Json::object();
        // Answers true or false for each asked id, so unknown ids appear as false rather than
        // being left out.
        for (const auto& id : ids) r[id] = me.graph.count(id) > 0;
        return Json{{"status", status(0)}, {"result", r}};
    }
    // Both operations list the whole graph, in the set's sorted order. Only the query form must
    // also carry the one supported statement.
    if (op == "graph.user.getmembers" || op == "query.user.graph") {
        if (op == "query.user.graph" && body.value("stmt", "") != "select *")
            return Json{{"status", status(31, "unsupported statement")}, {"result", Json::object()}};
        Json data = Json::array();
        for (const auto& id : me.graph) data.push_back(Json{{"qid", id}});
        return Json{{"status", status(0)}, {"result", Json{{"data", data}}}};
    }
    if (op == "meta.user.get")
        return Json{{"status", status(0)},
                    {"result", Json{{"fields", me.meta}, {"cas", std::to_string(me.metaVersion)}}}};
    if (op == "meta.user.update") {
        // An update without a token is accepted, unlike a blob upload over an existing blob. With
        // metaVersion 3, "2" is refused as stale, while "3" or no token goes through and returns
        // cas "4".
        if (!ifMatch.empty() && ifMatch != std::to_string(me.metaVersion))
            return Json{{"status", status(412, "stale")}, {"result", Json::object()}};
        const Json fields = body.value("fields", Json::object());
        // Merges key by key: fields not named in the update keep their values, and a null is
        // stored as a value, not taken as a removal.
        for (auto it = fields.begin(); it != fields.end(); ++it) me.meta[it.key()] = it.value();
        ++me.metaVersion;
        return Json{{"status", status(0)}, {"result", Json{{"cas", std::to_string(me.metaVersion)}}}};
    }
    return Json{{"status", status(404, "unknown operation")}, {"result", Json::object()}};
}

std::vector<std::string> CorvaneTestService::accounts() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    // Users also come into being through a mere read or a delta sent to them, so those without
    // blobs are skipped.
    for (const auto& [qid, u] : m_users)
        if (!u.blobs.empty()) out.push_back(qid);
    return out;
}

std::optional<std::string> CorvaneTestService::blob(const std::string& qid, const std::string& type) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto u = m_users.find(qid);
    if (u == m_users.end()) return std::nullopt;
    auto b = u->second.blobs.find(type);
    if (b == u->second.blobs.end()) return std::nullopt;
    return b->second.bytes;
}

// Returns an empty string when the user or blob doesn't exist, which is also the If-Match value
// that user.blob.set expects when it creates a blob.
std::string CorvaneTestService::cas(const std::string& qid, const std::string& type) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto u = m_users.find(qid);
    if (u == m_users.end()) return "";
    auto b = u->second.blobs.find(type);
    return b == u->second.blobs.end() ? "" : std::to_string(b->second.version);
}

// Overwrites without comparing tokens and without counting as an upload. The fresh version makes
// any CAS a client already holds stale, so its next upload gets a 412.
std::string CorvaneTestService::putBlob(const std::string& qid, const std::string& type, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    StoredBlob& b = m_users[qid].blobs[type];
    b.bytes = bytes;
    b.version = m_nextId++;
    return std::to_string(b.version);
}

std::string CorvaneTestService::grantDelta(const std::string& qid, const std::string& type, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The empty sender marks the delta as granted by the service, and queryDeltas then leaves out
    // "from".
    StoredDelta d{std::to_string(m_nextId++), type, bytes, "", nowSeconds() + 86400};
    m_users[qid].deltas.push_back(d);
    return d.id;
}

// Gives copies with the bytes raw, not in Base64 as in snapshot. An unknown user yields an empty
// list and is not created.
std::vector<CorvaneTestService::Json> CorvaneTestService::deltas(const std::string& qid) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Json> out;
    auto u = m_users.find(qid);
    if (u != m_users.end())
        for (const auto& d : u->second.deltas)
            out.push_back(Json{{"id", d.id}, {"type", d.type}, {"bytes", d.bytes}, {"from", d.from}});
    return out;
}

std::set<std::string> CorvaneTestService::graph(const std::string& qid) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto u = m_users.find(qid);
    return u == m_users.end() ? std::set<std::string>{} : u->second.graph;
}

std::vector<std::string> CorvaneTestService::logEntries() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_logs;
}

// Counts accepted user.blob.set calls over all users; refused ones are not included.
int CorvaneTestService::uploads() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_uploads;
}

}  // namespace qrxtest
