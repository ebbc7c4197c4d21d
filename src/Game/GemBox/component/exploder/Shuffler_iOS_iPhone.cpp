/*
 * Passes each finished shuffle on to RoundServices through the afterShuffle hook.
 */
#include "Game/GemBox/component/exploder/Shuffler_iOS_iPhone.h"

#include "Game/GemBox/component/RoundServices.h"

namespace qrx {

void Shuffler_iOS_iPhone::afterShuffle() { RoundServices::get().accumulateShuffleRoundUse(); }

}  // namespace qrx
