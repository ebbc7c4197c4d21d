#pragma once
#include <functional>
#include <string>

#include "norvo2/loaders/ResultItem.h"

namespace norvo2 {

/// One load of a task group: a concrete task starts its load in `load`
/// and reports through `onLoaded`.
class BaseLoaderTask {
public:
    using Callback = std::function<void(const ResultItem&)>;
    using GroupCallback = std::function<void(BaseLoaderTask&)>;

    BaseLoaderTask(std::string url, Callback callback, bool cache = false, bool isRawUrl = false)
        : m_url(std::move(url)), m_callback(std::move(callback)), m_cache(cache), m_isRawUrl(isRawUrl) {}
    virtual ~BaseLoaderTask() = default;

    virtual void load(GroupCallback groupCallback) { m_groupCallback = std::move(groupCallback); }
    virtual void onLoaded(const ResultItem& result) {
        if (m_callback) m_callback(result);
        if (m_groupCallback) m_groupCallback(*this);
    }

protected:
    std::string m_url;
    Callback m_callback;
    bool m_cache;
    bool m_isRawUrl;
    GroupCallback m_groupCallback;
};

}  // namespace norvo2
