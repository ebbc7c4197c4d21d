#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Utilities/ContentLoading/ContentHandout.h"
#include "Engine/Utilities/ContentLoading/ContentRequest.h"

namespace platform {
class Event;
}

namespace engine {

/// One URL's entry in the content cache: its type (fixed by the first
/// request), the loaded content, the requests waiting for it and counts.
class UrlContent : public std::enable_shared_from_this<UrlContent> {
public:
    enum class State { EMPTY, LOADING, LOADED, ERROR, NEEDS_TO_CLEAN };

    UrlContent(std::string url, std::string type);

    void incRefCount() { ++m_refCount; }
    void decRefCount() { --m_refCount; }
    int refCount() const { return m_refCount; }
    int failCount() const { return m_failCount; }
    State state() const { return m_state; }
    /// Answers at once when loaded; otherwise waits (and starts the load
    /// when nothing was requested yet). An entry that failed for good
    /// answers a new request's fail callback at once.
    void requestContent(ContentRequest request);

    // The content package's steps.
    void load();
    void onLoadSuccess(platform::Event& e);
    void onLoadFail(platform::Event& e);

    std::string m_url;
    std::string m_type;
    ContentHandout m_content;

private:
    void sendContent(const ContentRequest& request);
    State m_state = State::EMPTY;
    int m_refCount = 0;
    int m_failCount = 0;
    std::vector<ContentRequest> m_waiting;
};

}  // namespace engine
