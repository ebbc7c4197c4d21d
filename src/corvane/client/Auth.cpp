/*
 * Holds one auth token, obtained from the host page in init() or handed to setAuthorization(), and
 * keeps a single refresh timer for it. The token is stored as text and its parts are cut out anew
 * on each call, so an unreadable part shows up only when someone asks for it. Installing a token
 * needs a started timekeeper, because the timer's delay is the expiry less the current time.
 */
#include "corvane/client/Auth.h"

#include <climits>
#include <cmath>

#include "corvane/client/Corvane.h"
#include "corvane/client/ErrorCodes.h"
#include "corvane/client/LocalFiles.h"
#include "corvane/client/Trace.h"
#include "platform/codec/Base64.h"
#include "platform/core/Text.h"
#include "platform/runtime/PageBridge.h"
#include "platform/time/Scheduler.h"

namespace corvane {

platform::Hook<void(const std::string&)>& Auth::secretSink() {
    static platform::Hook<void(const std::string&)> sink{"corvane.Auth.secretSink", [](const std::string&) {}};
    return sink;
}

bool Auth::init() {
    if (!platform::PageBridge::available()) return false;
    platform::PageBridge::Json answer;
    try {
        answer = platform::PageBridge::call(PAGE_FUNCTION);
    } catch (const platform::PageBridge::PageError& e) {
        Trace::line(std::string("Auth.init: the page gave no token: ") + e.what());
        return false;
    }
    if (!answer.is_string() || answer.get<std::string>().empty()) {
        Trace::line("Auth.init: the page gave no token text");
        return false;
    }
    setAuthorization(answer.get<std::string>());
    return true;
}

Auth::~Auth() {
    // The pending callback captures this object, so it must not outlive it.
    if (m_refreshTimer) platform::clearTimeout(m_refreshTimer);
}

std::string Auth::body() const {
    if (!m_authToken) throw CorvaneError("no auth token");
    const auto& t = *m_authToken;
    return t.substr(0, t.find('|'));
}

// The id is the first dot-separated piece, or what lies between its first two colons:
// "a:42:b.100.xxxx" gives "42".
std::string Auth::Qid() const {
    const auto pieces = platform::splitFields(body(), ".");
    if (pieces.size() < 3) throw CorvaneError("auth token has no user id, expiry and flags");
    const std::string& piece = pieces[0];
    const auto colon = piece.find(':');
    if (colon == std::string::npos) return piece;
    const auto next = piece.find(':', colon + 1);
    return piece.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
}

std::string Auth::Signature() const {
    body();  // no token: fails like the other parts
    const auto& t = *m_authToken;
    const auto bar = t.find('|');
    if (bar == std::string::npos) return "";
    const auto next = t.find('|', bar + 1);
    return t.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
}

double Auth::Expires() const {
    const auto pieces = platform::splitFields(body(), ".");
    if (pieces.size() < 3) throw CorvaneError("auth token has no user id, expiry and flags");
    return static_cast<double>(LocalFiles::parseInt(pieces[1])) * 1000.0;
}

AuthFlags Auth::Flags() const {
    const auto pieces = platform::splitFields(body(), ".");
    if (pieces.size() < 3) throw CorvaneError("auth token has no user id, expiry and flags");
    auto bytes = platform::Base64::decode(pieces[2]);
    if (!bytes || bytes.value().size() < 4) throw CorvaneError("auth token flags cannot be read");
    const auto& b = bytes.value();
    // The first four bytes are joined with the highest first. Bytes 0, 5, 18, 3 give premium 1,
    // suspect 2, impersonated 0, fuzz 18 and age 5; suspect and impersonated keep their bit value,
    // so compare them with zero, not with 1.
    const auto f =
        static_cast<int32_t>((uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]));
    AuthFlags fl;
    fl.premium = f & 1;
    fl.suspect = f & 2;
    fl.impersonated = f & 4;
    fl.fuzz = (f >> 8) & 255;
    fl.age = (f >> 16) & 15;
    return fl;
}

int32_t Auth::refreshDelayFor(double expiresMs, double nowMs) {
    // Held as a signed 32-bit count, as the runtime's int does.
    const double raw = std::trunc(expiresMs - nowMs);
    if (raw <= 2000) return 2000;  // expired, or an unreadable expiry (1970)
    // Wraps the count modulo 2^32: 30 days is 2592000000 ms, which turns negative as a signed
    // value and so ends up at the 2000 ms minimum.
    int64_t wide = static_cast<int64_t>(std::fmod(raw, 4294967296.0));
    if (wide < 0) wide += 4294967296LL;
    auto delay = static_cast<int32_t>(static_cast<uint32_t>(wide));
    if (delay <= 2000) return 2000;
    if (delay > 3600000) return 3000000;
    // For example, 1200000 ms left arms the timer at 600000 ms.
    if (delay > 900000) return delay - 600000;
    return delay;
}

void Auth::setAuthorization(const std::string& token) {
    m_authToken = token;
    // The sink hears of the token before anything below can throw, so the text is registered even
    // if the install fails; by then the token is also already stored.
    secretSink()(token);
    if (!parent().timekeeper().started()) throw CorvaneError("auth token set before the clock started");
    double expires = 0;
    try {
        expires = Expires();
    } catch (const CorvaneError&) {
        expires = 0;  // unreadable expiry: as a token expired in 1970
    }
    m_refreshDelay = refreshDelayFor(expires, parent().time().time());
    // Cancelling first keeps at most one timer alive when tokens are installed repeatedly.
    if (m_refreshTimer) platform::clearTimeout(m_refreshTimer);
    m_refreshTimer = platform::setTimeout(
        [this] {
            // The id is spent once the timer fires; clearing it stops the destructor or a later
            // install from cancelling it.
            m_refreshTimer = 0;
            refresh();
        },
        m_refreshDelay);
}

bool Auth::refreshArmed() const {
    return m_refreshTimer != 0 && platform::Scheduler::current().isPending(m_refreshTimer);
}

}  // namespace corvane
