#pragma once
#include "Game/Core/IUpdate.h"
#include "Game/GemBox/component/BaseComponent.h"

namespace qrx {

/// Shakes the board's container while the model's shake time runs.
class ShakeEffect : public BaseComponent, public IUpdate {
public:
    void update(double elapsed) override;
    bool shaking() const { return m_shaking; }
    /// The container's x before the shake under way moved it.
    double home() const { return m_home; }

private:
    bool m_shaking = false;
    double m_home = 0;
};

}  // namespace qrx
