#pragma once
#include <memory>
#include <string>
#include <vector>

namespace qrx {

class GuideMask;
class Tile;

/// The tutorial's mask styles and modes.
struct GuideConstants {
    static constexpr int MASK_STYLE_RECTANGLE = 1;  ///< rounded holes, 5 px corners
    static constexpr int MASK_GAME = 0;             ///< the veil swallows the pointer
};

/// The tutorial director as the play scene and the tile tip use it. The
/// base records the triggers it is given and draws the spotlight; the
/// tutorial derives from it.
class Guide {
public:
    virtual ~Guide();
    virtual void notify(const std::string& trigger) { triggers.push_back(trigger); }
    /// Cleans up and removes the tutorial's dialogs (end of a round).
    virtual void cleanUp() {}
    /// Whether the tutorial opens the tutorial round to taps itself (once the
    /// go image has gone); the base has no script, so the HUD does.
    virtual bool opensTutorialRound() const { return false; }
    /// Dims the stage with one tile-sized hole per tile, into the stage child
    /// "UI" (the stage when there is none). A second spotlight while a mask is
    /// up is refused ("Spotlight applied twice!") and draws nothing.
    virtual void displaySpotLightOnTiles(const std::vector<std::shared_ptr<Tile>>& tiles, int style, int mode,
                                         double opacity);
    /// Takes the veil down.
    virtual void removeSpotLight();
    /// The current mask, or null.
    const std::shared_ptr<GuideMask>& mask() const { return m_mask; }
    std::vector<std::string> triggers;

protected:
    std::shared_ptr<GuideMask> m_mask;
};

}  // namespace qrx
