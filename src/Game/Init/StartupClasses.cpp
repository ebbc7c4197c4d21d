/*
 * Registers the classes that start-up creates by name: configuration and art actions, asset
 * loaders, URL transforms and social-network layers. Code such as StartupActionTable's factory
 * rows and OrvexInit tests the registry for the mapped class first, so an entry missing here leads
 * to their fallback or to null.
 */
#include "Game/Init/StartupClasses.h"

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/Classes/SocialNetworkWeb.h"
#include "Game/Init/EmbeddedArtInit.h"
#include "Game/Init/GameConfigInit_mobile.h"
#include "Game/Utils/DelayedAssetLoader.h"
#include "Game/Utils/DelayedAssetLoader_mobile.h"
#include "Game/Utils/UrlTransform_mobile.h"
#include "config/ClassRegistry.h"
#include "config/UrlTransform.h"

namespace qrx {

void registerStartupClasses(ClassRegistry& r) {
    using engine::InitializationAction;
    r.add<GameConfigInit_mobile, InitializationAction>("GameConfigInit_mobile");
    r.add<GameConfigInit_iOS_iPhone, InitializationAction, GameConfigInit_mobile>("GameConfigInit_iOS_iPhone");
    r.add<EmbeddedArtInit, InitializationAction>("EmbeddedArtInit");
    r.add<EmbeddedArtInit_mobile, InitializationAction, EmbeddedArtInit>("EmbeddedArtInit_mobile");
    // A base class lists itself as well, so the plain and the mobile loader can both be asked for
    // as DelayedAssetLoader.
    r.add<DelayedAssetLoader, DelayedAssetLoader>("DelayedAssetLoader");
    r.add<DelayedAssetLoader_mobile, DelayedAssetLoader>("DelayedAssetLoader_mobile");
    r.add<UrlTransform, UrlTransform>("UrlTransform");
    r.add<UrlTransform_mobile, UrlTransform>("UrlTransform_mobile");
    // Registered as OrvexSocialNetwork too, which is the type OrvexInit asks for.
    r.add<engine::OrvexSocialNetwork_Mobile, engine::OrvexSocialNetwork, engine::SocialNetwork>(
        "OrvexSocialNetwork_Mobile");
    r.add<engine::OrvexSocialNetwork_Web, engine::OrvexSocialNetwork, engine::SocialNetwork>("OrvexSocialNetwork_Web");
}

}  // namespace qrx
