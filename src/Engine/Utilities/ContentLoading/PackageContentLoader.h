#pragma once
#include "Engine/Utilities/ContentLoading/AbstractContentLoader.h"

namespace engine {

class PackageContent;

/// A loaded display object: an image, or the root of an art package. Art
/// packages are data (symbols, bitmaps, fonts); nothing in them is ever run.
class PackageContentLoader : public AbstractContentLoader {
public:
    void startLoad(UrlContent& entry) override;
    void parseLoadedData(platform::Event& e, UrlContent& entry) override;
    /// The same loaded object to every requester.
    ContentHandout fetchSubContent(UrlContent& entry, const ContentRequest& request) override;

protected:
    static void logNotFound(const std::string& className, const std::string& url);
    static std::shared_ptr<PackageContent> packageOf(const UrlContent& entry);
};

}  // namespace engine
