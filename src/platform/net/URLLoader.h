#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Bytes.h"
#include "platform/events/EventDispatcher.h"
#include "platform/net/HTTPStatusEvent.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLVariables.h"

namespace platform {

class NetTransfer;

struct URLLoaderDataFormat {
    static constexpr const char* TEXT = "text";
    static constexpr const char* BINARY = "binary";
    static constexpr const char* VARIABLES = "variables";
};

/// Loads one URL without blocking; every event arrives on the loop thread
/// from NetworkPump::poll().
///
/// Events, in order: "open" when the answer starts, "httpStatus" (code and
/// headers; 0 for a local file), "progress" as bytes arrive, then either
/// "complete" or one "ioError" (no connection, dropped transfer, time-out,
/// HTTP status 400 or above, undecodable variables) or "securityError"
/// (a scheme other than http, https, file or app; a certificate refused; a
/// header with a line break). close() and the destructor cancel the transfer:
/// no event follows. A loader owned by a shared_ptr stays alive while it loads.
class URLLoader : public EventDispatcher {
public:
    URLLoader();
    ~URLLoader() override;

    /// "text", "binary" or "variables"; read when the load completes.
    std::string dataFormat = URLLoaderDataFormat::TEXT;

    /// Starts loading; a load under way is cancelled first.
    void load(const URLRequest& request);
    /// Cancels the load under way, if any.
    void close();
    bool loading() const { return m_transfer != nullptr; }

    /// The body as received: text for "text", the raw bytes otherwise. A
    /// file's body stays where it was read or mapped (body()); this copies it
    /// into the string the first time it is asked for.
    const std::string& data() const;
    Bytes bytes() const;
    /// The body where it is, valid while the loader keeps it.
    std::string_view body() const;
    /// Moves the body out without a copy (the loader is empty afterwards):
    /// for the one owner of a finished load that keeps the body.
    SharedBytes takeBody();
    /// The decoded body with the "variables" format.
    const URLVariables& variables() const { return m_variables; }
    uint64_t bytesLoaded() const { return m_bytesLoaded; }
    /// Content-Length when the answer gave one, else the bytes loaded so far.
    uint64_t bytesTotal() const { return m_bytesTotal; }
    int status() const { return m_status; }
    const std::vector<URLRequestHeader>& responseHeaders() const { return m_headers; }

private:
    friend class NetTransfer;
    void onOpen();
    void onStatus(int status, std::vector<URLRequestHeader> headers, const std::string& url);
    void onProgress(std::string&& chunk, uint64_t total);
    /// A file's whole body at once.
    void onFile(SharedBytes file);
    void onDone();
    void onFail(const char* type, const std::string& text, int id);

    std::shared_ptr<NetTransfer> m_transfer;
    mutable std::string m_data;
    SharedBytes m_file;  // a file's body, while m_data holds no copy of it
    URLVariables m_variables;
    uint64_t m_bytesLoaded = 0;
    uint64_t m_bytesTotal = 0;
    int m_status = 0;
    std::vector<URLRequestHeader> m_headers;
};

}  // namespace platform
