#pragma once
#include <string>

namespace engine {

/// The runtime's device facts. Our stand-in reports what the runtime reports
/// on an Android phone, so the phone build's own branches run: the
/// operating-system text is "Linux" and the kernel version (no "x86", no
/// "iPhone", no "Mac"/"Window"), the player type is "Desktop" (the
/// installed-application runtime, which phones report too), and the
/// device-information extension answers with the SDK version and the
/// manufacturer and model.
struct Capabilities {
    std::string os = "Linux 3.4.0-g2f1c8a7";
    std::string language = "en";
    std::string playerType = "Desktop";
    std::string version = "AND 11,7,700,202";
    int screenResolutionX = 480;
    int screenResolutionY = 800;
    double screenDPI = 240;
    // The device-information extension's answers.
    std::string sdkVersion = "4.1.2";
    std::string manufacturer = "Tarvo";
    std::string model = "QP-480";

    /// The facts in force (an Android phone unless replaced).
    static Capabilities& current();
    static void setCurrent(const Capabilities& c);
};

}  // namespace engine
