/*
 * Formats the server and local best scores into one text line and sends it to the remote log.
 */
#include "Game/Test/TestCodes.h"

#include <cmath>
#include <sstream>

#include "Engine/Test/TestLogClient.h"

namespace qrx {

namespace {
std::string decimal(double v) {
    if (std::isnan(v)) return "N/A";
    std::ostringstream o;
    // The default of 6 digits would print 1234567 as 1.23457e+06; with 15 it stays 1234567. From
    // 1e15 on the exponent form appears.
    o.precision(15);
    o << v;
    return o.str();
}
}  // namespace

std::string TestCodes::maxScoreLine(double serverBest, double localBest, const std::string& label) {
    return "TestCodes.LOG_MAX_SCORE server_blob=" + decimal(serverBest) + " local_blob=" + decimal(localBest) + " " +
           label;
}

void TestCodes::LOG_MAX_SCORE(double serverBest, double localBest, const std::string& label) {
    engine::TestLogClient::LOG_TO_SERVER(maxScoreLine(serverBest, localBest, label));
}

}  // namespace qrx
