// The social service's weekly routes: the score controller on the service's
// values and sessions, and the message centre's pages, whose accepted gifts
// become reward deltas of their content in the in-process data service.
#include <cstdlib>
#include <memory>

#include "support/MscRoutes.h"
#include "support/ScoreRoutes.h"
#include "support/SocialTestService.h"

namespace qrxtest {

namespace {

using Json = nlohmann::json;
using Fault = SocialTestService::Fault;

/// The score check mask the service shares with the game (its default).
constexpr int32_t kMask = 0x7FFFFFFF;

// True means the reply is complete and the caller must return at once. False covers no fault as
// well as the faults that alter one route's own answer, such as WrongMetric or NoSuccess, which
// the caller has to apply itself.
bool genericFault(SocialTestService& svc, Fault f, httplib::Response& res) {
    switch (f) {
        case Fault::NoReply:
            svc.hangUntilStopped();
            res.status = 503;
            return true;
        case Fault::Http5xx:
            res.status = 503;
            res.set_content("Service Unavailable", "text/plain");
            return true;
        // Neither this case nor EmptyBody sets a status, so both go out as HTTP 200 and a client
        // can only notice them by looking at the body.
        case Fault::PlainText:
            res.set_content("<html><body>busy</body></html>", "text/html");
            return true;
        case Fault::EmptyBody:
            res.set_content("", "application/json");
            return true;
        default:
            return false;
    }
}

// Answers "getv2" and "get" with stored values and "set" by storing one. Faults that replace the
// whole reply are dealt with before the type is looked at, so they hit reads and writes alike; the
// others matter only to the read that tests for them.
void score(SocialTestService& svc, const MobileCall& c, httplib::Response& res) {
    const std::string type = c.field("type"), metric = c.field("metric");
    // A fault for one metric ("Score.getv2:score_...") comes before one for the type.
    Fault fault = svc.takeFault("Score." + type + ":" + metric);
    if (fault == Fault::None) fault = svc.takeFault("Score." + type);
    if (genericFault(svc, fault, res)) return;
    if (type == "getv2" || type == "get") {
        // Parsing without exceptions turns malformed text into a discarded value, which is not an
        // array, so bad ids give an empty list instead of an error.
        const Json ids = Json::parse(c.field("qids"), nullptr, false);
        const Json rows = svc.withState([&](SocialState& s) {
            Json out = Json::array();
            const auto m = s.values.find(metric);
            if (!ids.is_array() || m == s.values.end()) return out;
            // Rows follow the order of the ids asked for, and an id with no stored value gets no
            // row: asking for "7" and "9" when only "9" has a value gives one row.
            for (const auto& id : ids)
                if (id.is_string())
                    if (auto v = m->second.find(id.get<std::string>()); v != m->second.end())
                        out.push_back({{"qid", v->first}, {"value", v->second}});
            return out;
        });
        // "get" answers with the bare array, "getv2" with an object naming its metric.
        if (type == "get")
            return SocialTestService::reply(res, 200, fault == Fault::ObjectForArray ? Json{{"rows", rows}} : rows);
        // Under WrongMetric only the name changes; the rows are still those of the metric asked
        // for.
        Json body = {{"leadboard", rows}, {"metric", fault == Fault::WrongMetric ? svc.weekMetric(1) : metric}};
        if (fault == Fault::NoLeadboard) body.erase("leadboard");
        return SocialTestService::reply(res, 200, body);
    }
    if (type != "set") return SocialTestService::reply(res, 400, {{"error", "unknown type"}});
    const std::string qid = c.field("qid"), value = c.field("value");
    // The check and the store share one withState call. An empty string means the value was
    // stored, any other text is the reason sent with the 403.
    const std::string why = svc.withState([&](SocialState& s) {
        auto bound = s.sessions.find(c.userKey);
        const std::string refused = ScoreRoutes::refusal(c.signatureOk, qid, value, c.field("key"), kMask,
                                                         bound == s.sessions.end() ? "" : bound->second);
        // Returning here, before anything is written, keeps a refused call from binding its key or
        // creating an empty entry for the metric.
        if (!refused.empty()) return refused;
        s.sessions[c.userKey] = qid;  // a new key is bound to the first id it sets
        const int64_t v = std::stoll(value);
        auto& slot = s.values[metric];
        // With 500 stored under a "score_" metric, 400 changes nothing and 600 replaces it; under
        // any other metric 400 replaces the 500.
        auto it = slot.find(qid);
        // A week's score keeps its best; other values take what is set.
        if (metric.rfind("score_", 0) != 0 || it == slot.end() || it->second < v) slot[qid] = v;
        return std::string();
    });
    if (!why.empty()) return SocialTestService::reply(res, 403, {{"error", why}});
    SocialTestService::reply(res, 200, {{"success", true}});
}

}  // namespace

// The page handler shares ownership of the MscRoutes object, which keeps it alive after this
// function returns. Both lambdas hold `svc` by reference, so the service must outlive them.
void installWeeklySocialRoutes(SocialTestService& svc) {
    svc.onMobile("Score", "Default", &score);
    auto pages = std::make_shared<MscRoutes>();
    // Sessions and waiting gifts are copied from the state once, at this call. Only friends who
    // play get a session.
    svc.withState([&](SocialState& s) {
        pages->bindSession(s.me.qid, s.authToken);
        for (const auto& f : s.friends)
            if (f.plays) pages->bindSession(f.qid, SocialTestService::friendAuthToken(f.qid));
        // A gift of kind "mystery", or with no kind, is listed as "energy_3". The accept callback
        // repeats this mapping to find the gift again, so the two must change together.
        for (const auto& g : s.gifts) {
            const std::string kind = g.value("kind", "mystery");
            pages->addWaiting(g.value("from", ""), s.me.qid, kind == "mystery" ? "energy_3" : kind);
        }
        return 0;
    });
    pages->onAccept = [&svc](const MscRoutes::Gift& g) {
        // As the maker's service does: the accepted gift's content, queued
        // for the player ("energy_3" is 3 energy, "treasure1" one emerald).
        // Taken out of the inbox the service keeps, so a restart does not offer it again.
        svc.withState([&](SocialState& s) {
            // Only the first match goes, so of two equal gifts from one sender the other stays.
            // The loop has to end after the erase, which invalidates `it`.
            for (auto it = s.gifts.begin(); it != s.gifts.end(); ++it) {
                const std::string kind = it->value("kind", "mystery");
                if (g.to == s.me.qid && it->value("from", "") == g.from &&
                    (kind == "mystery" ? "energy_3" : kind) == g.item) {
                    s.gifts.erase(it);
                    break;
                }
            }
            return 0;
        });
        // The reward is granted outside the state call, and also when no inbox entry matched, for
        // instance when the receiver is a friend.
        auto* data = svc.dataService();
        if (!data) return;
        // In "energy_3" the underscore is at 6, giving "energy" and a count of 3. "treasure1" has
        // none, so the whole text is the name and the count is 1.
        const size_t us = g.item.find('_');
        const std::string name = g.item.substr(0, us);
        const int count = us == std::string::npos ? 1 : std::atoi(g.item.c_str() + us + 1);
        data->grantDelta(
            g.to, "reward",
            Json{{"dataClassName", "Game.Models::RewardDeltaBlob"}, {"itemName", name}, {"itemCount", count}}.dump());
    };
    svc.onPage("GET", "/msc/(kalith_msc\\.(json|php))", [&svc, pages](const httplib::Request& q, httplib::Response& r) {
        MscRoutes::Query query;
        for (const auto& [n, v] : q.params) query[n] = v;
        const std::string page = q.matches[1];
        const std::string action = query.count("action") ? query.at("action") : "";
        // This name selects the fault: the .json page is "msc.sendkey" whatever its action, the
        // .php page without an action is "msc.inbox", and otherwise the action itself follows
        // "msc.".
        const std::string op = page == "kalith_msc.json" ? "sendkey" : action.empty() ? "inbox" : action;
        const Fault f = svc.takeFault("msc." + op);
        if (genericFault(svc, f, r)) return;
        // The fault is set just for this request and cleared after handle(), so it does not carry
        // over to the next call of the same operation.
        pages->setFault(op, f == Fault::NoSuccess         ? MscRoutes::Fault::NoSuccess
                            : f == Fault::ForeignRedirect ? MscRoutes::Fault::ForeignRedirect
                                                          : MscRoutes::Fault::None);
        const auto reply = pages->handle(page, query);
        pages->setFault(op, MscRoutes::Fault::None);
        r.status = reply.status;
        if (!reply.location.empty()) r.set_header("Location", reply.location);
        r.set_content(reply.body, reply.contentType);
    });
}

}  // namespace qrxtest
