#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qrx {

/// The signed form POST in which the phone build talks to the mobile web
/// service: controller "_c", action, the sender's parameters, the MD5
/// signature over the raw body with the user key and the app constant.
class BaseMobileRequest : public std::enable_shared_from_this<BaseMobileRequest> {
public:
    using Json = nlohmann::json;
    using OnComplete = std::function<void(const Json&)>;
    using OnError = std::function<void()>;

    /// The app constant of the device name "iPhone" (the one in use): the
    /// setting QRX_MOBILE_APP_KEY, else the build's default. Never logged.
    static std::string appConstant(const std::string& deviceName = "iPhone");
    /// How long a request may take before it ends in the error callback (ms).
    static constexpr int64_t TIMEOUT_MS = 30000;

    /// What generateRequest builds (tests read it).
    struct Built {
        std::string url;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    static Built generateRequest(const std::optional<std::string>& userKey, const std::string& controller,
                                 const std::string& action, const Json& params);
    /// The service address: the launch parameter "app_url" (the build's
    /// default without one). Only https, or http to a loopback host.
    static std::string targetUrl();
    static bool allowedTarget(const std::string& url);

    static std::shared_ptr<BaseMobileRequest> create(OnComplete onComplete, OnError onError = nullptr);
    BaseMobileRequest(OnComplete onComplete, OnError onError);

    void StartRequest(const std::optional<std::string>& userKey, const std::string& controller,
                      const std::string& action, const Json& params = nullptr);
    /// A reply's body as the service sent it: JSON (or nothing) to the
    /// completion, anything else, or a completion that throws, to the error
    /// callback.
    void onReply(const std::string& body);
    /// Sends this request to `url` instead of targetUrl() (same address rule).
    void setTarget(std::string url) { m_target = std::move(url); }

private:
    std::string m_target;
    void fail();
    OnComplete m_onComplete;
    OnError m_onError;
};

}  // namespace qrx
