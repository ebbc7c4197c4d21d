#pragma once
#include <string>

namespace platform {
class DisplayObjectContainer;
}

namespace qrx {

/// Phone utilities that change nothing in this build.
class MobileUtils {
public:
    static void transforToDevice(platform::DisplayObjectContainer* /*container*/) {}
    static std::string addSuffixToUrl(const std::string& url, const std::string& /*suffix*/ = "") { return url; }
};

}  // namespace qrx
