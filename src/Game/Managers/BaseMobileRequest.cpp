/*
 * Sends one signed form POST to the mobile service and hands the parsed JSON to the caller.
 * StartRequest has generateRequest build the address, body and headers, checks the address and
 * starts the load; onReply or fail then ends the request through the callbacks. The listeners hold
 * the request and the in-flight set holds the loader, so the caller may drop its pointer after the
 * start. Requests have to be owned by a shared_ptr, as create arranges, because StartRequest calls
 * shared_from_this.
 */
#include "Game/Managers/BaseMobileRequest.h"
#include "platform/codec/Json.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Utils/BuiltInKeys.h"
#include "config/Defines.h"
#include "platform/codec/Md5.h"
#include "platform/core/Singleton.h"
#include "platform/events/Event.h"
#include "platform/net/URLLoader.h"
#include "platform/net/UrlRules.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
// Requests under way keep their loader alive until the answer.
std::set<std::shared_ptr<platform::URLLoader>>& inFlight() {
    static std::set<std::shared_ptr<platform::URLLoader>> s;
    static const platform::ProcessResetHook resetHook([] { inFlight().clear(); });
    return s;
}

std::string asFormText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Below 9e15 a double holds whole numbers exactly and the cast to int64_t cannot overflow.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
            return std::to_string(static_cast<int64_t>(d));
        return v.dump();
    }
    if (v.is_null()) return "null";
    return v.dump();
}

}  // namespace

// An environment variable that is set but empty counts as unset, and the built-in value is then
// used after a warning.
std::string BaseMobileRequest::appConstant(const std::string& deviceName) {
    if (deviceName == "Android") {
        if (const char* e = std::getenv("QRX_MOBILE_APP_KEY_ANDROID"); e && *e) return e;
        engine::BuiltInKeys::warnOnce("Android application key", "QRX_MOBILE_APP_KEY_ANDROID");
        return "5d2f8a61-93c4-4b7e-a0d9-1e6b3c7f24a8";
    }
    if (const char* e = std::getenv("QRX_MOBILE_APP_KEY"); e && *e) return e;
    engine::BuiltInKeys::warnOnce("application key", "QRX_MOBILE_APP_KEY");
    return "8c1e4b27-6f3a-4d95-b802-7a9e5c3d1f60";
}

bool BaseMobileRequest::allowedTarget(const std::string& url) { return platform::isServiceAddress(url); }

// The first non-empty source wins: the launch parameter, then the engine's configuration, then the
// built-in default.
std::string BaseMobileRequest::targetUrl() {
    const auto v = engine::GlobalEngine::getFlashVar("app_url");
    if (v.is_string() && !v.get<std::string>().empty()) return v.get<std::string>();
    if (!engine::Config::MOBILE_APP_URL.empty()) return engine::Config::MOBILE_APP_URL;
    return Defines::appUrl;
}

BaseMobileRequest::Built BaseMobileRequest::generateRequest(const std::optional<std::string>& userKey,
                                                            const std::string& controller, const std::string& action,
                                                            const Json& params) {
    const std::string device = "iPhone";
    const std::string key = userKey && !userKey->empty() ? *userKey : "0";
    platform::URLVariables form;
    form.set("_c", controller);
    form.set("_t", "json");
    form.set("action", action);
    form.set("authentication", "none");
    if (params.is_object())
        for (const auto& [name, value] : params.items()) form.set(name, asFormText(value));
    Built b;
    b.url = targetUrl();
    b.body = form.toString();
    // The hash runs over the encoded body, the user key and the application constant in this
    // order. The body must be sent exactly as hashed, so fields cannot be added after this point.
    // An absent or empty user key is both signed and sent as "0".
    const std::string sig = platform::Md5::hex(b.body + key + appConstant(device));
    b.headers = {{"X-USER-SECUREHASH", sig},
                 {"X-HAS-PERSISTENT-STORAGE", "true"},
                 {"X-USER-DEVICE", device},
                 {"X-USER-KEY", key}};
    return b;
}

std::shared_ptr<BaseMobileRequest> BaseMobileRequest::create(OnComplete onComplete, OnError onError) {
    return std::make_shared<BaseMobileRequest>(std::move(onComplete), std::move(onError));
}

BaseMobileRequest::BaseMobileRequest(OnComplete onComplete, OnError onError)
    : m_onComplete(std::move(onComplete)), m_onError(std::move(onError)) {}

void BaseMobileRequest::fail() {
    if (m_onError) m_onError();
}

// An empty body counts as an answer and reaches the completion callback as null JSON; only text
// that does not parse fails. An exception from that callback also ends in fail, so a caller can
// get the error callback after its completion callback has partly run.
void BaseMobileRequest::onReply(const std::string& body) {
    Json reply;
    if (!body.empty()) {
        reply = platform::Json::parseOrDiscarded<Json>(body);
        if (reply.is_discarded()) {
            fail();
            return;
        }
    }
    try {
        m_onComplete(reply);
    } catch (const std::exception&) {
        fail();
    }
}

void BaseMobileRequest::StartRequest(const std::optional<std::string>& userKey, const std::string& controller,
                                     const std::string& action, const Json& params) {
    Built b = generateRequest(userKey, controller, action, params);
    // Replacing the address leaves the signature valid, since the hash does not cover it. The
    // check below comes after this line, so it applies to a replaced address too.
    if (!m_target.empty()) b.url = m_target;
    auto self = shared_from_this();
    if (!allowedTarget(b.url)) {
        engine::GlobalEngine::warning("BaseMobileRequest", "refused a service address that is not https");
        // Deferred so that the error callback does not run inside the caller's StartRequest call;
        // the captured pointer keeps the request alive until then.
        platform::Scheduler::current().callLater([self] { self->fail(); });
        return;
    }
    platform::URLRequest req(b.url);
    req.method = platform::URLRequestMethod::POST;
    req.contentType = "application/x-www-form-urlencoded";
    req.data = b.body;
    req.timeoutMs = TIMEOUT_MS;
    req.followRedirects = false;  // the user key and the signature go to this host only
    req.fromServer = true;
    for (auto& [n, v] : b.headers) req.requestHeaders.push_back({n, v});

    auto loader = std::make_shared<platform::URLLoader>();
    // The listeners are stored in the loader itself, so a strong pointer in them would form a
    // cycle and the loader would never be freed.
    std::weak_ptr<platform::URLLoader> weak = loader;
    auto finish = [weak] {
        // The set may hold the last reference, and erasing it at once could destroy the loader
        // while it is still dispatching the event to this listener.
        platform::Scheduler::current().callLater([weak] {
            if (auto l = weak.lock()) inFlight().erase(l);
        });
    };
    loader->addEventListener(platform::Event::COMPLETE, [self, weak, finish](platform::Event&) {
        auto l = weak.lock();
        const std::string body = l ? l->data() : std::string();
        finish();
        self->onReply(body);
    });
    auto onFail = [self, finish](platform::Event&) {
        finish();
        self->fail();
    };
    loader->addEventListener(platform::ErrorEvent::IO_ERROR, onFail);
    loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, onFail);
    // Inserted before the load starts, because the local pointer ends with this method and the
    // listeners hold only weak ones.
    inFlight().insert(loader);
    loader->load(req);
}

}  // namespace qrx
