/*
 * Runs one load at a time through a NetTransfer and turns what it reports into events. load()
 * clears the last result and hands a new transfer to the NetworkPump; the on... methods then
 * record each report before dispatching it. The body sits in m_data, joined from chunks, or in
 * m_file, a file's bytes whole, and body(), data() and takeBody() pick whichever holds it.
 */
#include "platform/net/URLLoader.h"

#include "platform/net/NetTransfer.h"
#include "platform/net/NetworkPump.h"

namespace platform {

URLLoader::URLLoader() = default;

URLLoader::~URLLoader() {
    if (m_transfer) m_transfer->cancel();
}

void URLLoader::load(const URLRequest& request) {
    close();
    m_data.clear();
    m_file = SharedBytes();
    // Must be emptied here, because decode() in onDone() adds to the pairs already present.
    m_variables = URLVariables();
    m_bytesLoaded = m_bytesTotal = 0;
    m_status = 0;
    m_headers.clear();
    m_transfer = std::make_shared<NetTransfer>(*this, request);
    NetworkPump::getInstance().start(m_transfer);
}

void URLLoader::close() {
    if (!m_transfer) return;
    // Moving it out makes loading() false before cancel() runs, while the local pointer keeps the
    // transfer alive until it returns.
    auto t = std::move(m_transfer);
    t->cancel();
}

void URLLoader::onOpen() { dispatchEvent(Event(Event::OPEN)); }

void URLLoader::onStatus(int status, std::vector<URLRequestHeader> headers, const std::string& url) {
    m_status = status;
    m_headers = std::move(headers);
    HTTPStatusEvent e(HTTPStatusEvent::HTTP_STATUS, status, m_headers, url);
    dispatchEvent(e);
}

void URLLoader::onProgress(std::string&& chunk, uint64_t total) {
    if (m_data.empty())
        m_data = std::move(chunk);  // a file arrives as one chunk
    else
        m_data += chunk;
    // Counted on the joined body: chunks of 100 and 50 bytes report 100, then 150.
    m_bytesLoaded = m_data.size();
    m_bytesTotal = total;
    dispatchEvent(
        ProgressEvent(ProgressEvent::PROGRESS, static_cast<double>(m_bytesLoaded), static_cast<double>(m_bytesTotal)));
}

void URLLoader::onFile(SharedBytes file) {
    m_data.clear();
    m_file = std::move(file);
    m_bytesLoaded = m_bytesTotal = m_file.size();
    dispatchEvent(
        ProgressEvent(ProgressEvent::PROGRESS, static_cast<double>(m_bytesLoaded), static_cast<double>(m_bytesTotal)));
}

const std::string& URLLoader::data() const {
    // Copies a file's body once; m_file stays, so body() still reads from there.
    if (m_data.empty() && !m_file.empty()) m_data.assign(m_file.text());
    return m_data;
}

std::string_view URLLoader::body() const { return m_file.empty() ? std::string_view(m_data) : m_file.text(); }

Bytes URLLoader::bytes() const { return toBytes(body()); }

SharedBytes URLLoader::takeBody() {
    SharedBytes out = m_file.empty() ? SharedBytes::of(std::move(m_data)) : std::move(m_file);
    m_file = SharedBytes();
    m_data.clear();
    return out;
}

void URLLoader::onDone() {
    // Released before any event, so a handler that calls load() again has no old transfer to
    // cancel.
    m_transfer.reset();
    m_bytesTotal = m_bytesLoaded;
    if (dataFormat == URLLoaderDataFormat::VARIABLES) {
        auto st = m_variables.decode(data());
        if (!st) {
            m_variables = URLVariables();
            dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, "Variables could not be decoded: " + st.error().message));
            return;
        }
    }
    dispatchEvent(Event(Event::COMPLETE));
}

void URLLoader::onFail(const char* type, const std::string& text, int id) {
    m_transfer.reset();
    dispatchEvent(ErrorEvent(type, text, id));
}

}  // namespace platform
