// After the wiring pass of each edition, every slot alive (hooks and seams)
// is installed or on the documented stand-in list, and the silent hooks
// that once dropped behaviour are among those walked (the page table's only
// in the browser edition, the one with a page).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Hook.h"
#include "platform/core/Singleton.h"
#include "shell/WireGame.h"

namespace {

/// The backticked names listed under the given "## " headings of docs/standins.md.
std::set<std::string> documented(const std::vector<std::string>& headings) {
    std::ifstream in(std::string(QRX_SOURCE_DIR) + "/docs/standins.md");
    std::set<std::string> out;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0)
            inside =
                std::any_of(headings.begin(), headings.end(), [&](const std::string& h) { return line == "## " + h; });
        if (!inside || line.rfind("- `", 0) != 0) continue;
        const auto end = line.find('`', 3);
        if (end != std::string::npos) out.insert(line.substr(3, end - 3));
    }
    return out;
}

struct Edition {
    const char* name;
    qrx::WireEdition edition;
    std::vector<std::string> standInSections;
    /// Slots the walk must see, with whether this edition installs them.
    std::vector<std::pair<std::string, bool>> required;
};

}  // namespace

TEST(WiringWalk, EverySlotIsInstalledOrADocumentedStandIn) {
    const std::vector<Edition> editions = {
        {"phone",
         qrx::WireEdition::Phone,
         {"Hooks"},
         {{"ScoreDialog_iOS_iPhone.milestone", true},
          {"BoardServices", true},
          {"ScreenServices", true},
          {"DialogSource", true},
          {"ErrorSink.handler", true},
          {"GameConfig.consoleLogSwitch", true},
          {"DelayedAssetLoader_mobile.onSoundBundle", true},
          {"SimulatedDeviceSide.dialogScreen", true},
          {"FriendDrill_iOS_iPhone.photoByQid", true},
          {"CorvaneStubInit_mobile.tokenRequest", true},
          {"GameModelManager.triggerSave", true},
          {"AppUpgradeManager.show", true},
          {"Sounds.optionSource", true},
          {"DelayedAssetsInit.loaderFactory", true},
          {"ScoreDialog_iOS_iPhone.adReady", true},
          {"ScoreDialog_iOS_iPhone.checkScore", true},
          {"LevelUpDialog_iOS_iPhone.publishFeed", true},
          {"LocalNotificationManager.option", true},
          {"TrackHooks.count", true},
          {"GameBoard.setSaveQueueInterval", true},
          {"Trace.sink", true},
          {"PowerupBundle.screenMaker", true},
          {"TelvikTrackerBase.clock", true},
          {"McHome_iOS_iPhone.pendingPrompts", true},
          {"Game.restartApplication", false}}},
        {"browser",
         qrx::WireEdition::Web,
         {"Hooks", "Browser hooks"},
         {{"DAPI.recheckBestScore", true},
          {"DAPI.resetBestScore", true},
          {"ScoreDialog_iOS_iPhone.milestone", true},
          {"RoundServices", true},
          {"DialogSource", true},
          {"LeaderBoard3.resetLeaderboard", true},
          {"DailyBonus.showDialog", true},
          {"FriendListBuf.source", true},
          {"UILoader.sharedAssetUrlConverter", true},
          {"PowerUpSelectionDialog.askForHelp", true},
          {"McHome_Web.gifts", true},
          {"Sounds.optionSource", true},
          {"DelayedAssetsInit.loaderFactory", true},
          {"PowerupBundle.screenMaker", true},
          {"TelvikTrackerBase.clock", true},
          {"McHome_iOS_iPhone.pendingPrompts", true},
          {"FriendDrill_iOS_iPhone.photoByQid", false}}},
    };
    for (const auto& e : editions) {
        SCOPED_TRACE(e.name);
        platform::ProcessState::resetAll();
        qrx::wireGame(nullptr, e.edition);
        const auto allowed = documented(e.standInSections);
        const auto slots = platform::HookRegistry::all();
        for (const auto& s : slots) {
            if (!s.installed) {
                EXPECT_EQ(allowed.count(s.name), 1u) << s.name << " is on an undocumented stand-in";
            }
        }
        for (const auto& [name, installed] : e.required) {
            const auto it = std::find(slots.begin(), slots.end(), platform::HookRegistry::Slot{name, installed});
            EXPECT_NE(it, slots.end()) << name
                                       << (installed ? " is not walked installed" : " is not walked on its stand-in");
        }
        // The printed list is the walk's stand-ins.
        std::vector<std::string> standIns;
        for (const auto& s : slots)
            if (!s.installed) standIns.push_back(s.name);
        EXPECT_EQ(qrx::wiringStandIns(), standIns);
    }
    platform::ProcessState::resetAll();
}

// Only the wiring pass can make a key: nothing under src/ or apps/ but
// src/shell/WireGame.cpp defines the key's friend, and no program code
// reaches the tests' one.
TEST(WiringWalk, OnlyTheWiringPassDefinesTheKeysFriend) {
    namespace fs = std::filesystem;
    const std::regex wiring(R"(\b(class|struct)\s+WiringPass\s*(final\s*)?\{)");
    const std::regex testWiring(R"(\bstruct\s+TestWiring\s*\{|#include\s*"support/TestWiring\.h")");
    const fs::path root(QRX_SOURCE_DIR);
    std::vector<std::string> definers;
    for (const char* dir : {"src", "apps"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string body = text.str();
            const auto rel = fs::relative(entry.path(), root).generic_string();
            if (std::regex_search(body, wiring)) definers.push_back(rel);
            EXPECT_FALSE(std::regex_search(body, testWiring)) << rel << " reaches the tests' key";
        }
    }
    EXPECT_EQ(definers, std::vector<std::string>{"src/shell/WireGame.cpp"});
}

// A slot declared as a plain std::function can be set from anywhere. The
// ones left are set by tests alone, never by program code: the page's
// external-call handlers (the tests' stand-in pages), the engine's
// navigation, the telemetry manager's clock, the trackers' memory reader and
// the traces' outputs, the dice of the photo manager and of the mystery gift,
// and the probes of the login-success queueing, the load-failure notice, the
// ad removal's check, the remote debugger and the social test button. Each
// keeps its default in the running game; nothing under src/ or apps/ but its
// own class assigns it (its reset). A new one fails here, so does a listed
// one that became a hook without leaving the list, and so does an assignment
// in program code (make that slot a platform::Hook the wiring pass fills).
TEST(WiringWalk, NoPlainFunctionSlotOutsideTheListedSeams) {
    namespace fs = std::filesystem;
    const std::regex slot(
        R"(^\s*static\s+(?:inline\s+)?std::function<.*>(?:&\s*(\w+)\(\)|\s+(\w+));|^std::function<.*>&\s*(\w+)\(\);)");
    const std::set<std::string> listed = {
        "src/Engine/GlobalEngine.h externalCallArgsHandler",
        "src/Engine/GlobalEngine.h externalCallHandler",
        "src/Engine/Managers/TelvikManager.h clock",
        "src/Engine/Utils/Utilities.h navigateHandler",
        "src/Game/Display/McHome_iOS_iPhone.h loginSuccessDialog",
        "src/Game/Display/UIManager.h loadFailureNotice",
        "src/Game/Managers/PhotoManager.h random",
        "src/Game/Managers/RemoveAdManager.h checkAdRemove",
        "src/Game/Test/PlugIn.h startRemoteDebugger",
        "src/Game/Test/TestButton.h socialTest",
        "src/Game/Virals/SendKeyRequest.h random",
        "src/telvik/TelvikTrackers.h memoryReader",
        "src/telvik/Trace.h traceOutput",
        "src/vek/AirVek.h traceSink",
    };
    const fs::path root(QRX_SOURCE_DIR);
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, slot))
                found.insert(fs::relative(entry.path(), root).generic_string() + " " +
                             (m[1].matched   ? m[1].str()
                              : m[2].matched ? m[2].str()
                                             : m[3].str()));
    }
    std::vector<std::string> unlisted, gone;
    std::set_difference(found.begin(), found.end(), listed.begin(), listed.end(), std::back_inserter(unlisted));
    std::set_difference(listed.begin(), listed.end(), found.begin(), found.end(), std::back_inserter(gone));
    EXPECT_TRUE(unlisted.empty()) << "plain slot, make it a platform::Hook: " << ::testing::PrintToString(unlisted);
    EXPECT_TRUE(gone.empty()) << "no longer plain, take it off the list: " << ::testing::PrintToString(gone);

    // No program code but the slot's own class assigns a listed slot (from
    // outside its class, an assignment names its class or namespace).
    struct Listed {
        fs::path header;
        std::string name;
        std::regex assignment;
    };
    std::vector<Listed> slots;
    for (const auto& item : listed) {
        const auto space = item.find(' ');
        const std::string name = item.substr(space + 1);
        slots.push_back({item.substr(0, space), name, std::regex("::" + name + R"((\(\s*\))?\s*=[^=])")});
    }
    std::vector<std::string> assigners;
    for (const char* dir : {"src", "apps"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const auto rel = fs::relative(entry.path(), root);
            const std::string body = read(entry.path());
            for (const auto& l : slots) {
                if (rel.parent_path() == l.header.parent_path() && rel.stem() == l.header.stem()) continue;
                if (body.find("::" + l.name) != std::string::npos && std::regex_search(body, l.assignment))
                    assigners.push_back(rel.generic_string() + " " + l.name);
            }
        }
    }
    EXPECT_TRUE(assigners.empty()) << "program code sets a plain slot: " << ::testing::PrintToString(assigners);
}
