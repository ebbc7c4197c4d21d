/*
 * Fills the browser's table from logical names to class names, and registers the classes behind
 * four of its rows. The two halves meet through the class name strings: a name registered below
 * has to equal the right-hand side of its row, or the row would not lead to that class.
 */
#include "shell/GameClassFactory_Web.h"

#include "Game/Classes/GameBoard.h"
#include "Game/Display/McHome_Web.h"
#include "Game/GemBox/GemBox.h"
#include "Game/Guide/Guide.h"
#include "config/ClassRegistry.h"

namespace qrx {

void GameClassFactory_Web::initControllerXML() {
    // The assignment replaces whatever rows were there, so running it again gives the same table.
    // Names that map to themselves are still listed, since this table has no default suffix rule.
    _classXML = {
        {"OrvexSocialNetwork", "OrvexSocialNetwork_Web"},
        {"UrlTransform", "UrlTransform_mobile"},
        {"DelayedAssetLoader", "DelayedAssetLoader_mobile"},
        {"GameConfigInit", "GameConfigInit_mobile"},
        {"UI", "UI_iOS_iPhone"},
        {"UIManager", "UIManager"},
        {"McHome", "McHome_Web"},
        {"RushModeParticle", "RushModeParticle"},
        {"EmbeddedArtInit", "EmbeddedArtInit_mobile"},
        {"CollectionPanel", "CollectionPanel_iOS_iPhone"},
        {"AwardTimeEffect", "AwardTimeEffect"},
        {"LeaderBoard3", "LeaderBoard3"},
        {"TimeProgressBar", "TimeProgressBar_iOS_iPhone"},
        {"PowerUpProgressBar", "PowerUpProgressBar_iOS_iPhone"},
        {"SuperKalithCollectionEffect", "SuperKalithCollectionEffect"},
        {"ScoreBar", "ScoreBar_Web"},
        {"StarllFallParticles", "StarllFallParticles"},
        {"GotGoldEffect", "GotGoldEffect"},
        {"DirtRegenerator", "DirtRegenerator"},
        {"Countdown", "Countdown"},
        {"TimeUp", "TimeUp"},
        {"FriendDrill", "FriendDrill_iOS_iPhone"},
        {"Gem", "Gem"},
        {"Dirt", "Dirt"},
        {"PopupManager", "PopupManager"},
        {"RushMode", "RushMode"},
        {"Shuffler", "Shuffler"},
        {"ClickChecker", "ClickChecker"},
        {"FriendAiguille", "FriendAiguille"},
        {"GameBoard", "GameBoard"},
        {"GemBox", "GemBox"},
        {"Guide", "Guide"},
        {"UIDialogsInit", "UIDialogsInit"},
        {"HUD", "HUD"},
        {"PowerUpSelectionDialog", "PowerUpSelectionDialog_iOS_iPhone"},
        {"ShopDialog", "ShopDialog_iOS_iPhone"},
        {"tooltipForTile", "ToolTipForTile"},
    };
}

void registerWebClasses(ClassRegistry& r) {
    // "McHome_Web" is added last, so finding it means the other three were added too and a
    // repeated call does nothing. Keep it last when adding classes.
    if (r.has("McHome_Web")) return;
    // The second type is the base that Quarrix_mobile asks for when it creates "GameBoard" for the
    // GPU layer.
    r.add<GameBoard, platform::gpu::DisplayObject>("GameBoard");
    r.add<GemBox>("GemBox");
    r.add<Guide>("Guide");
    r.add<McHome_Web, McHome>("McHome_Web");
}

}  // namespace qrx
