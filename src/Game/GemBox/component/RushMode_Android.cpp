/*
 * Has the round services run checkVorsher on each entry into rush mode.
 */
#include "Game/GemBox/component/RushMode_Android.h"

#include "Game/GemBox/component/RoundServices.h"
#include "config/Defines.h"

namespace qrx {

void RushMode_Android::onEntered() { RoundServices::get().checkVorsher(); }

}  // namespace qrx
