/*
 * Supplies do-nothing defaults for the loading steps and routes a load's success or failure back
 * to its UrlContent entry.
 */
#include "Engine/Utilities/ContentLoading/AbstractContentLoader.h"

#include "Engine/Managers/LoadingManager.h"
#include "Engine/Utilities/ContentLoading/UrlContent.h"

namespace engine {

void AbstractContentLoader::startLoad(UrlContent&) {}
void AbstractContentLoader::parseLoadedData(platform::Event&, UrlContent&) {}
ContentHandout AbstractContentLoader::fetchSubContent(UrlContent&, const ContentRequest&) { return {}; }

void AbstractContentLoader::bindCallbacks(UrlContent& entry, LoadOptions& options) {
    // The callbacks hold the entry weakly, so a running load does not keep it alive; if it is gone
    // by then, the result is ignored.
    std::weak_ptr<UrlContent> weak = entry.weak_from_this();
    options.completeCallback = [weak](platform::Event& e, const ResourceLoader::Stats&) {
        if (auto s = weak.lock()) s->onLoadSuccess(e);
    };
    options.faultCallback = [weak](platform::Event& e) {
        if (auto s = weak.lock()) s->onLoadFail(e);
    };
}

}  // namespace engine
