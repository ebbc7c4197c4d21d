#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class URLLoader;
class DisplayObject;
}  // namespace platform

namespace engine {
class Loader;
}

namespace qrx {

/// Fetches a file stored as numbered parts ("big_0.png", "big_1.png", ...),
/// joins them in part order and decodes the result in memory as an image or
/// an art package (data only: nothing in it is run). Sends "progress" (the
/// total is fixed at 1,000,000), "ioError" per failing part, and "complete".
class SplitFileLoader : public platform::EventDispatcher {
public:
    static constexpr uint64_t PROGRESS_TOTAL = 1000000;
    int maxParts = 8;
    platform::Bytes contentData;

    SplitFileLoader();
    ~SplitFileLoader() override;

    /// Starts the parts; false (nothing requested) for `parts` >= maxParts or < 1.
    bool load(const std::string& url, int parts);
    /// The decoded file, or null before "complete".
    std::shared_ptr<platform::DisplayObject> content() const;
    /// The URL of part `i` of `url` before the asset index mapping.
    static std::string partUrl(const std::string& url, int i);

private:
    struct Part {
        std::shared_ptr<platform::URLLoader> stream;
        uint64_t total = 0;
        uint64_t loaded = 0;
    };
    void onPartDone();
    std::vector<Part> m_parts;
    int m_completed = 0;
    std::shared_ptr<engine::Loader> m_loader;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace qrx
