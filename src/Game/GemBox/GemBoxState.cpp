/*
 * Keeps the board's phase flags and turns them, once a frame, into a single busy or ready state.
 * `update` combines the flags with the movers, locks and rush points of `GemBoxModel` and signals
 * only when the result changes. `init` must run for each new board, since it also replaces the
 * signals.
 */
#include "Game/GemBox/GemBoxState.h"

#include "Game/GemBox/GemBoxModel.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
void registerReset() {
    static const platform::ProcessResetHook resetHook([] { GemBoxState::resetProcessState(); });
}
}  // namespace

void GemBoxState::resetProcessState() {
    inInitializing = true;
    inWaitingForDrilldown = inDrilldown = inFriendAiguill = inFireball = inStarfall = false;
    inRushMode = inRushModeExploding = inSuperKalithCollectting = inHurrah = inGameOver = false;
    firstWaveHeld = false;
    _busy = true;
    _readyCount = 0;
    _onReady.reset();
    _onBusy.reset();
}

void GemBoxState::init() {
    registerReset();
    inInitializing = true;
    inWaitingForDrilldown = inDrilldown = inFriendAiguill = inFireball = inStarfall = false;
    inRushMode = inRushModeExploding = inSuperKalithCollectting = inHurrah = inGameOver = false;
    firstWaveHeld = false;
    // Starting busy means the first settled frame counts as a change: `_readyCount` goes from 0 to
    // 1 and `onReady` fires, with no `onBusy` before it.
    _busy = true;
    _readyCount = 0;
    _onReady = std::make_unique<platform::Signal<>>();
    _onBusy = std::make_unique<platform::Signal<>>();
}

void GemBoxState::dispose() {
    if (_onReady) _onReady->removeAll();
    if (_onBusy) _onBusy->removeAll();
    _onReady.reset();
    _onBusy.reset();
}

// Created on demand, so it works before `init` or after `dispose`; the reference dies when either
// replaces or frees the signal.
platform::Signal<>& GemBoxState::onReady() {
    if (!_onReady) _onReady = std::make_unique<platform::Signal<>>();
    return *_onReady;
}

platform::Signal<>& GemBoxState::onBusy() {
    if (!_onBusy) _onBusy = std::make_unique<platform::Signal<>>();
    return *_onBusy;
}

bool GemBoxState::canDrilldown() {
    return !inInitializing && !firstWaveHeld && !GemBoxModel::hasMovers() && !inDrilldown && !inRushModeExploding &&
           !inSuperKalithCollectting && GemBoxModel::lockedCols.empty() && GemBoxModel::lockedRows().empty();
}

void GemBoxState::update() {
    const bool busy = !canDrilldown() || inRushMode || GemBoxModel::rushModeAccumulatePoints > 0;
    if (busy == _busy) return;
    // Stored before dispatching, so listeners read the new state from `inBusy`.
    _busy = busy;
    if (busy) {
        onBusy().dispatch();
    } else {
        ++_readyCount;
        onReady().dispatch();
    }
}

}  // namespace qrx
