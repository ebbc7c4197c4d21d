#pragma once
// A listed developer device and the remote developer log it writes to
// (header only: for the test binaries that link the engine).
#include <string>

#include "Engine/LocalDB/DbInfoCore.h"
#include "Engine/LocalDB/LocalDataManager.h"
#include "Engine/Test/TestLogClient.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Uri.h"
#include "support/LoopbackServer.h"

namespace qrxtest {

/// The id of the listed device.
inline constexpr const char* DEV_DEVICE_ID = "dev-phone-7";

/// Makes this a listed developer device whose id an earlier start stored in
/// the local database; its remote log goes to `srv`, which answers "/log/".
inline void listDeveloperDevice(LoopbackServer& srv) {
    srv.reply("GET", "/log/", 200, "ok");
    auto row = engine::LocalDataManager::getInstance().getCoreDataAppShare(
        engine::TestLogClient::KEY_LOCAL_BUFFERED_DEVICE_ID);
    row->updateStrValue(DEV_DEVICE_ID);
    row->saveToDB();
    engine::TestLogClient::settings().SERVER_URL = srv.url("/log/");
    engine::TestLogClient::settings().WRITE_LIST_DICT = {DEV_DEVICE_ID};
}

/// The text one request to the remote log carries (its Base64 "para" value).
inline std::string remoteLogText(const LoopbackServer::Received& r) {
    auto para = platform::QueryString::decodeComponent(r.query.substr(r.query.find("para=") + 5), false);
    auto text = platform::Base64::decode(para.value());
    return std::string(text.value().begin(), text.value().end());
}

}  // namespace qrxtest
