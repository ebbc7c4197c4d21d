/*
 * Collects log lines and posts them as one JSON array. log() fills the buffer and starts the
 * timer, and flush() empties it when the timer fires, the buffer is over its limit or a FLUSH
 * entry arrives.
 */
#include "corvane/client/Logging.h"

#include "corvane/client/Corvane.h"
#include "corvane/client/Trace.h"
#include "platform/codec/Json.h"
#include "platform/time/Scheduler.h"

namespace corvane {

void Logging::init() {
    m_logBuffer.clear();
    stopTimer();
}

void Logging::stopTimer() {
    if (m_timer) platform::clearTimeout(m_timer);
    m_timer = 0;
}

void Logging::log(int level, const std::string& text) {
    // SILENT is refused even when it is also the minimum, so a logger set to it records nothing,
    // FLUSH entries included.
    if (level < m_minLevel || level == LogLevels::SILENT) return;
    m_logBuffer.push_back(std::to_string(level) + LOG_DELIM + text);
    if (m_logBuffer.size() > BUFFER_SIZE || level == LogLevels::FLUSH) {
        flush();
    } else if (!m_timer) {
        m_timer = platform::Scheduler::current().setInterval([this] { flush(); }, LIFE);
    }
}

void Logging::flush() {
    if (m_logBuffer.empty()) return;
    stopTimer();
    // Building fails without a token: the entries then stay for the next try.
    auto op = UserOperation::create(LOG_OPERATION, parent().auth(), relativeUrl(LOG_OPERATION));
    const Json entries = m_logBuffer;
    // Emptied before the post runs, so entries logged meanwhile form the next batch. A failed post
    // is only traced; its entries are not put back.
    m_logBuffer.clear();
    op->run([](const Json&) { Trace::line("Logs send successfully."); },
            [](const Json&) { Trace::line("Log send failed."); }, {},
            platform::toBytes(platform::Json::stringify(entries)));
}

void Logging::destroy() {
    stopTimer();
    m_logBuffer.clear();
}

}  // namespace corvane
