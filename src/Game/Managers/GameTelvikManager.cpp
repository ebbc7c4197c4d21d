/*
 * Queues performance reports and posts them in batches. The reports of each interval come in
 * through cacheReport, which calls sendReports once a full batch waits and no round is running.
 * Reports leave the queue before the post goes out, so a failed post loses them instead of
 * repeating them.
 */
#include "Game/Managers/GameTelvikManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Game/Classes/GameBoard.h"
#include "config/Global.h"
#include "platform/core/Text.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"

namespace qrx {

namespace {
using engine::GlobalEngine;

// Only the exact text "true" counts: a JSON boolean or "True" gives false.
bool isTrue(const char* name) {
    const auto v = GlobalEngine::getFlashVar(name);
    return v.is_string() && v.get<std::string>() == "true";
}

int sampleRate() {
    const auto v = GlobalEngine::getFlashVar("telvikSampleRate");
    // Takes a number or numeric text and drops the fraction, so 2.9 gives 2; a missing or
    // unreadable value becomes NAN and then 0.
    double n = v.is_number() ? v.get<double>() : v.is_string() ? platform::toNumber(v.get<std::string>()) : NAN;
    return std::isfinite(n) ? static_cast<int>(std::trunc(n)) : 0;
}
}  // namespace

GameTelvikManager::GameTelvikManager(platform::Stage* stage, std::string sessionKey, int samplePeriodMs, bool detail)
    : TelvikManager(stage, std::move(sessionKey), sampleRate(), samplePeriodMs, detail, isTrue("telvikFPS"),
                    isTrue("telvikGPI"), isTrue("telvikSession"), isTrue("telvikWait"), isTrue("telvikWF")) {
    // Set in the body because the member belongs to the base class.
    m_batchSize = BATCH_SIZE;
}

void GameTelvikManager::pushReport(Json report) {
    // When the queue is full the new report is dropped and the older ones stay.
    if (static_cast<int>(m_batchedReports.size()) < MAX_BATCHED_REPORTS) m_batchedReports.push_back(std::move(report));
}

std::vector<GameTelvikManager::Json> GameTelvikManager::getNextTelvikReports(unsigned count) {
    // Capped to what waits, so the iterators below stay in range: with 30 waiting a request for 12
    // leaves 18, with 5 waiting it takes all 5.
    const size_t n = std::min<size_t>(count, m_batchedReports.size());
    std::vector<Json> out(std::make_move_iterator(m_batchedReports.begin()),
                          std::make_move_iterator(m_batchedReports.begin() + static_cast<std::ptrdiff_t>(n)));
    m_batchedReports.erase(m_batchedReports.begin(), m_batchedReports.begin() + static_cast<std::ptrdiff_t>(n));
    return out;
}

platform::URLVariables GameTelvikManager::getUrlVariables() {
    platform::URLVariables vars;
    const auto& qy = GlobalEngine::qyParams();
    for (const char* k : {"qySig", "qySnid", "qyAuthHash"}) {
        if (!qy.is_object() || !qy.contains(k)) continue;
        const auto& v = qy[k];
        // A value that is not text is sent as its JSON form, the number 7 as "7"; null would
        // become "null", so it is left out below.
        const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
        if (!text.empty() && !v.is_null()) vars.set(k, text);
    }
    return vars;
}

void GameTelvikManager::cacheReport() {
    for (auto& r : takeIntervalReports()) pushReport(std::move(r));
    // A round holds back only the sending. Reports go on collecting up to the cap, and afterwards
    // each call sends one batch.
    const bool roundRunning = Global::gameBoard && Global::gameBoard->GameState() == GameBoard::GAME_STARTED;
    if (numBatchedReports() >= m_batchSize && !roundRunning) sendReports();
}

void GameTelvikManager::sendReports() {
    // A manager that has been replaced as the registered one must not go on posting.
    if (GlobalEngine::telvikManager.get() != this || !m_active) return;
    auto vars = getUrlVariables();
    for (const char* k : {"qySig", "qySnid", "qyAuthHash"})
        if (!vars.has(k)) {
            // Unsigned reports would be refused: drop them all.
            m_batchedReports.clear();
            return;
        }
    Json list = Json::array();
    for (auto& r : getNextTelvikReports(static_cast<unsigned>(m_batchSize))) list.push_back(std::move(r));
    // With the replace handler a report holding invalid UTF-8 is still sent; the default one would
    // throw here, outside the try.
    vars.set("reports", list.dump(-1, ' ', false, Json::error_handler_t::replace));
    platform::URLRequest req(engine::Config::BASE_PATH + "record_telvik.php");
    req.method = platform::URLRequestMethod::POST;
    req.data = vars;
    req.followRedirects = false;
    req.fromServer = true;
    try {
        auto loader = std::make_shared<platform::URLLoader>();
        loader->load(req);
    } catch (const std::exception&) {
        // Ignored: the reports taken are gone.
    }
}

}  // namespace qrx
