// The kit's callback table fed the native side's status events: the first
// line is the event code, the rest its level. Whatever arrives, a one-time
// entry is answered at most once and the table never throws.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vek/CallBackTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto nl = text.find('\n');
    std::string code = text.substr(0, nl);
    const std::string level = nl == std::string::npos ? std::string() : text.substr(nl + 1);
    auto& t = vek::CallBackTable::getSingleton();
    int once = 0, many = 0;
    const std::string a = t.registerCallBack([&](const vek::Json&) { ++once; }, "connectToSN");
    const std::string b = t.registerCallBack([&](const vek::Json&) { ++many; }, "registerCallbackForEvent", false, 0);
    // A code that names no entry is tried as one of the two keys too.
    for (const std::string& c : {code, a, b, code}) {
        t.statusUpdate(c, level);
        t.statusUpdate(c, level);
    }
    if (once > 1) __builtin_trap();
    t.removeCallBack(a);
    t.removeCallBack(b);
    return 0;
}
