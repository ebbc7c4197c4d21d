// qrx_corvaned: the loopback data service on 127.0.0.1.
//
//   qrx_corvaned [--port N]
//
// Prints the settings to give the game (QRX_DATA_SERVICE_URL, QRX_MQS_URL
// and QRX_TOKEN_SERVICE_URL, one "NAME=value" a line), then serves until
// interrupted, printing the number of uploads as it changes. An account's
// first read answers an empty copy, as the live service does for a
// registered account, so a signed-in player's first save is stored. When
// stopped it prints each account's "user" copy ("copy <id> user <json>").
// The token key is the setting QRX_CORVANED_KEY (a development key otherwise).
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

#include "support/CorvaneTestService.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: qrx_corvaned [--port N]\n";
            return 2;
        }
    }
    const char* key = std::getenv("QRX_CORVANED_KEY");
    qrxtest::CorvaneTestService service(port, key && *key ? key : "loopback-test-key");
    if (service.port() <= 0) {
        std::cerr << "qrx_corvaned: cannot listen on port " << port << "\n";
        return 1;
    }
    service.setNewAccountCopy("null");
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << "QRX_DATA_SERVICE_URL=" << service.servicesUrl() << "\n"
              << "QRX_MQS_URL=" << service.mqsUrl() << "\n"
              << "QRX_TOKEN_SERVICE_URL=" << service.tokenUrl() << "\n"
              << std::flush;
    int lastUploads = 0;
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const int n = service.uploads();
        if (n != lastUploads) {
            lastUploads = n;
            std::cout << "uploads: " << n << "\n" << std::flush;
        }
    }
    // The service's copies, for whoever watched the session.
    for (const auto& qid : service.accounts())
        if (auto user = service.blob(qid, "user")) std::cout << "copy " << qid << " user " << *user << "\n";
    std::cout << std::flush;
    return 0;
}
