#include "Game/GemBox/component/Countdown_iOS_iPhone.h"

#include "Game/GemBox/GemBoxModel.h"

namespace qrx {

void Countdown_iOS_iPhone::onActivated() { GemBoxModel::timeTotal = GemBoxModel::timeLeft; }

// The ceiling may cut the award; the total counts what was asked for.
void Countdown_iOS_iPhone::onAwarded(int seconds) { GemBoxModel::timeTotal += seconds; }

}  // namespace qrx
