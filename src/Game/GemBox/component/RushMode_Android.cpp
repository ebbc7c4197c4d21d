#include "Game/GemBox/component/RushMode_Android.h"

#include "Game/GemBox/component/RoundServices.h"
#include "config/Defines.h"

namespace qrx {

void RushMode_Android::doActive() {
    SOFT_EFFECT_ORIGINAL_WIDTH = static_cast<int>(280 * Defines::Offset_Ratio);
    SOFT_EFFECT_BLANK_WIDTH = static_cast<int>(-10 * Defines::Offset_Ratio);
    RushMode::doActive();
}

void RushMode_Android::onEntered() { RoundServices::get().checkVorsher(); }

}  // namespace qrx
