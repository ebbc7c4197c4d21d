/*
 * Connects the score dialog, the first screen and the configuration check to the tutorial by
 * installing functions into hooks they expose. Wiring only stores these functions; the section,
 * log-in state and action types are looked up when a hook is called, so later changes are seen.
 */
#include "Game/Guide/GuideWiring.h"

#include "Game/Display/Dialogs/Score/ScoreDialog_iOS_iPhone.h"
#include "Game/Display/HomeScreen_iOS_iPhone.h"
#include "Game/Guide/Guide.h"
#include "Game/Guide/GuideActionReader.h"
#include "Game/Managers/FacebookManager.h"
#include "Game/Managers/TrackManager.h"
#include "config/GameConfig.h"

namespace qrx {

void GuideWiring::wire(const platform::WiringKey& key) {
    auto& score = ScoreDialog_iOS_iPhone::hooks();
    // The getter and setter share one static section, so the dialog sees what the script's
    // callbacks set, and the other way round.
    score.tutorialSection.install(key, [] { return Guide_iOS_iPhone::curSection; });
    score.setTutorialSection.install(key, [](int s) { Guide_iOS_iPhone::curSection = s; });
    score.loggedIn.install(
        key, [] { return FacebookManager::getInstance().LoginState == FacebookManager::LoginState_Logon; });
    score.milestone.install(key, [](const std::string& name, const std::string& value) {
        TrackManager::getInstance().milestone(name, value);
    });
    // Closing the first screen sends "MobileTutorialStart"; the script leads on from there.
    HomeScreen_iOS_iPhone::tutorialStart().install(key, [] {});
    // The two checks ask the reader separately, since phone and base action types are resolved by
    // different lookups.
    GameConfig::guideActionParameter().install(
        key, [](const std::string& type) { return GuideActionReader::phoneParameterOf(type); });
    GameConfig::webGuideActionParameter().install(
        key, [](const std::string& type) { return GuideActionReader::baseParameterOf(type); });
}

}  // namespace qrx
