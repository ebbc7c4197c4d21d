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
    m_variables = URLVariables();
    m_bytesLoaded = m_bytesTotal = 0;
    m_status = 0;
    m_headers.clear();
    m_transfer = std::make_shared<NetTransfer>(*this, request);
    NetworkPump::getInstance().start(m_transfer);
}

void URLLoader::close() {
    if (!m_transfer) return;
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
    m_bytesLoaded = m_data.size();
    m_bytesTotal = total;
    dispatchEvent(
        ProgressEvent(ProgressEvent::PROGRESS, static_cast<double>(m_bytesLoaded), static_cast<double>(m_bytesTotal)));
}

void URLLoader::onDone() {
    m_transfer.reset();
    m_bytesTotal = m_bytesLoaded;
    if (dataFormat == URLLoaderDataFormat::VARIABLES) {
        auto st = m_variables.decode(m_data);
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
