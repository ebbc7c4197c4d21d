/*
 * Fills the class registry with the board, the components that GemBox::addComponents requests by
 * name, and the gem and dirt tiles. Each entry pairs a concrete class with a base type (GemBox,
 * Component or Tile), and a derived variant also names the class it extends. Plain classes and
 * their variants sit side by side under separate names; nothing here chooses between them.
 */
#include "Game/GemBox/GemBoxClasses.h"

#include "Game/Core/Entity.h"
#include "Game/GemBox/GemBox_Mobile.h"
#include "Game/GemBox/component/ClickChecker_iOS_iPhone.h"
#include "Game/GemBox/component/Countdown_iOS_iPhone.h"
#include "Game/GemBox/component/RushMode_Android.h"
#include "Game/GemBox/component/TimeUp_iOS_iPhone.h"
#include "Game/GemBox/component/effect/GotGoldEffect_iOS_iPhone.h"
#include "Game/GemBox/component/exploder/FriendAiguille_iOS_iPhone.h"
#include "Game/GemBox/component/exploder/Shuffler_iOS_iPhone.h"
#include "Game/GemBox/component/regenerator/DirtRegenerator_iOS_iPhone.h"
#include "Game/GemBox/tile/Dirt_iOS_iPhone.h"
#include "Game/GemBox/tile/Gem_iOS_iPhone.h"
#include "config/ClassRegistry.h"

namespace qrx {

void registerBoardClasses(ClassRegistry& r) {
    r.add<GemBox_Mobile, GemBox>("GemBox_Mobile");
    // GemBox::addComponents asks for this exact string with Component as the type, so a renamed
    // key must change there too. The same holds for the seven other plain component names below.
    r.add<ClickChecker, Component>("ClickChecker");
    r.add<ClickChecker_iOS_iPhone, Component, ClickChecker>("ClickChecker_iOS_iPhone");
    r.add<FriendAiguille, Component>("FriendAiguille");
    r.add<FriendAiguille_iOS_iPhone, Component, FriendAiguille>("FriendAiguille_iOS_iPhone");
    r.add<Shuffler, Component>("Shuffler");
    r.add<Shuffler_iOS_iPhone, Component, Shuffler>("Shuffler_iOS_iPhone");
    r.add<DirtRegenerator, Component>("DirtRegenerator");
    r.add<DirtRegenerator_iOS_iPhone, Component, DirtRegenerator>("DirtRegenerator_iOS_iPhone");
    r.add<Countdown, Component>("Countdown");
    r.add<Countdown_iOS_iPhone, Component, Countdown>("Countdown_iOS_iPhone");
    r.add<RushMode, Component>("RushMode");
    r.add<RushMode_Android, Component, RushMode>("RushMode_Android");
    r.add<GotGoldEffect, Component>("GotGoldEffect");
    r.add<GotGoldEffect_iOS_iPhone, Component, GotGoldEffect>("GotGoldEffect_iOS_iPhone");
    r.add<TimeUp, Component>("TimeUp");
    r.add<TimeUp_iOS_iPhone, Component, TimeUp>("TimeUp_iOS_iPhone");
    r.add<Gem, Tile>("Gem");
    r.add<Gem_iOS_iPhone, Tile, Gem>("Gem_iOS_iPhone");
    r.add<Dirt, Tile>("Dirt");
    r.add<Dirt_iOS_iPhone, Tile, Dirt>("Dirt_iOS_iPhone");
}

}  // namespace qrx
