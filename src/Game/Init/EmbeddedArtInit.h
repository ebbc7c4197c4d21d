#pragma once
#include "Engine/Init/InitializationAction.h"

namespace qrx {

/// "EmbeddedArtInit" (browser): the art registry's start; completes on its callback.
class EmbeddedArtInit : public engine::InitializationAction {
public:
    static constexpr const char* ID = "EmbeddedArtInit";
    EmbeddedArtInit();
    void execute() override;
};

/// The phone's "EmbeddedArtInit": also waits for "DelayedAssetsInit" and
/// registers the background atlas and the bitmap fonts.
class EmbeddedArtInit_mobile : public EmbeddedArtInit {
public:
    EmbeddedArtInit_mobile();
    void execute() override;
};

/// Second phase: registers the deferred texture sets, one a frame, from 3 s on.
class EmbeddedArtInit_delay : public engine::InitializationAction {
public:
    static constexpr const char* ID = "EmbeddedArtInit_delay";
    EmbeddedArtInit_delay();
    void execute() override;
};

}  // namespace qrx
