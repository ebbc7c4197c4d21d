/*
 * Builds the phone's table from logical names to class names, and redirects four dialog names on
 * tall screens before the lookup. The table holds both the plain and the "_IPhone" rows whatever
 * the screen is; the choice between them falls at lookup time, from Defines::Display_Suffix. A
 * name therefore passes through tallScreenName first and the base class's table search second.
 */
#include "shell/GameClassFactory_Android.h"

#include <map>

#include "config/Defines.h"

namespace qrx {

// Rows are appended to _classXML, not assigned, so a second run on the same object would add all
// of them again.
void GameClassFactory_Android::initControllerXML() {
    // Names whose class does not follow the default suffix rule below. "SettingsPanel" maps to
    // itself on purpose: without its entry it would become "SettingsPanel_iOS_iPhone". An entry
    // takes effect only if its key is also in the names list.
    static const std::map<std::string, std::string> special = {
        {"OrvexSocialNetwork", "OrvexSocialNetwork_Mobile"},
        {"UrlTransform", "UrlTransform_mobile"},
        {"DelayedAssetLoader", "DelayedAssetLoader_mobile"},
        {"GameBoard", "GameBoard_Android"},
        {"UIManager", "UIManager_Android"},
        {"McHome", "McHome_Android"},
        {"EmbeddedArtInit", "EmbeddedArtInit_mobile"},
        {"tooltipForTile", "ToolTipForTile"},
        {"RushMode", "RushMode_Android"},
        {"SettingsPanel", "SettingsPanel"},
        {"ShopDialog_IPhone", "ShopDialog_IPhone5"},
        {"SettingsPanel_IPhone", "SettingsPanel_IPhone5"},
        {"PauseGame", "PauseGameDialog"},
        {"PauseGame_IPhone", "PauseGameDialog_IPhone5"},
        {"HomeScreen_IPhone", "HomeScreen_iOS_IPhone5"},
        {"GemBox", "GemBox_Mobile"},
    };
    static const char* names[] = {"OrvexSocialNetwork",
                                  "UrlTransform",
                                  "DelayedAssetLoader",
                                  "GameBoard",
                                  "GameConfigInit",
                                  "UI",
                                  "UIManager",
                                  "McHome",
                                  "RushModeParticle",
                                  "EmbeddedArtInit",
                                  "CollectionPanel",
                                  "AwardTimeEffect",
                                  "LeaderBoard3",
                                  "TimeProgressBar",
                                  "PowerUpProgressBar",
                                  "SuperKalithCollectionEffect",
                                  "ScoreBar",
                                  "tooltipForTile",
                                  "StarllFallParticles",
                                  "GotGoldEffect",
                                  "DirtRegenerator",
                                  "Countdown",
                                  "TimeUp",
                                  "FriendDrill",
                                  "Gem",
                                  "Dirt",
                                  "PopupManager",
                                  "HUD",
                                  "PowerUpSelectionDialog",
                                  "Guide",
                                  "RushMode",
                                  "Shuffler",
                                  "ClickChecker",
                                  "FriendAiguille",
                                  "UIDialogsInit",
                                  "ShopDialog",
                                  "SettingsPanel",
                                  "ShopDialog_IPhone",
                                  "SettingsPanel_IPhone",
                                  "PauseGame",
                                  "PauseGame_IPhone",
                                  "HomeScreen",
                                  "HomeScreen_IPhone",
                                  "GemBox"};
    for (const char* n : names) {
        auto it = special.find(n);
        // "Gem" has no special entry and becomes "Gem_iOS_iPhone"; "GemBox" has one and becomes
        // "GemBox_Mobile".
        _classXML.push_back(Row{n, it != special.end() ? it->second : std::string(n) + "_iOS_iPhone"});
    }
}

std::string GameClassFactory_Android::tallScreenName(const std::string& name) {
    // The match is on the whole name, so a name that already ends in "_IPhone" passes unchanged
    // and is never suffixed twice. On a "-1280x720" screen "PauseGame" becomes "PauseGame_IPhone",
    // whose row gives "PauseGameDialog_IPhone5". A name added here needs an "_IPhone" row in the
    // table as well.
    if (Defines::Display_Suffix == "-1280x720" &&
        (name == "ShopDialog" || name == "SettingsPanel" || name == "HomeScreen" || name == "PauseGame"))
        return name + "_IPhone";
    return name;
}

// The base lookup sees only the rewritten name, so the table itself needs no knowledge of the
// screen.
const ClassRef& GameClassFactory_Android::getTrueClassNameByName(const std::string& name) const {
    return GameClassFactory::getTrueClassNameByName(tallScreenName(name));
}

}  // namespace qrx
