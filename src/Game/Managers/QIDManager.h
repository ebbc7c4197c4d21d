#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/Hook.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace qrx {

/// What the native services ask of telemetry (tracker start, visits,
/// installs, messages, counters); the wiring pass hands them to the
/// telemetry manager (`installTrackManager`).
struct TrackHooks {
    using Text = const std::string&;
    /// (network).
    platform::Hook<void(Text)> init{"TrackHooks.init", [](Text) {}};
    /// (channel, affiliate, active).
    platform::Hook<void(Text, Text, bool)> visit{"TrackHooks.visit", [](Text, Text, bool) {}};
    /// (channel).
    platform::Hook<void(Text)> install{"TrackHooks.install", [](Text) {}};
    /// (qids, channel, category, subcategory).
    platform::Hook<void(const std::vector<std::string>&, Text, Text, Text)> messageToQIDList{
        "TrackHooks.messageToQIDList", [](const std::vector<std::string>&, Text, Text, Text) {}};
    /// (channel, category, subcategory).
    platform::Hook<void(Text, Text, Text)> messageClick{"TrackHooks.messageClick", [](Text, Text, Text) {}};
    /// One count of a counter with kingdom, phylum and class (family and genus empty, value 1).
    platform::Hook<void(Text, Text, Text, Text)> count{"TrackHooks.count", [](Text, Text, Text, Text) {}};
    static TrackHooks& get();
    /// Every call goes to the telemetry manager.
    static void installTrackManager(const platform::WiringKey& key);
};

/// The player's user id (social login, network "1") and the stored ids.
class QIDManager : public platform::EventDispatcher, public platform::Singleton<QIDManager> {
public:
    using IdCallback = std::function<void(const std::string&)>;
    /// Persistent record of the user ids already announced to friends on
    /// this device.
    static constexpr const char* ANNOUNCED_RECORD = "ANNOUNCED_QIDS";

    static std::string getQID();
    /// Stores a new user id (never ""); a change runs the new-install hook
    /// once per id per device.
    static void setQID(const std::string& qid);
    /// Logout: forgets the id; the local data folder stays.
    static void removeQID();
    static std::optional<std::string> getStringFromKeyChain(const std::string& name);
    static void setStringIntoKeyChain(const std::string& name, const std::string& value);
    /// Several names at once, in one write of the store.
    static void setStringsIntoKeyChain(const std::vector<std::pair<std::string, std::string>>& values);
    static std::optional<std::string> getUserKey() { return getStringFromKeyChain("userkey"); }
    static std::optional<std::string> getAQID() { return getStringFromKeyChain("aqid"); }
    /// The id a desktop run uses instead of a login (setting QRX_DEV_QID).
    static std::string developerId();

    void init();
    void getQIDFunc(IdCallback cb);
    const std::string& knownQID() const { return m_qid; }
    /// Whether the new-install hook waits for the friend list.
    bool waitingForFriends() const { return m_friendsWait.connected(); }

private:
    void createQID();
    void onConnect(const nlohmann::json& answer);
    static void onNewInstall(const std::string& qid);
    std::string m_qid;
    IdCallback m_pending;
    platform::ScopedConnection m_friendsWait;
    std::string m_announceFor;
};

/// The anonymous id (network "24"), which is also the device user key.
class AnonymousManager : public platform::Singleton<AnonymousManager> {
public:
    using IdCallback = std::function<void(const std::string&)>;
    static constexpr const char* INSTALL_RECORD = "INSTALL_RECORD";

    void init();
    void getAQIDFunc(IdCallback cb);
    const std::string& knownAQID() const { return m_aqid; }
    static void checkInstall();

private:
    void createAQID();
    void onConnect(const nlohmann::json& answer);
    std::string m_aqid;
    IdCallback m_pending;
};

}  // namespace qrx
