#pragma once
#include <memory>
#include <string>

#include "Game/Guide/GuideSequence.h"

namespace qrx {

class Tile;

/// Shows which gems to tap: hint circles on a playable group of an area
/// (recolouring gems when there is none) and, when asked, a spotlight whose
/// holes show them while the board takes taps only inside those holes.
class GADisplayClickHint : public GuideAction {
public:
    static constexpr const char* AREA_CENTER = "center";
    static constexpr const char* AREA_BELOW_HALF = "belowHalf";
    static constexpr const char* AREA_LEFTTOP = "leftTop";
    static constexpr const char* AREA_ABOVE_DIRT = "aboveDirt";
    static constexpr const char* AREA_SPECIFIC_GEMS = "specificGems";
    static constexpr const char* AREA_ABOVE_KALITH_GEM = "aboveKalithGem";

    bool createFromXml(pugi::xml_node action) override;
    void update(double seconds) override;

protected:
    struct Bounds {
        int left, right, top, bottom;
    };
    /// The areas' bounds; the base's fit a board of 10 columns and 12 rows.
    virtual Bounds centerArea() const { return {3, 8, 2, 7}; }
    virtual Bounds leftTopArea() const { return {3, 8, 0, 5}; }
    virtual Bounds belowHalfArea() const;
    virtual int recolourBottom() const { return 8; }
    /// The spotlight's scale (1 here, `scaleXY` on the phone) and its HUD hole.
    virtual double scale() const { return 1; }
    virtual void hudHole(platform::Point& centre, platform::Point& size) const;
    /// Whether a failed search tries again (the phone's retries).
    virtual bool retry() { return false; }
    virtual void ended() {}
    /// The search of the area; false when it found nothing to hint.
    bool search();
    void showSpotlight();

    std::string m_area, m_gemType;
    bool m_displaySpotlight = false;
    double m_delay = 0, m_currentDelay = 0;
    std::shared_ptr<Tile> m_target;
};

/// The phone step: bounds by the board's size, a scaled spotlight, and up
/// to three retries of a failed search.
class GADisplayClickHint_iOS_iPhone : public GADisplayClickHint {
public:
    static inline int failCount = 0;

protected:
    Bounds centerArea() const override;
    Bounds leftTopArea() const override;
    Bounds belowHalfArea() const override;
    int recolourBottom() const override;
    double scale() const override;
    void hudHole(platform::Point& centre, platform::Point& size) const override;
    bool retry() override;
    void ended() override { failCount = 0; }
};

}  // namespace qrx
