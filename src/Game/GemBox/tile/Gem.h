#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Game/GemBox/tile/Tile.h"

namespace qrx {

/// The tile the player taps: a plain colour, a power-up, the bomb or the friend gem.
class Gem : public Tile {
public:
    using Ptr = std::shared_ptr<Gem>;
    Gem();
    ~Gem() override;

    /// Stamp of the last group search that listed this gem.
    int markId = 0;
    /// Working as a bomb over several steps: neither explodable nor matchable.
    bool exploding = false;

    void init() override;
    void recycle() override;
    void moveTo(int col, int row, bool immediately = false, int delay = 0, Completion completion = {},
                bool isChanged = true) override;
    bool explodable() const override;

    /// The dark flash of a too-small group: frame 1 for 300 ms (plain colours only).
    void setDark(bool dark);
    bool dark() const { return m_dark; }
    void showHint();
    void hideHint(bool disposeClip = false);
    bool inHint() const { return m_hintShown; }
    /// Plain-colour gems showing their hint ring now, kept by every change of
    /// either (the hint's clearing looks at the board only when there is one).
    static int plainGemsInHint() { return s_plainInHint; }
    const std::shared_ptr<BoardClip>& hintClip() const { return m_hint; }
    /// Damage dealt when this gem is the source of a hit.
    int hurt() const { return m_hurt; }
    void silentMoveToTile(int col, int row, bool immediately = false);
    /// The friend's picture, once shown.
    const std::shared_ptr<BoardClip>& friendPicture() const { return m_friendPicture; }

protected:
    void onTypeChanged() override;
    void onDataChange() override;
    void playDamageEffect(const Gem* source, double stageX, double stageY) override;
    void doExplode() override;
    void doDispose() override;
    /// Asks for the friend's picture (the browser's art registry).
    virtual void requestFriendPicture(const std::string& uid);
    /// Shows the picture when the gem still holds `uid`.
    void showFriendPicture(const std::string& uid);

private:
    void computeHurt();
    /// Counts this gem in plainGemsInHint() exactly while it is a plain colour in hint.
    void countHint();
    static inline int s_plainInHint = 0;
    bool m_hintCounted = false;
    bool m_dark = false;
    uint64_t m_darkTimer = 0;
    bool m_hintShown = false;
    std::shared_ptr<BoardClip> m_hint;
    std::shared_ptr<BoardClip> m_friendPicture;
    std::shared_ptr<BoardClip> m_shadow;
    int m_hurt = 1;
};

}  // namespace qrx
