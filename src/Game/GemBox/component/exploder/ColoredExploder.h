#pragma once
#include <string>
#include <vector>

#include "Game/GemBox/component/exploder/Exploder.h"

namespace qrx {

/// The splatter: three 3x3 blocks of the gem area turn orange, 500 ms apart.
class ColoredExploder : public Exploder {
public:
    static constexpr int EXPLODE_SIZE = 3;
    static constexpr int TOTAL_COUNT = 3;
    static constexpr int INTERVAL = 500;
    struct Block {
        std::string key;
        int col = 0;
        int row = 0;
    };
    ColoredExploder();
    /// The blocks, built from the grid size at construction.
    std::vector<Block> POSES;
    bool colouring() const { return m_colouring; }
    /// Colours one block now (tests drive the random pick through the runtime source).
    void colourBlock();

protected:
    void doExplode(const TilePtr& tile, const TileListPtr& group) override;
    void doDeactive() override;

private:
    std::vector<Block> m_left;
    int m_count = 0;
    bool m_colouring = false;
};

}  // namespace qrx
