#pragma once
#include <map>
#include <memory>

#include "Game/Core/ITick.h"
#include "Game/GemBox/component/exploder/Exploder.h"

namespace qrx {

/// The star fall: three meteors, each destroying its column from the top
/// down to the first dirt, one row per fall interval, while the column is locked.
class StarFall : public Exploder, public ITick {
public:
    static constexpr int INTERVAL = 200;
    struct Meteor {
        int next = 0;
        int target = 0;
        std::shared_ptr<Gem> bomb;
        std::vector<int> rows;
    };
    StarFall();
    void tick(int index) override;
    const std::map<int, Meteor>& meteors() const { return m_meteors; }
    int fallInterval() const { return m_interval; }
    /// Starts a meteor in a column, or (col -1) in a column chosen by the dirt.
    void startMeteor(int col, const std::shared_ptr<Gem>& bomb);

protected:
    void doExplode(const TilePtr& tile, const TileListPtr& group) override;
    void doDeactive() override;

private:
    void hit(const TilePtr& tile, Meteor& m);
    void complete(int col);
    std::map<int, Meteor> m_meteors;
    int m_clock = 0;
    int m_interval = 100;
};

}  // namespace qrx
