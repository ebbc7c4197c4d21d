#pragma once
#include "Engine/Utilities/ContentLoading/AbstractContentLoader.h"

namespace engine {

/// Raw bytes from one of the configured asset hosts.
class ByteContentLoader : public AbstractContentLoader {
public:
    void startLoad(UrlContent& entry) override;
    void parseLoadedData(platform::Event& e, UrlContent& entry) override;
    ContentHandout fetchSubContent(UrlContent& entry, const ContentRequest& request) override;
};

}  // namespace engine
