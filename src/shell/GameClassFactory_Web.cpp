#include "shell/GameClassFactory_Web.h"

namespace qrx {

void GameClassFactory_Web::initControllerXML() {
    _classXML = {
        {"OrvexSocialNetwork", "OrvexSocialNetwork_Web"},
        {"UrlTransform", "UrlTransform"},
        {"DelayedAssetLoader", "DelayedAssetLoader"},
        {"GameConfigInit", "GameConfigInit"},
        {"UI", "UI"},
        {"UIManager", "UIManager"},
        {"McHome", "McHome_Web"},
        {"RushModeParticle", "RushModeParticle"},
        {"EmbeddedArtInit", "EmbeddedArtInit"},
        {"CollectionPanel", "CollectionPanel"},
        {"AwardTimeEffect", "AwardTimeEffect"},
        {"LeaderBoard3", "LeaderBoard3"},
        {"TimeProgressBar", "TimeProgressBar"},
        {"PowerUpProgressBar", "PowerUpProgressBar"},
        {"SuperKalithCollectionEffect", "SuperKalithCollectionEffect"},
        {"ScoreBar", "ScoreBar_Web"},
        {"StarllFallParticles", "StarllFallParticles"},
        {"GotGoldEffect", "GotGoldEffect"},
        {"DirtRegenerator", "DirtRegenerator"},
        {"Countdown", "Countdown"},
        {"TimeUp", "TimeUp"},
        {"FriendDrill", "FriendDrill"},
        {"Gem", "Gem"},
        {"Dirt", "Dirt"},
        {"PopupManager", "PopupManager"},
        {"RushMode", "RushMode"},
        {"Shuffler", "Shuffler"},
        {"ClickChecker", "ClickChecker"},
        {"FriendAiguille", "FriendAiguille"},
    };
}

}  // namespace qrx
