// The browser round's screens: opening the power-up selection with its five
// cells and three picks kept in their slots, and one frame of the score
// dialog's tally (goal: inside a 16.7 ms frame).
#include <benchmark/benchmark.h>

#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerItem.h"
#include "Game/Display/Dialogs/PowerUpSelection/Web/PowerUpSelectionDialog.h"
#include "Game/Display/Dialogs/Score/ScoreDialog.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/WebRound/WebRoundFixture.h"

namespace {

void BM_WebSelectionOpenWithThreePicks(benchmark::State& state) {
    webroundtest::WebRoundEnv env;
    if (!env.loadErrors.empty()) {
        state.SkipWithError(env.loadErrors.c_str());
        return;
    }
    // Experience, gold and treasures are granted before the dialog is created and opened; the
    // check for three picks below reports it if the taps still did not select enough.
    env.record().setXp(100000);
    env.record().setGold(100000);
    env.player().collections.addCollection("treasure1", 100);
    env.player().collections.addCollection("treasure2", 100);
    auto dialog = platform::ArtLibrary::getInstance().createAs<qrx::PowerUpSelectionDialog>("PowerUpSelectionDialog");
    if (!dialog) {
        state.SkipWithError("no selection art");
        return;
    }
    dialog->setData(qrx::GameConfig::powerUpItems(), nullptr, nullptr, nullptr);
    dialog->show();
    env.run(0.8);
    // The selection is counted again before each tap, so a cell that does not take its tap uses up
    // none of the three picks, and tapping stops once three are held. A power-up without a cell is
    // passed over.
    for (const auto& r : dialog->powerUps())
        if (auto* cell = dialog->itemOf(r.type); cell && dialog->selectedPowerUps().size() < 3) env.tapOn(*cell);
    if (dialog->selectedPowerUps().size() != 3) {
        state.SkipWithError("three picks were not made");
        return;
    }
    // Each pass closes the dialog as well as opening it, so the figure covers both. The picks are
    // not made again.
    for (auto _ : state) {
        dialog->close();
        dialog->show();
        benchmark::DoNotOptimize(dialog->slots().size());
    }
}
BENCHMARK(BM_WebSelectionOpenWithThreePicks)->Unit(benchmark::kMicrosecond);

void BM_WebScoreDialogTallyFrame(benchmark::State& state) {
    webroundtest::WebRoundEnv env;
    if (!env.loadErrors.empty()) {
        state.SkipWithError(env.loadErrors.c_str());
        return;
    }
    auto hud = env.makeHud();
    auto dialog = platform::ArtLibrary::getInstance().createAs<qrx::ScoreDialog>("ScoreDialog");
    if (!dialog) {
        state.SkipWithError("no score dialog art");
        return;
    }
    // The model gets the same score, gold and treasures as the grant passed to setRound below, so
    // both sources describe one round.
    qrx::GemBoxModel::setScore(125000);
    qrx::GemBoxModel::setGoldDelta(300);
    qrx::GemBoxModel::CollectionDelta = {{"treasure1", 4}, {"treasure2", 2}};
    qrx::RoundGrant grant;
    grant.granted = true;
    grant.coins = 300;
    grant.xp = 60;
    grant.treasures = {{"treasure1", 4}, {"treasure2", 2}};
    dialog->setRound(125000, 5000, 800, 300, grant);
    dialog->show();
    env.run(0.6);
    // Counting from 0 makes the first timed frame start a tally; the next starts come at frames
    // 180 and 360. The call to addBonuses is timed with its frame, so one frame in 180 carries
    // that extra cost.
    int frame = 0;
    for (auto _ : state) {
        // A fresh tally every 3 s of frames keeps every frame inside one.
        if (frame++ % 180 == 0) dialog->addBonuses();
        env.driver.step(1);
    }
}
BENCHMARK(BM_WebScoreDialogTallyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
