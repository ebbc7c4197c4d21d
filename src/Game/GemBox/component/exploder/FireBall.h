#pragma once
#include <memory>
#include <vector>

#include "Game/GemBox/component/exploder/Exploder.h"

namespace qrx {

/// The fire ball: three square bursts 200 ms apart around its current cell.
class FireBall : public Exploder {
public:
    static constexpr int TOTAL_COUNT = 3;
    static constexpr int AUTO_DELAY = 200;
    struct Ball {
        std::shared_ptr<Gem> gem;
        int count = 0;
    };
    FireBall();
    const std::vector<std::shared_ptr<Ball>>& balls() const { return m_balls; }

protected:
    void doExplode(const TilePtr& tile, const TileListPtr& group) override;
    void doDeactive() override;

private:
    void burst(const std::shared_ptr<Ball>& ball);
    std::vector<std::shared_ptr<Ball>> m_balls;
};

}  // namespace qrx
