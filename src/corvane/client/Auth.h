#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "corvane/client/CorvaneService.h"
#include "platform/core/Hook.h"

namespace corvane {

/// The flags read out of a token.
struct AuthFlags {
    int premium = 0;
    int suspect = 0;
    int impersonated = 0;
    int fuzz = 0;
    int age = 0;
};

class IAuth {
public:
    virtual ~IAuth() = default;
    virtual bool init() = 0;
    /// The token text, none when none was installed.
    virtual const std::optional<std::string>& Authorization() const = 0;
    /// Installs a token and arms its refresh timer.
    virtual void setAuthorization(const std::string& token) = 0;
    /// The parts of the token; each throws CorvaneError when there is no
    /// token or the part cannot be read.
    virtual std::string Qid() const = 0;
    virtual std::string Signature() const = 0;
    /// The expiry, in ms since 1970.
    virtual double Expires() const = 0;
    virtual AuthFlags Flags() const = 0;
};

/// The token holder. A token is "uid.expiry.flags64|signature"; the
/// signature is never checked here, only passed on.
class Auth : public IAuth, public CorvaneService {
public:
    using CorvaneService::CorvaneService;
    ~Auth() override;
    /// The browser edition's host page hands over the token
    /// ("Q.auth.getAuthToken"); true once it is installed. Without a page
    /// (the phones), or when the page gives no token text, the holder stays
    /// without one and this answers false.
    bool init() override;
    static constexpr const char* PAGE_FUNCTION = "Q.auth.getAuthToken";
    /// Told of every token installed, so the application keeps it out of its
    /// logs (the wiring pass installs the engine's secret register).
    static platform::Hook<void(const std::string&)>& secretSink();
    const std::optional<std::string>& Authorization() const override { return m_authToken; }
    void setAuthorization(const std::string& token) override;
    std::string Qid() const override;
    std::string Signature() const override;
    double Expires() const override;
    AuthFlags Flags() const override;
    /// What the refresh timer calls: nothing to do, tokens come from the
    /// fresh-token function before each server save.
    void refresh() {}

    /// The delay armed by the last install (ms), and whether it runs.
    int32_t refreshDelayMs() const { return m_refreshDelay; }
    bool refreshArmed() const;
    /// The delay rule: at most 2 s -> 2 s; above 60 min -> 50 min; above 15 min -> 10 min less.
    static int32_t refreshDelayFor(double expiresMs, double nowMs);

private:
    std::string body() const;
    std::optional<std::string> m_authToken;
    uint64_t m_refreshTimer = 0;
    int32_t m_refreshDelay = 0;
};

}  // namespace corvane
