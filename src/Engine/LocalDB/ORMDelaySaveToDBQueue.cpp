#include "Engine/LocalDB/ORMDelaySaveToDBQueue.h"

#include <exception>

#include "Engine/GlobalEngine.h"
#include "Engine/LocalDB/BaseOrmObj.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Test/TestConsole.h"
#include "Engine/Test/TestLogClient.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"

namespace engine {

ORMDelaySaveToDBQueue::ORMDelaySaveToDBQueue() {
    m_timer = platform::Scheduler::current().setInterval([this] { onDelaySaveTimer(); }, DELAY_SAVE_INTERVAL);
}

ORMDelaySaveToDBQueue::~ORMDelaySaveToDBQueue() { platform::Scheduler::current().clearInterval(m_timer); }

void ORMDelaySaveToDBQueue::addOrmObj(const std::shared_ptr<BaseOrmObj>& row) {
    if (!row) {
        TestConsole::FATAL("ORMDelaySaveToDBQueue.addOrmObj attemp to add strange thing into internal queue");
        return;
    }
    m_queue.push_back(row);
    ++m_schedule_counter;
}

void ORMDelaySaveToDBQueue::report(const std::string& text) const {
    TestLogClient::LOG_TO_SERVER("ORMDelaySaveToDBQueue.report " + text + " counter=" +
                                 std::to_string(m_schedule_counter) + " len=" + std::to_string(m_queue.size()));
}

void ORMDelaySaveToDBQueue::writeHead() {
    auto row = std::move(m_queue.front());
    m_queue.pop_front();
    // The entry has left the queue whatever the write does, so a later
    // saveToDBLater may queue the row again.
    row->clearDelayWritingMark();
    try {
        row->saveToDB();
    } catch (const std::exception& e) {
        ErrorManager::addError(std::string("ORMDelaySaveToDBQueue write failed: ") + e.what());
    }
    ++m_finish_counter;
    if (m_queue.empty())
        TestLogClient::LOG_TO_SERVER("ORMDelaySaveToDBQueue.onDelaySaveTimer queue empty " +
                                     std::to_string(m_finish_counter) + "/" + std::to_string(m_schedule_counter));
}

void ORMDelaySaveToDBQueue::onDelaySaveTimer() {
    ++m_fire_counter;
    if (m_fire_counter % m_fire_rate != 0 || m_queue.empty()) return;
    // Start-up rows wait behind the first board frame, as the start-up files do.
    if (platform::File::holdingWrites()) return;
    for (int i = 0; i < DALAY_SAVE_NUM_LIMIT_EACH_TIME && !m_queue.empty(); ++i) writeHead();
}

void ORMDelaySaveToDBQueue::flush() {
    if (m_queue.empty()) return;
    // One transaction for the whole flush: one sync instead of one a row.
    auto& db = LocalDB::getInstance();
    const bool tx = db.sqlExecute("BEGIN");
    while (!m_queue.empty()) writeHead();
    if (tx) db.sqlExecute("COMMIT");
}

}  // namespace engine
