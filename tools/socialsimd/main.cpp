// qrx_socialsimd: the loopback social service on 127.0.0.1, with the data
// service of qrx_corvaned in the same process.
//
//   qrx_socialsimd [--port N] [--data-port N] [--state FILE] [--device-settings FILE]
//                  [--page-settings FILE]
//
// --port and --data-port fix the ports of the service and of its data
// service (0, the default, takes free ones); --state keeps what the service
// holds (scores, sessions, the inbox, the data service's accounts) in FILE,
// read at start and written while it serves and at the end. Started again
// with the same three, the service comes back where the game left it.
//
// With --page-settings it also serves the browser edition's game server:
// under the page's "sn_callback_url" the send key ("sendkey.json") and the
// friend list ("friends.json", for the signed set it handed the page), under
// its "app_url" the remoting gateway (the friend filter and the feed
// composition) and the statistics and error posts; and it writes the
// simulated host page's settings (player, friends, launch parameters, the
// data service's token for the player) to FILE.
//
// Writes the simulated phone's settings (the seeded player, friends and
// social token) to FILE (default: qrx-device-settings.json in the working
// folder), prints the settings to give the game, one "NAME=value" a line
// (QRX_DEVICE_SETTINGS among them), then serves until interrupted, printing
// each mobile call it answers. The mobile service's signing constant is the
// game's: QRX_MOBILE_APP_KEY, or the same default the game has.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

#include <fstream>

#include "support/SocialTestService.h"
#include "support/WebPlaySettings.h"
#include "support/WebRoutes.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    qrxtest::SocialTestService::Options options;
    std::string settingsFile = "qrx-device-settings.json";
    std::string pageFile;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            options.port = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--data-port") == 0 && i + 1 < argc) {
            options.dataPort = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--state") == 0 && i + 1 < argc) {
            options.stateFile = argv[++i];
        } else if (std::strcmp(argv[i], "--device-settings") == 0 && i + 1 < argc) {
            settingsFile = argv[++i];
        } else if (std::strcmp(argv[i], "--page-settings") == 0 && i + 1 < argc) {
            pageFile = argv[++i];
        } else {
            std::cerr << "usage: qrx_socialsimd [--port N] [--data-port N] [--state FILE] [--device-settings FILE] "
                         "[--page-settings FILE]\n";
            return 2;
        }
    }
    const char* appKey = std::getenv("QRX_MOBILE_APP_KEY");
    options.appConstant = appKey && *appKey ? appKey : "8c1e4b27-6f3a-4d95-b802-7a9e5c3d1f60";
    if (const char* k = std::getenv("QRX_CORVANED_KEY"); k && *k) options.dataServiceKey = k;
    qrxtest::SocialTestService service(options);
    if (service.port() <= 0) {
        std::cerr << "qrx_socialsimd: cannot listen on port " << options.port << "\n";
        return 1;
    }
    if (service.dataService() && service.dataService()->port() <= 0) {
        std::cerr << "qrx_socialsimd: cannot listen on port " << options.dataPort << "\n";
        return 1;
    }
    if (auto* data = service.dataService()) data->setNewAccountCopy("null");
    if (!service.writeDeviceSettings(settingsFile)) {
        std::cerr << "qrx_socialsimd: cannot write " << settingsFile << "\n";
        return 1;
    }
    std::unique_ptr<qrxtest::WebRoutes> web;
    const qrxtest::StopsFirst stops(service.server());  // before the routes mounted on it
    if (!pageFile.empty()) {
        web = std::make_unique<qrxtest::WebRoutes>();
        web->install(service.server(), "/web/sn/", "/web/app/", "/web/graph/");
        std::ofstream out(pageFile);
        out << qrxtest::webPlaySettings(*web, service).dump(2) << "\n";
        if (!out) {
            std::cerr << "qrx_socialsimd: cannot write " << pageFile << "\n";
            return 1;
        }
        std::cout << "QRX_HOST_PAGE_SETTINGS=" << std::filesystem::absolute(pageFile).string() << "\n";
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    for (const auto& [name, value] : service.gameSettings()) std::cout << name << "=" << value << "\n";
    std::cout << "QRX_DEVICE_SETTINGS=" << std::filesystem::absolute(settingsFile).string() << "\n" << std::flush;
    size_t seen = 0;
    int ticks = 0;
    while (!g_stop) {
        if (!options.stateFile.empty() && ++ticks % 5 == 0) service.saveState();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto calls = service.calls();
        for (; seen < calls.size(); ++seen)
            std::cout << "call " << calls[seen].controller << "/" << calls[seen].action
                      << (calls[seen].signatureOk ? "" : " (bad signature)") << "\n";
        std::cout << std::flush;
    }
    if (!options.stateFile.empty() && !service.saveState())
        std::cerr << "qrx_socialsimd: cannot write " << options.stateFile << "\n";
    return 0;
}
