#pragma once
#include <memory>
#include <string>

#include "platform/events/Event.h"
#include "platform/gpu/Sprite.h"

namespace qrx {

class BoardNode;

/// What a landed copy reports: the treasure's large texture name (empty for
/// an experience gem) and the copy itself.
class CollectionPanelEvent : public platform::Event {
public:
    CollectionPanelEvent(const std::string& type, std::string name, std::shared_ptr<platform::gpu::DisplayObject> copy)
        : platform::Event(type), collectableName(std::move(name)), display(std::move(copy)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<CollectionPanelEvent>(*this); }
    std::string collectableName;
    std::shared_ptr<platform::gpu::DisplayObject> display;
};

/// The panel of treasures collected in a round, on the play scene: a copy of
/// each uncovered treasure or experience gem flies from the board to it, and
/// its landing is announced on the panel.
class CollectionPanel : public platform::gpu::Sprite {
public:
    static constexpr const char* ADD_COLLECTABLE = "CollectionPanel_addCollectable";
    static constexpr const char* ADD_KALITH_XP_GEM = "CollectionPanel_addKalithXPGem";
    static constexpr const char* KALITH_GEM_TEXTURE_NAME = "KalithGem";
    static constexpr double FLY_TO_SIZE = 70;
    /// Height used to place the panel.
    virtual double kalithHeight() const { return 0; }
    /// Where collected items land, in stage pixels.
    virtual platform::gpu::Point getLandPosition(const std::string& /*name*/) const;
    /// A treasure of configuration name `name` was uncovered at `display`.
    void addCollectable(const std::string& name, const BoardNode* display);
    /// An experience gem was uncovered at `display`.
    void addKalithXPGem(const BoardNode* display);
    virtual void show() { ++shows; }
    virtual void hide() { ++hides; }
    int shows = 0;
    int hides = 0;

protected:
    /// Flies a copy of the art `texture` from `display` to the landing point.
    virtual void flyToRightPosition(const std::string& texture, const BoardNode* display, bool sizeToDisplay) {
        (void)texture, (void)display, (void)sizeToDisplay;
    }
};

/// The phone panel: never shows; each copy waits 0.3 s (rising when it would
/// reach below the screen) and flies 0.3 s on the GPU clock to the score
/// bar's counter row at (150, 20) x the offset ratio, where it is announced.
class CollectionPanel_iOS_iPhone : public CollectionPanel {
public:
    double kalithHeight() const override;
    platform::gpu::Point getLandPosition(const std::string& name) const override;
    void show() override {}

protected:
    void flyToRightPosition(const std::string& texture, const BoardNode* display, bool sizeToDisplay) override;
};

}  // namespace qrx
