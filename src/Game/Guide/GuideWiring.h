#pragma once

namespace platform {
class WiringKey;
}

namespace qrx {

/// Where the running game meets the tutorial: the score dialog's section
/// and its log-in prompt, the first screen's way into the guided round, and
/// the configuration check's action types.
struct GuideWiring {
    static void wire(const platform::WiringKey& key);
};

}  // namespace qrx
