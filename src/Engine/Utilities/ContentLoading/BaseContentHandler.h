#pragma once
#include <map>
#include <memory>
#include <string>

#include "Engine/Utilities/ContentLoading/AbstractContentLoader.h"

namespace engine {

/// Passes each step of an entry to the loader of its content type.
class BaseContentHandler {
public:
    static BaseContentHandler& getInstance();
    static void resetInstance();
    BaseContentHandler();

    bool hasLoadClass(const std::string& type) const { return m_loaders.count(type) != 0; }
    void startLoad(UrlContent& entry);
    void parseLoadedData(platform::Event& e, UrlContent& entry);
    ContentHandout fetchSubContent(UrlContent& entry, const ContentRequest& request);

private:
    AbstractContentLoader* loaderOf(const std::string& type) const;
    std::map<std::string, std::unique_ptr<AbstractContentLoader>> m_loaders;
};

}  // namespace engine
