/*
 * Turns the achievement XML into the four static tables that AchievementModel is built from. A URL
 * load waits for a later turn, reads the file and hands its text to the text loader, which parses
 * it and passes the document to the XML loader. Failure and success alike leave through finish,
 * which reports and calls back. No load empties the tables first: a second one adds to the group
 * list and replaces map entries with the same gid, until reset clears them.
 */
#include "Game/Achievement/AchievementConfig.h"

#include <cmath>
#include <cstdlib>

#include "config/GameConfigEnvironment.h"
#include "platform/codec/Xml.h"
#include "platform/core/ErrorSink.h"
#include "platform/core/Singleton.h"
#include "platform/core/Text.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {

/// Text to number, wrapped into 0 .. 4,294,967,295; empty or no number gives 0.
uint32_t toUint32(const std::string& text) {
    // The signed step and the cast back keep the low 32 bits, so "-1" reads as 4,294,967,295.
    return static_cast<uint32_t>(platform::toInt32(platform::toNumber(text)));
}

void registerResetOnce() {
    static const platform::ProcessResetHook resetHook([] { AchievementConfig::reset(); });
}

}  // namespace

// "coin_500" splits at the first underscore into "coin" and "500". "coin_5_0" fails because its
// count "5_0" holds a non-digit, and "coin_0" fails the last test.
bool AchievementConfig::isValidAward(const std::string& award) {
    if (award.empty()) return true;
    const auto cut = award.find('_');
    if (cut == std::string::npos) return false;
    const std::string kind = award.substr(0, cut), count = award.substr(cut + 1);
    if (kind != "cash" && kind != "coin" && kind != "emerald") return false;
    // Nine digits at most keep the number within a 32-bit long, so stol cannot throw for range;
    // the digit test also shuts out the signs and spaces that stol would accept.
    if (count.empty() || count.size() > 9 || count.find_first_not_of("0123456789") != std::string::npos) return false;
    return std::stol(count) >= 1;
}

namespace {

platform::Status finish(const AchievementConfig::LoadCallback& cb, platform::Status status) {
    if (!status.ok()) {
        engine::GlobalEngine::error(std::string("AchievementConfig"), status.error().message);
        platform::ErrorSink::report("AchievementConfig", status.error().message);
    }
    if (cb) cb(status);
    return status;
}

}  // namespace

void AchievementConfig::loadConfigWithUrl(const std::string& url, LoadCallback callback) {
    registerResetOnce();
    std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    // Path and callback are captured by value and this is not, so the calling object may be gone
    // when the timer fires.
    platform::Scheduler::current().setTimeout(
        [path, callback] {
            auto text = path.empty() ? platform::Result<std::string>::fail("no path") : platform::readFileText(path);
            if (!text) {
                finish(callback, platform::Status::fail("AchievementConfig: cannot read \"" + path + "\""));
                return;
            }
            AchievementConfig reader;
            reader.loadConfigWithText(*text, callback);
        },
        0);
}

platform::Status AchievementConfig::loadConfigWithText(std::string_view text, LoadCallback callback) {
    registerResetOnce();
    auto doc = platform::Xml::parse(text);
    if (!doc.ok())
        return finish(callback, platform::Status::fail("AchievementConfig: the document is no well-formed XML: " +
                                                       doc.error().message));
    // The document need only live for this call, since the loader copies each attribute into a
    // string.
    return loadConfigWithXml(*doc.value(), std::move(callback));
}

platform::Status AchievementConfig::loadConfigWithXml(const pugi::xml_document& document, LoadCallback callback) {
    registerResetOnce();
    pugi::xml_node root = document.document_element();
    if (!root) return finish(callback, platform::Status::fail("Can not find XML Root!"));
    int index = 0;
    for (pugi::xml_node group : root.children("AchievementGroup")) {
        ++index;
        std::string gid = group.attribute("gid").value();
        std::string name = group.attribute("name").value();
        std::string icon = group.attribute("icon").value();
        if (gid.empty() || name.empty() || icon.empty()) {
            // Groups read so far stay; start-up still completes through the callback.
            return finish(callback, platform::Status::fail("AchievementGroup must contain gid and name! (group " +
                                                           std::to_string(index) + ", gid \"" + gid + "\")"));
        }
        // A repeated gid is listed again here while the maps keep the last group's data;
        // AchievementModel skips the repeats.
        sGids.push_back(gid);
        sMappingNode[gid] = {name, icon};
        std::vector<std::string> uids;
        std::vector<Tier> tiers;
        for (pugi::xml_node a : group.children("Achievement")) {
            Tier t;
            t.uid = a.attribute("uid").value();
            t.title = a.attribute("title").value();
            t.description = a.attribute("description").value();
            t.value = toUint32(a.attribute("value").value());
            t.award = a.attribute("award").value();
            if (!isValidAward(t.award)) {
                // A bad award would stop the panel mid-collect: it is reported
                // and the tier pays nothing.
                platform::ErrorSink::report("AchievementConfig", "achievement " + gid + "&" + t.uid + ": award \"" +
                                                                     t.award +
                                                                     "\" is not cash_N, coin_N or emerald_N; no award");
                t.award.clear();
            }
            t.goal = toUint32(a.attribute("goal").value());
            if (t.uid.find("android") != std::string::npos) {
                // The Android form replaces the entry before it; iOS keeps that one.
                if (config_env::isIOS()) continue;
                // With "a" followed by "b_android", iOS keeps "a" and other platforms keep
                // "b_android". An Android entry that comes first has nothing to replace and is
                // simply added. Both lists are popped together so that position i means the same
                // tier in each.
                if (!uids.empty()) {
                    uids.pop_back();
                    tiers.pop_back();
                }
            }
            uids.push_back(t.uid);
            tiers.push_back(std::move(t));
        }
        sMappingUids[gid] = std::move(uids);
        sMappingContents[gid] = std::move(tiers);
    }
    return finish(callback, platform::Status());
}

void AchievementConfig::reset() {
    sGids.clear();
    sMappingNode.clear();
    sMappingUids.clear();
    sMappingContents.clear();
}

}  // namespace qrx
