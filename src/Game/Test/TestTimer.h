#pragma once
#include <cstdint>
#include <string>

namespace qrx {

/// Timing marks of the social login and the cloud sync, as remote developer
/// log lines (they leave the device only from a listed developer device).
class TestTimer {
public:
    static TestTimer& getInstance();
    void markFacebookLoginCall();
    /// `result` "success" or "fail".
    void markFacebookLoginCallback(const std::string& result);
    void markSyncStart();
    /// `result` "Success", "Fail", "Busy" or "Return".
    void markSyncFinish(const std::string& result);
    /// Start times in ms since 1970 (0 until first marked).
    int64_t loginStart() const { return m_loginStart; }
    int64_t syncStart() const { return m_syncStart; }

private:
    TestTimer() = default;
    int64_t m_loginStart = 0;
    int64_t m_syncStart = 0;
};

}  // namespace qrx
