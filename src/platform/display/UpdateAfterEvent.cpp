#include "platform/display/UpdateAfterEvent.h"

#include "platform/core/Singleton.h"

namespace platform {

namespace {
struct Requests {
    bool pending = false;
    int64_t count = 0;
};
Requests& requests() {
    static Requests r;
    static const ProcessResetHook hook([] { requests() = Requests(); });
    return r;
}
}  // namespace

void updateAfterEvent() {
    requests().pending = true;
    ++requests().count;
}

bool takeRedrawRequest() {
    const bool r = requests().pending;
    requests().pending = false;
    return r;
}

int64_t redrawRequests() { return requests().count; }

}  // namespace platform
