/*
 * Walks the launch parameters first and then the settings already filled in, and passes each
 * address through one judging step. A refused one is reported, emptied in place and added to the
 * returned list by name. Callers must therefore run this before a service reads its address.
 */
#include "Engine/Utils/ServiceAddresses.h"

#include <cstdio>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Test/TestLogClient.h"
#include "platform/net/UrlRules.h"

namespace engine {

namespace {

void tell(const std::string& name, const std::string& address) {
    // The host only: a service address may carry a key in its query.
    const std::string host = platform::urlHost(address);
    const std::string message = "refused the service address " + name + (host.empty() ? "" : " (host " + host + ")") +
                                ": only https, or http to this machine (127.0.0.1, localhost, [::1]), may carry "
                                "the game's credentials";
    std::fprintf(stderr, "quarrix: %s\n", message.c_str());
    GlobalEngine::warning("Config", message);
}

}  // namespace

std::vector<std::string> ServiceAddresses::enforce() {
    std::vector<std::string> refused;
    auto judge = [&](const std::string& name, std::string& address) {
        // Empty and relative addresses pass without a report, so a service that is off is not
        // listed as refused.
        if (address.empty() || !platform::namesPlace(address) || platform::isServiceAddress(address)) return;
        // Reporting comes before the clearing, which would lose the host to be named.
        tell(name, address);
        address.clear();
        refused.push_back(name);
    };
    // The launch parameters the data client and the remoting base come from.
    for (const char* name : {"app_url", "cv_services_url", "mqs_url", "sn_callback_url"}) {
        const auto value = GlobalEngine::getFlashVar(name);
        if (!value.is_string()) continue;
        std::string address = value.get<std::string>();
        judge(name, address);
        // The judge worked on a copy, so a refusal reaches the parameter only through this
        // removal; one that was empty already is removed too.
        if (address.empty()) GlobalEngine::removeFlashVar(name);
    }
    struct Setting {
        const char* name;
        // A reference, so that clearing it in the judge empties the setting itself.
        std::string& address;
    };
    const Setting settings[] = {
        {"QRX_DATA_SERVICE_URL", Config::DATA_SERVICE_URL},
        {"QRX_MQS_URL", Config::META_QUERY_URL},
        {"QRX_APP_URL", Config::MOBILE_APP_URL},
        {"QRX_PICTURE_URL", Config::PICTURE_SERVICE_URL},
        {"QRX_REMOTING_URL", Config::REMOTING_APP_URL},
        {"app_url (application server)", Config::BASE_PATH},
        {"app_url (remoting gateway)", Config::SERVICES_GATEWAY_PATH},
        {"app_url (statistics post)", Config::RECORD_STATS_PATH},
        {"app_url (error post)", Config::RECORD_ERROR_PATH},
        {"QRX_LOG_SERVER_URL", TestLogClient::settings().SERVER_URL},
    };
    for (const auto& s : settings) judge(s.name, s.address);
    return refused;
}

}  // namespace engine
