// qrx_socialsimd: the loopback social service on 127.0.0.1, with the data
// service of qrx_corvaned in the same process.
//
//   qrx_socialsimd [--port N] [--device-settings FILE] [--page-settings FILE]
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
        } else if (std::strcmp(argv[i], "--device-settings") == 0 && i + 1 < argc) {
            settingsFile = argv[++i];
        } else if (std::strcmp(argv[i], "--page-settings") == 0 && i + 1 < argc) {
            pageFile = argv[++i];
        } else {
            std::cerr << "usage: qrx_socialsimd [--port N] [--device-settings FILE] [--page-settings FILE]\n";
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
    if (auto* data = service.dataService()) data->setNewAccountCopy("null");
    if (!service.writeDeviceSettings(settingsFile)) {
        std::cerr << "qrx_socialsimd: cannot write " << settingsFile << "\n";
        return 1;
    }
    std::unique_ptr<qrxtest::WebRoutes> web;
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
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto calls = service.calls();
        for (; seen < calls.size(); ++seen)
            std::cout << "call " << calls[seen].controller << "/" << calls[seen].action
                      << (calls[seen].signatureOk ? "" : " (bad signature)") << "\n";
        std::cout << std::flush;
    }
    return 0;
}
