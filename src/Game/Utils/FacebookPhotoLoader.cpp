/*
 * Fetches one picture by trying a series of addresses, where a stream error starts the next
 * attempt and any other outcome ends the run. The listeners set up by attempt hold weak
 * references, so the object must be owned by a shared_ptr for as long as the transfer runs; once
 * it is gone they do nothing. Each ending goes through finish. A picture that is too large or
 * cannot be decoded ends the run without an event.
 */
#include "Game/Utils/FacebookPhotoLoader.h"

#include <cstdio>

#include "Engine/Config.h"
#include "Game/Events/FacebookPhotoEvent.h"
#include "platform/display/BitmapData.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"
#include "platform/net/URLLoader.h"

namespace qrx {

std::string FacebookPhotoLoader::pictureUrl(const std::string& base, const std::string& uid, int typeIndex) {
    // The uid is data, not a path: every byte but letters, digits and "-._~" is escaped.
    std::string enc;
    // The byte is read as unsigned because a negative char would print as more than two hex
    // digits. A space becomes "%20" and the two UTF-8 bytes C3 A9 become "%C3%A9"; three
    // characters and the terminator fill the buffer.
    for (unsigned char c : uid) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            enc.push_back(static_cast<char>(c));
        } else {
            char b[4];
            std::snprintf(b, sizeof b, "%%%02X", c);
            enc += b;
        }
    }
    std::string url = base + enc + "/picture";
    // Index 0 gives "?type=normal". Index 6, one past the last type, adds nothing and so forms the
    // address without a type.
    if (typeIndex >= 0 && typeIndex < static_cast<int>(PHOTO_TYPES.size()))
        url += std::string("?type=") + PHOTO_TYPES[static_cast<size_t>(typeIndex)];
    return url;
}

void FacebookPhotoLoader::loadPhoto(const std::string& uid) {
    m_uid = uid;
    m_cur_photo_type = 0;
    m_done = false;
    if (engine::Config::PICTURE_SERVICE_URL.empty()) return finish();
    attempt();
}

void FacebookPhotoLoader::finish() {
    m_done = true;
    m_complete = platform::ScopedConnection();
    m_error = platform::ScopedConnection();
    m_security = platform::ScopedConnection();
    m_progress = platform::ScopedConnection();
    if (m_data_loader) m_data_loader->close();
}

void FacebookPhotoLoader::attempt() {
    m_data_loader = std::make_shared<platform::URLLoader>();
    m_data_loader->dataFormat = platform::URLLoaderDataFormat::BINARY;
    platform::URLRequest req(pictureUrl(engine::Config::PICTURE_SERVICE_URL, m_uid, m_cur_photo_type));
    req.timeoutMs = ATTEMPT_TIMEOUT_MS;
    req.fromServer = true;
    auto self = weak_from_this();
    // Ends an oversized transfer while it is still running. Exactly 1,048,576 bytes still pass;
    // the completion listener checks the final size again.
    m_progress = m_data_loader->addEventListener(platform::ProgressEvent::PROGRESS, [self](platform::Event&) {
        auto me = self.lock();
        if (me && me->m_data_loader && me->m_data_loader->bytesLoaded() > MAX_PICTURE_BYTES) me->finish();
    });
    m_complete = m_data_loader->addEventListener(platform::Event::COMPLETE, [self](platform::Event&) {
        auto me = self.lock();
        if (!me) return;
        // The bytes are taken before finish closes the loader. Since finish comes first, listeners
        // of the picture event already see done() as true.
        auto bytes = me->m_data_loader->bytes();
        me->finish();
        if (bytes.size() > MAX_PICTURE_BYTES) return;
        auto img = platform::BitmapData::decode(bytes, MAX_PICTURE_SIDE);
        if (!img || !*img || (*img)->width() <= 0 || (*img)->height() <= 0) return;
        auto bmp = std::make_shared<platform::BitmapData>((*img)->width(), (*img)->height(), true, 0x00000000);
        bmp->drawBitmap(**img);
        FacebookPhotoEvent e(me->m_uid, bmp);
        me->m_target->dispatchEvent(e);
    });
    // The runtime's stream error (no picture of that type, a dropped or
    // timed-out transfer) moves on to the next type; anything else ends.
    m_error = m_data_loader->addEventListener(platform::ErrorEvent::IO_ERROR, [self](platform::Event&) {
        auto me = self.lock();
        if (!me) return;
        ++me->m_cur_photo_type;
        // "Less or equal" lets index 6 through for the attempt without a type. The seventh error
        // raises the index to 7 and ends the run.
        if (me->m_cur_photo_type <= static_cast<int>(PHOTO_TYPES.size()))
            me->attempt();
        else
            me->finish();
    });
    m_security = m_data_loader->addEventListener(platform::ErrorEvent::SECURITY_ERROR, [self](platform::Event&) {
        if (auto me = self.lock()) me->finish();
    });
    m_data_loader->load(req);
}

}  // namespace qrx
