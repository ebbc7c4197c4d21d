/*
 * Sends graph, query and user meta operations to the query server and hands each reply's status
 * and result to a callback. The public methods only name the operation and its members; request()
 * builds the body, posts it and routes the answer. Meta adds state on top: it remembers the latest
 * "cas" value for conditional updates and lets one update run at a time, merging those that arrive
 * meanwhile into a single follow-up.
 */
#include "corvane/client/MetaQuery.h"

#include "corvane/client/Corvane.h"
#include "corvane/client/Trace.h"
#include "platform/codec/Json.h"

namespace corvane {

namespace {
void trace(const std::string& line) { Trace::line(line); }
// Has the same shape as a server status, so callbacks read transport failures and server errors
// alike.
Json unknownStatus() { return Json{{"error", ErrorCodes::UNKNOWN}, {"message", "Unknown Error"}}; }
}  // namespace

// A missing, empty or non-text "mqs_url" leaves the server address as it was. The address is read
// at each request, so this has to run before the first one.
bool MqsService::init() {
    const Json& fv = parent().flashvars();
    if (fv.is_object()) {
        auto it = fv.find("mqs_url");
        if (it != fv.end() && it->is_string() && !it->get<std::string>().empty())
            META_QUERY_SERVER = it->get<std::string>();
    }
    return true;
}

void MqsService::request(const std::string& operation, Json members, MqsCallback callback,
                         const std::string& startWords, const std::string& replyWords,
                         std::vector<std::pair<std::string, std::string>> headers,
                         std::function<void(const Json&)> onReply, std::function<void()> onFailure) {
    Json body = Json::object();
    body["version"] = MQS_VERSION;
    // Members are copied after the version, so a member called "version" would replace it.
    for (auto it = members.begin(); it != members.end(); ++it) body[it.key()] = it.value();
    try {
        auto op = UserOperation::create(operation, parent().auth(), META_QUERY_SERVER + operation, false);
        // The handlers may run after the service is gone, and those passed in by Meta capture a
        // plain `this`. The weak pointer lets them notice that and return without touching it.
        std::weak_ptr<bool> alive = m_alive;
        op->run(
            [alive, callback, onReply, replyWords](const Json& reply) {
                if (alive.expired()) return;
                // Runs ahead of the caller's callback, so state such as m_cas is already current
                // when the callback starts another request.
                if (onReply) onReply(reply);
                if (!callback) return;
                try {
                    // Absent members are passed as JSON null. The try block also covers the
                    // callback itself, so an exception thrown there is traced as a decoding error
                    // and then passed on.
                    callback(reply.value("status", Json()), reply.value("result", Json()));
                } catch (...) {
                    trace("error in trying to decode the response from " + replyWords);
                    throw;
                }
            },
            [alive, callback, onFailure](const Json&) {
                if (alive.expired()) return;
                if (onFailure) onFailure();
                if (callback) callback(unknownStatus(), Json());
            },
            Headers(headers.begin(), headers.end()), platform::toBytes(platform::Json::stringify(body)));
    } catch (...) {
        trace("error while " + startWords);
        throw;
    }
}

// ---- Graph.

void Graph::userAddToGraph(const std::string& graphType, const std::vector<std::string>& ids, MqsCallback cb) {
    request("graph.user.add", Json{{"uid-list", ids}, {"graph-type", graphType}}, std::move(cb), "add to graph",
            "add to graph");
}
void Graph::userRemoveFromGraph(const std::string& graphType, const std::vector<std::string>& ids, MqsCallback cb) {
    request("graph.user.remove", Json{{"uid-list", ids}, {"graph-type", graphType}}, std::move(cb),
            "removing from graph", "remove from graph");
}
void Graph::areUsersGraphMembers(const std::string& graphType, const std::vector<std::string>& ids, MqsCallback cb) {
    request("graph.user.checkmembership", Json{{"uid-list", ids}, {"graph-type", graphType}}, std::move(cb),
            "checking members from graph", "are users graph members");
}
void Graph::getGraphMembers(const std::vector<std::string>& graphTypes, MqsCallback cb) {
    // A braced list with a single name/value pair still becomes an object, not an array. Unlike
    // the calls above, "graph-type" carries a list here.
    request("graph.user.getmembers", Json{{"graph-type", graphTypes}}, std::move(cb), "getting members for graph",
            "get graph members");
}
void Graph::getGraphMembersConfirmation(const std::vector<std::string>& graphTypes, MqsCallback cb) {
    request("graph.user.getconfirmlist", Json{{"graph-type", graphTypes}}, std::move(cb),
            "getting conform list for graph", "get confirm list");
}
void Graph::getGraphMembersWaiting(const std::vector<std::string>& graphTypes, MqsCallback cb) {
    request("graph.user.getwaitlist", Json{{"graph-type", graphTypes}}, std::move(cb), "getting wait list for graph",
            "get wait list");
}
void Graph::getGraphMembership(const std::vector<std::string>& ids, MqsCallback cb) {
    request("graph.user.getgraphlist", Json{{"uid-list", ids}}, std::move(cb), "getting graph membership",
            "get graph membership");
}

// ---- Query.

void Query::userGraphQuery(const std::string& graphType, const std::string& statement, MqsCallback cb) {
    request("query.user.graph", Json{{"stmt", statement}, {"graph-type", graphType}}, std::move(cb),
            "doing user graph query", "user graph query");
}

void Query::announce(MqsCallback cb) {
    request("query.user.announce", Json::object(), std::move(cb), "doing user announce", "user announce");
}

// ---- Meta.

void Meta::userGetMeta(MqsCallback cb) {
    request("meta.user.get", Json::object(), std::move(cb), "get user Meta", "user get Meta", {},
            [this](const Json& reply) {
                auto r = reply.find("result");
                if (r == reply.end() || !r->is_object()) return;
                auto c = r->find("cas");
                // A result without a "cas" forgets the old one, so the next update goes out
                // without If-Match. Text is kept bare, since dump() would add quotes; a number 7
                // is kept as "7".
                if (c == r->end() || c->is_null())
                    m_cas.reset();
                else
                    m_cas = c->is_string() ? c->get<std::string>() : c->dump();
            });
}

// While one update is unanswered, further ones are queued. With {a:1} in flight, queuing {b:2} and
// then {b:3} leads to one follow-up with {b:3}, whose answer goes to both queued callbacks.
void Meta::userUpdateMeta(const Json& fields, MqsCallback cb) {
    if (m_updating) {
        queueUpdate(fields, std::move(cb));
        return;
    }
    m_updating = true;
    if (cb) m_updating_cb.push_back(std::move(cb));
    std::vector<std::pair<std::string, std::string>> headers;
    // Makes the update conditional on the "cas" last seen, so that it does not overwrite a change
    // made elsewhere since.
    if (m_cas) headers.emplace_back("If-Match", *m_cas);
    try {
        request(
            "meta.user.update", Json{{"fields", fields.is_object() ? fields : Json::object()}},
            [this](const Json& status, const Json& result) { onUpdateAnswered(status, result); }, "update user Meta",
            "user update Meta", headers);
    } catch (...) {
        // Without this reset, later updates would be queued behind a request that never started
        // and so never gets an answer.
        m_updating = false;
        throw;
    }
}

void Meta::queueUpdate(const Json& fields, MqsCallback cb) {
    bool changed = false;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            auto have = m_fields.find(it.key());
            // m_fields keeps the values queued earlier, so queuing the same value for a key again
            // does not ask for another update.
            if (have == m_fields.end() || *have != it.value()) {
                m_fields[it.key()] = it.value();
                changed = true;
            }
        }
    if (changed) m_pending = true;
    // With no follow-up due, the fields add nothing new and the callback shares the answer of the
    // running update. Otherwise it waits for the follow-up that carries its fields.
    if (cb) (m_pending ? m_pending_cb : m_updating_cb).push_back(std::move(cb));
}

void Meta::onUpdateAnswered(const Json& status, const Json& result) {
    // Cleared first, so that a callback below or issueUpdate() can start the next update.
    m_updating = false;
    const int code = status.is_object() ? status.value("error", ErrorCodes::UNKNOWN) : ErrorCodes::UNKNOWN;
    if (code == ErrorCodes::SUCCESS) {
        if (result.is_object() && result.contains("cas") && !result["cas"].is_null())
            m_cas = result["cas"].is_string() ? result["cas"].get<std::string>() : result["cas"].dump();
    } else {
        trace("meta.user.update failed with error=" + std::to_string(code) +
              " msg=" + (status.is_object() ? status.value("message", "") : std::string()));
    }
    // The list is taken out before the loop because a callback may call userUpdateMeta(), which
    // appends to m_updating_cb and could invalidate the iteration.
    auto cbs = std::move(m_updating_cb);
    m_updating_cb.clear();
    for (auto& c : cbs) c(status, result);
    // Also runs after a failed update. If a callback has already begun another one, issueUpdate()
    // just traces and returns; m_pending stays set and the answer to that update sends the queued
    // fields.
    if (m_pending) issueUpdate();
}

void Meta::issueUpdate() {
    if (m_updating) {
        trace("Error: Trying to issue meta update when it is already in progress");
        return;
    }
    for (auto& c : m_pending_cb) m_updating_cb.push_back(std::move(c));
    m_pending_cb.clear();
    // Lowered before sending, so a change queued while this update is in flight raises it again
    // and gets its own follow-up.
    m_pending = false;
    const Json fields = m_fields;
    // The waiting callbacks were moved to m_updating_cb above, so none is passed here.
    userUpdateMeta(fields, nullptr);
}

}  // namespace corvane
