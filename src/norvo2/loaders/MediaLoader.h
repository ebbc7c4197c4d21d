#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "norvo2/loaders/ResultItem.h"
#include "platform/codec/Bytes.h"
#include "platform/core/Singleton.h"

namespace platform {
class URLLoader;
struct ArtPackage;
}  // namespace platform

namespace norvo2 {

/// The one loader of dialog art: queues package loads, runs at most
/// MAX_PARALLEL at a time, keeps a byte cache per URL and answers every load
/// with a ResultItem. A package is parsed as data and registered with the
/// art library; nothing in it is ever run. A failed load frees its place and
/// starts the next queued one, then is answered without content and the
/// load-error function is called.
class MediaLoader : public platform::Singleton<MediaLoader> {
public:
    static constexpr size_t MAX_PARALLEL = 6;
    /// Largest package body taken.
    static constexpr size_t MAX_BYTES = 32u * 1024 * 1024;

    using Answer = std::function<void(const ResultItem&)>;
    using UrlFunction = std::function<std::string(const std::string&)>;
    /// Replaces the bytes of a fresh download by their rewritten form (the
    /// import rewrite; they stay when it changes nothing); false: the bytes
    /// are not a well-formed package. Cached bytes are already rewritten and
    /// never pass through it again.
    using Rewrite = std::function<bool(platform::SharedBytes&)>;
    /// Bound of one download (whole transfer), in ms of real time.
    static inline int64_t TIMEOUT_MS = 30000;

    ~MediaLoader();

    /// Applied to every load that does not bypass it.
    void setGetUrlFunction(UrlFunction fn) { m_urlFunction = std::move(fn); }
    /// Called with the answer of each failed load, after the answer.
    void setLoadError(Answer fn) { m_loadError = std::move(fn); }

    void load(const std::string& url, Answer answer, bool byteCache = true, bool bypassUrlFunction = false,
              Rewrite rewrite = {});

    /// The URL function applied to `url`, or `url` when none is set.
    static std::string getURL(const std::string& url);
    /// Calls `fn` once, on the next frame of the toolkit's stage.
    static void wait(std::function<void()> fn);

    /// Places taken: downloads in flight and cache hits waiting for their turn.
    size_t running() const { return m_running.size() + m_cacheHits; }
    size_t waiting() const { return m_waiting.size(); }
    /// Forgets the cached bytes of `url` so that the next load fetches it again.
    void uncache(const std::string& url);

private:
    struct Request {
        std::string url, original;
        Answer answer;
        bool byteCache = true;
        Rewrite rewrite;
    };
    void pump();
    void start(Request r);
    /// The end of a download: checks and rewrites its bytes, then answers
    /// with them.
    void finish(const Request& r, platform::SharedBytes* bytes, std::string error);
    /// Parses and registers a package's bytes (fresh or cached) and answers;
    /// `cache`: a fresh download the cache keeps.
    void answer(const Request& r, const platform::SharedBytes& body, std::string error, bool cache);

    UrlFunction m_urlFunction;
    Answer m_loadError;
    std::deque<Request> m_waiting;
    std::map<const platform::URLLoader*, std::shared_ptr<platform::URLLoader>> m_running;
    /// Package bytes by URL, as the transfer delivered them (moved or mapped,
    /// not copied), shared with the packages parsed from them.
    std::map<std::string, platform::SharedBytes> m_cache;
    size_t m_cacheHits = 0;
};

}  // namespace norvo2
