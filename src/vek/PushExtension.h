#pragma once

namespace vek {

/// The published push-notification extension of the Android build: a
/// context of its own beside the kit. Functions: "init" (no arguments) and
/// "register" (the push sender id). It answers with status events whose
/// level is the token, the error text or the push payload's JSON text.
struct PushExtension {
    static constexpr const char* EXTENSION_ID = "com.tarvo.androidpush";
    static constexpr const char* TOKEN_SUCCESS = "TOKEN_SUCCESS";
    static constexpr const char* TOKEN_FAIL = "TOKEN_FAIL";
    static constexpr const char* COMING_FROM_NOTIFICATION = "COMING_FROM_NOTIFICATION";
};

}  // namespace vek
