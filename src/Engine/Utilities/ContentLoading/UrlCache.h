#pragma once
#include <map>
#include <memory>
#include <string>

#include "Engine/Utilities/ContentLoading/ContentRequest.h"

namespace engine {

class UrlContent;

/// Fetches content once per URL and hands it to every requester; a failed
/// load is retried once. Entries live for the process.
class UrlCache {
public:
    static constexpr int MAX_LOAD_FAIL = 2;

    static UrlCache& getInstance();
    static void resetInstance();

    /// Answers through the request's callbacks, before returning when the
    /// content is present. A request without url, type or success callback
    /// is logged and ignored.
    void getContent(ContentRequest request);
    void dereferenceUrl(const std::string& url);
    /// The URL's entry, or null.
    std::shared_ptr<UrlContent> entry(const std::string& url) const;

private:
    std::map<std::string, std::shared_ptr<UrlContent>> m_entries;
};

}  // namespace engine
