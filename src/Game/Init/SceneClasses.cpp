/*
 * Fills the class registry with the play scene, its effects and the HUD pieces, so that they can
 * be made from a class name held as text. Plain and phone forms are registered side by side under
 * separate names, and which one is used is decided elsewhere.
 */
#include "Game/Init/SceneClasses.h"

#include "Game/Classes/CollectionPanel.h"
#include "Game/Classes/Effects/AwardTimeEffect.h"
#include "Game/Classes/Effects/RushModeParticle.h"
#include "Game/Classes/Effects/StarllFallParticles.h"
#include "Game/Classes/Effects/SuperKalithCollectionEffect.h"
#include "Game/Classes/GameBoard_Android.h"
#include "Game/Display/ui/FriendDrill.h"
#include "Game/Display/ui/HudBars.h"
#include "Game/Display/ui/ScoreBar_Web.h"
#include "Game/Display/ui/UI_iOS_iPhone.h"
#include "Game/Guide/Guide.h"
#include "config/ClassRegistry.h"

namespace qrx {

void registerSceneClasses(ClassRegistry& r) {
    // The class behind the name comes first, followed by the types it is registered as. The string
    // must match the name used to look the class up, as the compiler does not tie the two
    // together.
    r.add<GameBoard_Android, GameBoard, platform::gpu::DisplayObject>("GameBoard_Android");
    r.add<AwardTimeEffect, IEffect, AwardTimeEffect>("AwardTimeEffect");
    r.add<AwardTimeEffect_iOS_iPhone, IEffect, AwardTimeEffect>("AwardTimeEffect_iOS_iPhone");
    r.add<StarllFallParticles, IEffect>("StarllFallParticles");
    r.add<StarllFallParticles_iOS_iPhone, IEffect, StarllFallParticles>("StarllFallParticles_iOS_iPhone");
    r.add<RushModeParticle, IEffect>("RushModeParticle");
    r.add<RushModeParticle_iOS_iPhone, IEffect, RushModeParticle>("RushModeParticle_iOS_iPhone");
    r.add<SuperKalithCollectionEffect>("SuperKalithCollectionEffect");
    r.add<SuperKalithCollectionEffect_iOS_iPhone, SuperKalithCollectionEffect>(
        "SuperKalithCollectionEffect_iOS_iPhone");
    r.add<UI_iOS_iPhone, UI, HudView>("UI_iOS_iPhone");
    r.add<TimeProgressBar_iOS_iPhone, TimeProgressBar>("TimeProgressBar_iOS_iPhone");
    r.add<ScoreBar_iOS_iPhone, ScoreBar>("ScoreBar_iOS_iPhone");
    r.add<ScoreBar_Web, ScoreBar>("ScoreBar_Web");
    r.add<PowerUpProgressBar_iOS_iPhone, PowerUpProgressBar>("PowerUpProgressBar_iOS_iPhone");
    r.add<FriendDrill_iOS_iPhone, FriendDrill>("FriendDrill_iOS_iPhone");
    // These last two give way to a class already registered under the name, so another
    // registration has to come before this function to win. The entries above are added without
    // that test.
    if (!r.has("CollectionPanel_iOS_iPhone"))
        r.add<CollectionPanel_iOS_iPhone, CollectionPanel>("CollectionPanel_iOS_iPhone");
    if (!r.has("Guide_iOS_iPhone")) r.add<Guide_iOS_iPhone, Guide>("Guide_iOS_iPhone");
}

}  // namespace qrx
