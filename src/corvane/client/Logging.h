/*
 * Declares the log levels, the logging interface and the service that batches entries for posting.
 * A logger that is destroyed drops what it still holds, so flush() has to come first if those
 * entries matter.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "corvane/client/CorvaneService.h"

namespace corvane {

// The order of the numbers matters: log() drops entries below the minimum level, so with WARN as
// minimum an INFO entry (20 < 30) is lost.
struct LogLevels {
    static constexpr int TRACE = 0;
    static constexpr int DEBUG = 10;
    static constexpr int INFO = 20;
    static constexpr int WARN = 30;
    static constexpr int ERROR = 40;
    static constexpr int FATAL = 50;
    static constexpr int FLUSH = 60;
    static constexpr int SILENT = 70;
};

class ILogging {
public:
    virtual ~ILogging() = default;
    virtual void log(int level, const std::string& text) = 0;
    virtual void flush() = 0;
};

/// Levelled entries posted in small batches to "client.logger".
class Logging : public ILogging, public CorvaneService {
public:
    static constexpr const char* LOG_OPERATION = "client.logger";
    static constexpr const char* LOG_DELIM = " : ";
    static constexpr int64_t LIFE = 120;
    // The limit has to be exceeded, not reached: the 31st entry triggers the flush.
    static constexpr size_t BUFFER_SIZE = 30;

    Logging(Corvane& parent, int minLevel) : CorvaneService(parent), m_minLevel(minLevel) {}
    ~Logging() override { destroy(); }
    void init();
    void log(int level, const std::string& text) override;
    void flush() override;
    void destroy();
    const std::vector<std::string>& buffer() const { return m_logBuffer; }
    bool timerRunning() const { return m_timer != 0; }

private:
    void stopTimer();
    int m_minLevel;
    std::vector<std::string> m_logBuffer;
    // Zero means no timer is running. The interval's callback captures `this`, so the destructor
    // has to cancel it.
    uint64_t m_timer = 0;
};

}  // namespace corvane
