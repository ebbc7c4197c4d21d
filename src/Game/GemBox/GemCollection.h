#pragma once

namespace qrx {

/// Per-colour collection counters of a round.
struct GemCollection {
    /// Gems of the colour collected this round.
    int _totalCollected = 0;
    /// `_totalCollected` when the colour's power-up last appeared.
    int _latestPowerUpCollected = 0;
    int _lastUpdate = 0;
};

}  // namespace qrx
