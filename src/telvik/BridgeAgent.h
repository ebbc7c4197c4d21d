#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"
#include "telvik/Samplers.h"

namespace platform {
class URLLoader;
}

namespace telvik {

/// A log line of the bridge, for listeners.
class BridgeLogEvent : public platform::Event {
public:
    explicit BridgeLogEvent(std::string text) : Event("BridgeLogEvent", true, true), message(std::move(text)) {}
    std::string message;
};

/// The remote test bridge: polls a test server ("WebBridge/Ping.ashx",
/// "GetCommand.ashx", "SetResult.ashx" below its base address) and answers
/// each command with the load time, the frame rate or the memory in use,
/// once or as a series. One request at a time; a second every 1000 ms.
class BridgeAgent : public platform::EventDispatcher {
public:
    static constexpr const char* EVENT_BRIDGE_LOG = "BridgeLogEvent";
    static constexpr int64_t POLL_DELAY_MS = 1000;
    /// The test server's base address (ends in "/"): the setting QRX_BRIDGE_URL.
    static std::string serverUrl();

    /// `root` is the display object whose frames are timed (not owned).
    explicit BridgeAgent(platform::EventDispatcher* root, std::string baseUrl = serverUrl());
    ~BridgeAgent() override;
    void start();
    void stop();
    void saveLoadTime(int64_t ms) { m_loadTime = ms; }
    bool running() const { return m_running; }
    int requestCount() const { return m_counter; }
    /// The frame rate as "GetFpsSingle" answers it.
    uint32_t frameRate() const;

private:
    void log(const std::string& text);
    /// Calls `fn` when the request fails, whichever error ends it.
    void onFailure(platform::URLLoader& loader, const platform::EventDispatcher::Listener& fn);
    void ping();
    void getCommand();
    void handleCommand(const std::string& body);
    void setResult(const std::string& id, const std::string& result);
    void poll();
    void onFrame();
    std::shared_ptr<platform::URLLoader> request(const std::string& url, bool post, const std::string& body);
    void cleanLoaders();

    platform::EventDispatcher* m_root;
    std::string m_base;
    bool m_running = false;
    int m_counter = 0;
    int64_t m_loadTime = 0;
    std::unique_ptr<EMA> m_frameTime;
    int64_t m_lastFrame = 0;
    std::unique_ptr<SumSampler> m_fpsSamples, m_memSamples;
    uint64_t m_fpsTimer = 0, m_memTimer = 0, m_pollTimer = 0;
    std::shared_ptr<platform::URLLoader> m_loader;
    platform::ConnectionBag m_rootConns;
    platform::ConnectionBag m_loaderConns;
};

/// The process's resident memory in bytes.
int64_t memoryInUse();

}  // namespace telvik
