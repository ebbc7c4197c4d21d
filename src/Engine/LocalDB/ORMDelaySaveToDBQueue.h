#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/core/Singleton.h"

namespace engine {

class BaseOrmObj;

/// The write-behind queue of table rows: one row per firing of a 200 ms
/// interval (every 5th firing at low speed, during a round). Flushed whole
/// when the application is deactivated or exits.
class ORMDelaySaveToDBQueue : public platform::Singleton<ORMDelaySaveToDBQueue> {
public:
    static constexpr int64_t DELAY_SAVE_INTERVAL = 200;
    static constexpr int DALAY_SAVE_NUM_LIMIT_EACH_TIME = 1;

    ~ORMDelaySaveToDBQueue();
    /// The instance, made on first use (construction only happens here).
    static ORMDelaySaveToDBQueue& getInstance() {
        if (!hasInstance()) setInstance(std::unique_ptr<ORMDelaySaveToDBQueue>(new ORMDelaySaveToDBQueue()));
        return Singleton::getInstance();
    }

    void addOrmObj(const std::shared_ptr<BaseOrmObj>& row);
    void setWriteSpeedLow() { m_fire_rate = 5; }
    void setWriteSpeedHigh() { m_fire_rate = 1; }
    /// One line to the developer log with the counters.
    void report(const std::string& text) const;
    /// Writes every waiting row now (deactivate, exit).
    void flush();

    size_t length() const { return m_queue.size(); }
    int fireRate() const { return m_fire_rate; }
    int fireCounter() const { return m_fire_counter; }
    int scheduleCounter() const { return m_schedule_counter; }
    int finishCounter() const { return m_finish_counter; }
    /// Tests: sets the firing count.
    void setFireCounterForTest(int n) { m_fire_counter = n; }

protected:
    ORMDelaySaveToDBQueue();
    friend class platform::Singleton<ORMDelaySaveToDBQueue>;

private:
    void onDelaySaveTimer();
    /// Takes the head row off the queue and writes it; false when the write failed.
    void writeHead();
    std::deque<std::shared_ptr<BaseOrmObj>> m_queue;
    int m_fire_rate = 1;
    int m_fire_counter = 0;
    int m_schedule_counter = 0;
    int m_finish_counter = 0;
    uint64_t m_timer = 0;
};

}  // namespace engine
