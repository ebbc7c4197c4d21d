#pragma once
// The browser edition's guided round as a player presses through it (header
// only: for the browser's tutorial and walk tests): taps on the board's
// groups, the deepest first, and the lessons the taps bring up.
#include <gtest/gtest.h>

#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/tile/Tile.h"
#include "Game/Guide/Dialogs/TutorialLessons.h"
#include "Game/Guide/FTUEUtil.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Point.h"
#include "support/WebChain.h"
#include "support/WebSteps.h"

namespace webwalk {

/// Where a tile's centre is drawn on the stage.
inline platform::Point centreOf(const qrx::Tile& t) {
    const double ts = qrx::GemBoxModel::TILE_SIZE;
    double x = 0, y = 0;
    t.parent()->localToGlobal(t.col() * ts + ts / 2, t.row() * ts + ts / 2, x, y);
    return {x, y};
}

/// The deepest gem of a group a tap clears (the nearest the dirt); null when none.
inline qrx::Tile* deepestGroup() {
    qrx::Tile* pick = nullptr;
    for (const auto& t : qrx::GemBoxModel::tiles())
        if (t && t->isGem() && t->isCommonGem() && t->row() < qrx::GemBoxModel::ROWS &&
            (!pick || t->row() > pick->row()) && qrx::FTUEUtil::findClickableMatches(t.get()).size() >= 3)
            pick = t.get();
    return pick;
}

/// Taps groups, the deepest first, each let settle, until `done` holds or
/// no group is left.
template <class F>
bool tapGroupsUntil(qrxtest::WebChain& chain, F done, int taps = 25) {
    for (int n = 0; n < taps && !done(); ++n) {
        const qrx::Tile* pick = deepestGroup();
        if (!pick) return done();
        const auto at = centreOf(*pick);
        qrx::UnattendedRun::tapAt(*chain.stage, at.x, at.y);
        chain.runUntil([] { return !qrx::GemBoxModel::hasMovers() && !qrx::GemBoxModel::inRegenerating(); }, 120);
        for (int i = 0; i < 10; ++i) chain.frame();
    }
    return done();
}

/// The guided round's lessons after the welcome, on its first clickable
/// board: groups tapped until the dirt lesson comes up, its OK; again until
/// the collect lesson, its OK. The round then plays on.
inline ::testing::AssertionResult takeTheLessons(qrxtest::WebChain& chain) {
    if (!tapGroupsUntil(chain, [] { return active<qrx::ClearDirtToDigDownDialog>() != nullptr; }))
        return ::testing::AssertionFailure() << "no dirt lesson after the taps";
    auto dirt = whenUp<qrx::ClearDirtToDigDownDialog>(chain);
    if (!dirt || !dirt->btn) return ::testing::AssertionFailure() << "the dirt lesson did not settle";
    tap(chain, *dirt->btn);
    if (!tapGroupsUntil(chain, [] { return active<qrx::CollectKalithDialog>() != nullptr; }))
        return ::testing::AssertionFailure() << "no collect lesson after the taps";
    auto collect = whenUp<qrx::CollectKalithDialog>(chain);
    if (!collect || !collect->btn) return ::testing::AssertionFailure() << "the collect lesson did not settle";
    tap(chain, *collect->btn);
    return ::testing::AssertionSuccess();
}

}  // namespace webwalk
