/*
 * Offsets the container's x at random on each update while shake time is left, then puts it back
 * exactly.
 */
#include "Game/GemBox/component/effect/ShakeEffect.h"

#include "Game/GemBox/BoardRandom.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"

namespace qrx {

void ShakeEffect::update(double elapsed) {
    if (GemBoxModel::shakeTime() <= 0) return;
    GemBox* box = gemBox();
    if (!box) return;
    auto& c = *box->container();
    if (!m_shaking) {
        m_shaking = true;
        // Taken once per shake; reading it on every update would add the offsets up and let the
        // board drift.
        m_home = c.x();
    }
    c.setX(m_home + BoardRandom::runtimeRandom() * 4);
    GemBoxModel::setShakeTime(GemBoxModel::shakeTime() - elapsed);
    if (GemBoxModel::shakeTime() <= 0) {
        GemBoxModel::setShakeTime(0);
        c.setX(m_home);
        m_shaking = false;
    }
}

}  // namespace qrx
