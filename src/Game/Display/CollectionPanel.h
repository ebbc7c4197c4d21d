#pragma once
#include "platform/gpu/Sprite.h"

namespace qrx {

/// The panel of treasures collected in a round, on the play scene. The base
/// keeps its place and visibility; the HUD's panels derive from it.
class CollectionPanel : public platform::gpu::Sprite {
public:
    static constexpr const char* ADD_KALITH_XP_GEM = "CollectionPanel_addKalithXPGem";
    /// Height used to place the panel.
    virtual double kalithHeight() const { return 0; }
    /// Where collected items land, in stage pixels.
    virtual platform::gpu::Point getLandPosition(const std::string& /*name*/) const;
    virtual void show() { ++shows; }
    virtual void hide() { ++hides; }
    int shows = 0;
    int hides = 0;
};

/// The phone panel: lands items at (150, 20) x the offset ratio and never shows.
class CollectionPanel_iOS_iPhone : public CollectionPanel {
public:
    platform::gpu::Point getLandPosition(const std::string& name) const override;
    void show() override {}
};

}  // namespace qrx
