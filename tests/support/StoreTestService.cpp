/*
 * Serves the store's web side from a loopback server, with each answer chosen by a mode the test
 * sets beforehand. The constructor mounts two handlers: one builds the product list, the other
 * takes the signed POST requests. The setters and the handlers share the modes, products and
 * records under one mutex, which is not held while a request hangs or the ledger checks a
 * purchase. A POST is recorded first, then checked for signature and controller, then given the
 * chosen failure or passed on to the action it names.
 */
#include "support/StoreTestService.h"

#include <algorithm>

#include "platform/codec/Md5.h"
#include "platform/net/URLVariables.h"

namespace qrxtest {

StoreTestService::StoreTestService(std::string appConstant) : m_constant(std::move(appConstant)) {
    m_server.on("GET", "/kalithmobile//AndroidiapProducts.xml",
                [this](const httplib::Request&, httplib::Response& r) { list(r); });
    m_server.on("POST", "/kalithmobile/.*", [this](const httplib::Request& q, httplib::Response& r) { mobile(q, r); });
}

void StoreTestService::setList(List l) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_list = l;
}
void StoreTestService::setProducts(std::vector<StoreProduct> p) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_products = std::move(p);
}
void StoreTestService::setAnswer(Answer a) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_answer = a;
}
void StoreTestService::setRiskAnswer(Answer a) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_risk = a;
}
std::vector<StoreTestService::Seen> StoreTestService::seen() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_seen;
}
size_t StoreTestService::count(const std::string& action) const {
    // seen() takes the mutex itself and returns a copy, so this method must not hold the lock:
    // std::mutex is not recursive.
    const auto s = seen();
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [&](const Seen& x) { return x.action == action; }));
}
int StoreTestService::listFetches() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_fetches;
}

void StoreTestService::list(httplib::Response& res) {
    std::lock_guard<std::mutex> g(m_mutex);
    ++m_fetches;
    // The cases below alter this copy alone, so a later switch back to List::Good serves
    // m_products as they were set.
    auto products = m_products;
    std::vector<std::string> ids;
    switch (m_list) {
        case List::NotFound:
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        case List::Malformed:
            res.set_content("<products><client_product_ids><product_id id=\"a\"></products>", "text/xml");
            return;
        case List::NoIds:
            // Keeps the text from "<all_products" on and puts an empty id element before it, so
            // the packs are present but no id is listed.
            res.set_content("<products><client_product_ids/>" +
                                storeProductList(products).substr(storeProductList(products).find("<all_products")),
                            "text/xml");
            return;
        case List::OtherCase:
            for (auto& p : products) {
                // The id is stored before the pack's own is upper-cased: a pack "coins_a" is
                // listed as "coins_a" but described as "COINS_A".
                ids.push_back(p.id);
                std::transform(p.id.begin(), p.id.end(), p.id.begin(), ::toupper);
            }
            break;
        case List::NoAllProducts: {
            std::string xml = storeProductList(products);
            // Cuts the list off before the packs and closes the root again, so the XML stays well
            // formed with the ids alone.
            xml = xml.substr(0, xml.find("<all_products")) + "</products>\n";
            res.set_content(xml, "text/xml");
            return;
        }
        case List::DotDotIcon:
            // Indexes the first two packs directly, so products set for this mode must number at
            // least two.
            products[0].icon = "../../etc/passwd.png";
            products[1].icon = "https://elsewhere.example/x.png";
            break;
        case List::Good:
            break;
    }
    res.set_content(storeProductList(products, ids), "text/xml");
}

// Returns true when the request is finished and the caller must add nothing, false when it should
// go on to its normal answer.
bool StoreTestService::answerWith(Answer a, httplib::Response& res) {
    switch (a) {
        case Answer::OtherStatus:
            res.set_content(R"({"status":"error"})", "application/json");
            return true;
        case Answer::Empty:
            res.set_content("", "application/json");
            return true;
        case Answer::NonJson:
            res.set_content("<html>busy</html>", "text/html");
            return true;
        case Answer::Http500:
            res.status = 500;
            // The body still says "ok", so a client that ignores the HTTP status would take this
            // failure for a success.
            res.set_content(R"({"status":"ok"})", "application/json");
            return true;
        case Answer::Hang:
            m_server.sleepFor(120000);
            return true;
        case Answer::Normal:
        // Goes on like Normal so that the purchase reaches the ledger; mobile() does the waiting
        // afterwards.
        case Answer::AcceptThenHang:
            return false;
    }
    return false;
}

void StoreTestService::mobile(const httplib::Request& req, httplib::Response& res) {
    Seen s;
    const std::string key = req.get_header_value("X-USER-KEY");
    const std::string sig = req.get_header_value("X-USER-SECUREHASH");
    // The hash covers body, key and constant joined in this order; a missing header counts as a
    // bad signature.
    s.signatureOk = !sig.empty() && sig == platform::Md5::hex(req.body + key + m_constant);
    platform::URLVariables form(req.body);
    s.controller = form.get("_c").value_or("");
    s.action = form.get("action").value_or("");
    // Parsing without exceptions turns bad text into a discarded value, which the is_object()
    // check below answers as "malformed".
    s.params = Json::parse(form.get("params").value_or(""), nullptr, false);
    Answer mode;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        // Recorded before any check, so refused requests show up in seen() and count() too. The
        // mode is copied under the same lock, and a later setter affects only later requests.
        m_seen.push_back(s);
        mode = s.action == "CheckRisk" ? m_risk : m_answer;
    }
    auto reply = [&](int status, const Json& j) {
        res.status = status;
        res.set_content(j.dump(), "application/json");
    };
    // These two checks come before the chosen failure: a badly signed request gets 403 even in
    // Http500 mode.
    if (!s.signatureOk || form.get("_t").value_or("") != "json") return reply(403, {{"error", "bad signature"}});
    if (s.controller != "AndroidIap" && s.controller != "Iap") return reply(404, {{"error", "no such action"}});
    if (answerWith(mode, res)) return;
    if (s.action == "CheckRisk") return reply(200, {{"status", "ok"}});
    if (s.controller == "AndroidIap" && s.action == "ProcessAndroidMarketTransaction") {
        if (!s.params.is_object()) return reply(200, {{"status", "malformed"}});
        const std::string data = s.params.value("signedData", "");
        const auto v = m_ledger.process(data, s.params.value("signature", ""));
        Json answer{{"status", StoreLedger::statusOf(v)}};
        if (v == StoreLedger::Verdict::Repeated) {
            // The grant of the order accepted before (its answer may have been lost).
            const Json d = Json::parse(data, nullptr, false);
            answer["grant"] = {{"orderId", d.value("orderId", "")}, {"productId", d.value("productId", "")}};
        }
        // The ledger has already ruled here, so when the client sends an accepted order again it
        // gets the repeated answer with its grant.
        if (mode == Answer::AcceptThenHang) m_server.sleepFor(120000);
        return reply(200, answer);
    }
    // An App Store receipt cannot be verified here: never accepted.
    if (s.controller == "Iap" && s.action == "ProcessTransaction") return reply(200, {{"status", "unverified"}});
    reply(404, {{"error", "no such action"}});
}

}  // namespace qrxtest
