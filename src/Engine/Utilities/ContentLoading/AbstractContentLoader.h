#pragma once
#include "Engine/Utilities/ContentLoading/ContentHandout.h"
#include "Engine/Utilities/ContentLoading/ContentRequest.h"

namespace platform {
class Event;
}

namespace engine {

class UrlContent;
struct LoadOptions;

/// How one content type loads and what it hands out. The base starts
/// nothing, stores nothing and hands out nothing.
class AbstractContentLoader {
public:
    virtual ~AbstractContentLoader() = default;
    virtual void startLoad(UrlContent& entry);
    virtual void parseLoadedData(platform::Event& e, UrlContent& entry);
    virtual ContentHandout fetchSubContent(UrlContent& entry, const ContentRequest& request);

protected:
    /// Completion and failure callbacks that reach the entry while it lives.
    static void bindCallbacks(UrlContent& entry, LoadOptions& options);
};

}  // namespace engine
