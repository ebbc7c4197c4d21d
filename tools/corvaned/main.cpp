// qrx_corvaned: the loopback data service on 127.0.0.1.
//
//   qrx_corvaned [--port N]
//
// Prints the two addresses to give the game (QRX_DATA_SERVICE_URL and
// QRX_MQS_URL) and the token request address, then serves until interrupted.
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
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << "QRX_DATA_SERVICE_URL=" << service.servicesUrl() << "\n"
              << "QRX_MQS_URL=" << service.mqsUrl() << "\n"
              << "token request: " << service.tokenUrl() << "\n"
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
    return 0;
}
