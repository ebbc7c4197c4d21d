#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Classes/ResourceLoader.h"
#include "platform/codec/Bytes.h"

namespace platform {
class URLLoader;
}

namespace engine {

/// The binary loader a URLResourceLoader hands out: it never loads itself;
/// each attempt's inner loader copies its result here before "complete".
class BinaryLoader : public platform::EventDispatcher {
public:
    const std::string& data() const { return m_data; }
    platform::Bytes bytes() const { return platform::Bytes(m_data.begin(), m_data.end()); }
    uint64_t bytesLoaded() const { return m_bytesLoaded; }
    uint64_t bytesTotal() const { return m_bytesTotal; }

private:
    friend class URLResourceLoader;
    std::string m_data;
    uint64_t m_bytesLoaded = 0;
    uint64_t m_bytesTotal = 0;
};

/// A request that loads its URL as raw bytes. The completion callback gets
/// the "complete" event (its target is the BinaryLoader) and the statistics.
class URLResourceLoader : public ResourceLoader {
public:
    uint64_t getbytesTotal() const override;
    std::shared_ptr<BinaryLoader> binaryLoader() const { return std::static_pointer_cast<BinaryLoader>(m_loader); }

protected:
    friend class ResourceLoader;
    using ResourceLoader::ResourceLoader;
    std::shared_ptr<platform::EventDispatcher> makeLoader() override;
    platform::EventDispatcher* getEventDispatcher() override;
    void chooseLoad() override;
    void chooseClose() override;

private:
    std::shared_ptr<platform::URLLoader> m_inner;
    uint64_t m_rememberedTotal = 0;
};

}  // namespace engine
