#include "telvik/BridgeAgent.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/core/Text.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"
#include "platform/time/Scheduler.h"
#include "telvik/Trace.h"

namespace telvik {

namespace {
int64_t clockMs() { return platform::Scheduler::current().clock().nowMs(); }

uint32_t wholeUnsigned(double v) {
    if (!std::isfinite(v) || v <= 0) return 0;
    return v >= 4294967295.0 ? 4294967295u : static_cast<uint32_t>(v);
}

/// The text between the first and the second "=" of a pair.
std::string valueOf(const std::string& pair) {
    const auto a = pair.find('=');
    if (a == std::string::npos) return "";
    const auto b = pair.find('=', a + 1);
    return pair.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
}

}  // namespace

std::string BridgeAgent::serverUrl() {
    const char* v = std::getenv("QRX_BRIDGE_URL");
    return v ? v : "";
}

BridgeAgent::BridgeAgent(platform::EventDispatcher* root, std::string baseUrl)
    : m_root(root), m_base(std::move(baseUrl)) {
    log("::BridgeAgent");
}

BridgeAgent::~BridgeAgent() {
    auto& s = platform::Scheduler::current();
    for (uint64_t t : {m_fpsTimer, m_memTimer, m_pollTimer})
        if (t) s.clearTimeout(t);
    m_loaderConns = platform::ConnectionBag();
    if (m_loader) m_loader->close();
}

void BridgeAgent::log(const std::string& text) {
    trace(text);
    BridgeLogEvent e(text);
    dispatchEvent(e);
}

uint32_t BridgeAgent::frameRate() const {
    const double avg = m_frameTime ? m_frameTime->value() : 0;
    return avg > 0 ? wholeUnsigned(1000 / avg) : 0;
}

void BridgeAgent::start() {
    log("::Start");
    try {
        m_running = true;
        m_frameTime = std::make_unique<EMA>(0.15);
        if (m_root) {
            m_rootConns += m_root->addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
                m_frameTime = std::make_unique<EMA>(0.15);
                m_lastFrame = clockMs();
            });
            m_rootConns +=
                m_root->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
        }
        ping();
    } catch (const std::exception& e) {
        log(e.what());
        stop();
    }
}

void BridgeAgent::stop() {
    log("::Stop");
    m_rootConns = platform::ConnectionBag();
    m_frameTime.reset();
    m_running = false;
}

void BridgeAgent::onFrame() {
    const int64_t now = clockMs();
    if (m_frameTime) m_frameTime->sample(static_cast<double>(now - m_lastFrame));
    m_lastFrame = now;
}

void BridgeAgent::onFailure(platform::URLLoader& loader, const platform::EventDispatcher::Listener& fn) {
    // A request the loader refuses (a redirect off http, say) fails with a
    // security error, not an I/O error: either one ends the request.
    for (const char* type : {platform::ErrorEvent::IO_ERROR, platform::ErrorEvent::SECURITY_ERROR})
        m_loaderConns += loader.addEventListener(type, fn);
}

std::shared_ptr<platform::URLLoader> BridgeAgent::request(const std::string& url, bool post, const std::string& body) {
    platform::URLRequest req(url);
    req.followRedirects = false;
    req.fromServer = true;
    if (post) {
        req.method = platform::URLRequestMethod::POST;
        req.data = body;
    }
    m_loader = std::make_shared<platform::URLLoader>();
    m_loader->load(req);
    return m_loader;
}

void BridgeAgent::cleanLoaders() {
    log("::CleanLoaders");
    m_loaderConns = platform::ConnectionBag();
    // The loader is released after its own event has been dispatched.
    auto done = std::move(m_loader);
    platform::Scheduler::current().setTimeout([done] {}, 0);
}

void BridgeAgent::ping() {
    if (!m_running) return;
    log("::Ping");
    auto l = request(m_base + "WebBridge/Ping.ashx?d=" + std::to_string(m_counter++), false, "");
    m_loaderConns += l->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) {
        const std::string body = m_loader->data();
        cleanLoaders();
        log("::HandlePingResponse");
        log("BridgeID: " + body);
        getCommand();
    });
    onFailure(*l, [this](platform::Event& e) {
        cleanLoaders();
        log("::HandlePingError");
        log("::HandlePingError:" + e.type());
        stop();
    });
}

void BridgeAgent::getCommand() {
    if (!m_running) return;
    log("::GetCommand");
    auto l = request(m_base + "WebBridge/GetCommand.ashx?d=" + std::to_string(m_counter++), false, "");
    m_loaderConns += l->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) {
        const std::string body = m_loader->data();
        cleanLoaders();
        log("::HandleGetCommandResponse");
        handleCommand(body);
    });
    onFailure(*l, [this](platform::Event&) {
        cleanLoaders();
        log("::HandleGetCommandError");
        poll();
    });
}

void BridgeAgent::handleCommand(const std::string& body) {
    try {
        const auto pairs = platform::splitFields(body, "&");
        if (pairs.size() < 3) throw std::runtime_error("command reply has fewer than three pairs");
        const std::string id = valueOf(pairs[0]), type = valueOf(pairs[1]), data = valueOf(pairs[2]);
        std::string result;
        auto& sched = platform::Scheduler::current();
        const auto interval = [&data] {
            const double ms = std::strtod(data.c_str(), nullptr);
            return std::isfinite(ms) && ms >= 1 ? static_cast<int64_t>(ms) : int64_t{1000};
        };
        if (type == "GetLoadTime") {
            result = std::to_string(m_loadTime);
        } else if (type == "GetMemorySingle") {
            result = std::to_string(memoryInUse());
        } else if (type == "GetMemoryBegin") {
            if (m_memTimer) sched.clearInterval(m_memTimer);
            m_memSamples = std::make_unique<SumSampler>(std::numeric_limits<double>::max());
            m_memTimer =
                sched.setInterval([this] { m_memSamples->sample(static_cast<double>(memoryInUse())); }, interval());
            result = "Command::Success";
        } else if (type == "GetMemoryEnd") {
            if (!m_memSamples) throw std::runtime_error("no memory sampling running");
            const double avg = m_memSamples->length() ? m_memSamples->value() / m_memSamples->length() : 0;
            result = std::to_string(wholeUnsigned(avg));
            sched.clearInterval(m_memTimer);
            m_memTimer = 0;
            m_memSamples.reset();
        } else if (type == "GetFpsSingle") {
            result = std::to_string(frameRate());
        } else if (type == "GetFpsBegin") {
            if (m_fpsTimer) sched.clearInterval(m_fpsTimer);
            m_fpsSamples = std::make_unique<SumSampler>(std::numeric_limits<double>::max());
            m_fpsTimer = sched.setInterval([this] { m_fpsSamples->sample(frameRate()); }, interval());
            result = "Command::Success";
        } else if (type == "GetFpsEnd") {
            if (!m_fpsSamples) throw std::runtime_error("no frame-rate sampling running");
            for (int i = 0; i < m_fpsSamples->length(); ++i)
                result += std::to_string(static_cast<uint32_t>(m_fpsSamples->sampleAt(i))) + ",";
            sched.clearInterval(m_fpsTimer);
            m_fpsTimer = 0;
            m_fpsSamples.reset();
        } else {
            return poll();
        }
        setResult(id, result);
    } catch (const std::exception& e) {
        log(e.what());
        poll();
    }
}

void BridgeAgent::setResult(const std::string& id, const std::string& result) {
    log("::SetResult");
    auto l = request(m_base + "WebBridge/SetResult.ashx?commandID=" + id + "&completed=true", true, result);
    m_loaderConns += l->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) {
        cleanLoaders();
        log("::HandleSetResultResponse");
        poll();
    });
    onFailure(*l, [this](platform::Event&) {
        cleanLoaders();
        log("::HandleSetResultError");
        poll();
    });
}

void BridgeAgent::poll() {
    log("::HandlePoll");
    auto& s = platform::Scheduler::current();
    if (m_pollTimer) s.clearTimeout(m_pollTimer);
    m_pollTimer = s.setTimeout(
        [this] {
            m_pollTimer = 0;
            getCommand();
        },
        POLL_DELAY_MS);
}

}  // namespace telvik
