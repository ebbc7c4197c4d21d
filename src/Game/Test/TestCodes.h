#pragma once
#include <string>

namespace qrx {

/// Developer test hooks: three empty hooks at fixed points of the game, and
/// the best-score line of the cloud sync on the remote developer log.
class TestCodes {
public:
    /// When the phone home page initialises.
    static void startTest() {}
    /// On every activation once start-up has completed.
    static void activeTest() {}
    static void testResetDAPI() {}
    /// "TestCodes.LOG_MAX_SCORE server_blob=<n> local_blob=<n> <label>"; a
    /// value that is not a number reads "N/A".
    static void LOG_MAX_SCORE(double serverBest, double localBest, const std::string& label);
    static std::string maxScoreLine(double serverBest, double localBest, const std::string& label);
};

}  // namespace qrx
