/*
 * Starts the art registry in three variants, each of which names what it waits for in its
 * constructor and completes from the callback it hands to the registry.
 */
#include "Game/Init/EmbeddedArtInit.h"

#include "Game/Classes/EmbeddedArt.h"

namespace qrx {

EmbeddedArtInit::EmbeddedArtInit() : engine::InitializationAction(ID) {
    addDependency("GameConfigInit");
    addDependency("RendererInit");
}

void EmbeddedArtInit::execute() {
    EmbeddedArt::init([this] { complete(); });
}

// The base constructor runs first, so this action waits for GameConfigInit as well.
EmbeddedArtInit_mobile::EmbeddedArtInit_mobile() {
    addDependency("DelayedAssetsInit");
    addDependency("RendererInit");
}

void EmbeddedArtInit_mobile::execute() {
    EmbeddedArt_mobile::init([this] { complete(); });
}

EmbeddedArtInit_delay::EmbeddedArtInit_delay() : engine::InitializationAction(ID) {
    addDependency("DelayedAssetsInit_delay");
}

void EmbeddedArtInit_delay::execute() {
    EmbeddedArt_mobile::init_delay([this] { complete(); });
}

}  // namespace qrx
