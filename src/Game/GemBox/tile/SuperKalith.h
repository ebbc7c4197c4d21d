#pragma once
#include <array>
#include <memory>
#include <vector>

#include "Game/Core/BoardClip.h"
#include "Game/Core/BoardNode.h"
#include "platform/core/Connection.h"

namespace qrx {

class Dirt;

/// The 2x2 super gem over four dirts; collected when all four are destroyed.
class SuperKalith : public BoardNode {
public:
    SuperKalith() : BoardNode("superKalith") {}
    ~SuperKalith() override;
    /// Attaches the four dirts (top-left, top-right, bottom-left, bottom-right).
    void addToDirts(const std::shared_ptr<Dirt>& tl, const std::shared_ptr<Dirt>& tr, const std::shared_ptr<Dirt>& bl,
                    const std::shared_ptr<Dirt>& br);
    /// One of its dirts was destroyed (called by the tile pool).
    void removeDirt(Dirt* dirt);
    void dispose();
    const std::vector<std::shared_ptr<Dirt>>& remaining() const { return m_working; }
    /// The corner image of position i (0..3), or null once removed.
    BoardClip* corner(int i) const { return m_corners[static_cast<size_t>(i)].get(); }
    bool isDisposed() const { return m_disposed; }

private:
    void follow();
    void collect();
    std::array<std::shared_ptr<Dirt>, 4> m_dirts;
    std::vector<std::shared_ptr<Dirt>> m_working;
    std::shared_ptr<BoardClip> m_gemClip;
    std::array<std::shared_ptr<BoardClip>, 4> m_corners;
    platform::ScopedConnection m_follow;
    bool m_disposed = false;
};

}  // namespace qrx
