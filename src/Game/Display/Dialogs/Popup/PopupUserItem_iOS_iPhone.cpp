/*
 * Fills an avatar slot by polling a photo cache on a timer. setUser drops the old picture and
 * schedules retry, which runs again until a usable photo arrives or the attempts run out. m_timer
 * holds the one pending timeout, or 0, so that a new user or the destructor can cancel it.
 */
#include "Game/Display/Dialogs/Popup/PopupUserItem_iOS_iPhone.h"

#include "Game/Display/ui/FriendDrill.h"
#include "config/Defines.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/time/Scheduler.h"

namespace qrx {

PopupUserItem_iOS_iPhone::PopupUserItem_iOS_iPhone() {
    declareMember("userImage", userImage);
    norvo2::QuiUtil::setNamedInstances(*this);
}

// The timeout callback captures a bare this, so it must not outlive the object.
PopupUserItem_iOS_iPhone::~PopupUserItem_iOS_iPhone() { stopRetry(); }

void PopupUserItem_iOS_iPhone::stopRetry() {
    if (m_timer) platform::clearTimeout(m_timer);
    m_timer = 0;
}

void PopupUserItem_iOS_iPhone::setUser(const std::optional<std::string>& userId) {
    if (userId == m_userId) return;
    m_userId = userId;
    if (userImage)
        if (auto old = userImage->getChildByName(PICTURE_NAME)) userImage->removeChild(old.get());
    // A picture still on its way for an earlier user is not shown for this one.
    stopRetry();
    if (!m_userId) return;
    m_retry = 0;
    m_timer = platform::setTimeout([this] { retry(); }, RETRY_INTERVAL);
}

void PopupUserItem_iOS_iPhone::retry() {
    m_timer = 0;
    ++m_retry;
    // The social layer's photo cache; it starts loading a picture it does not have.
    auto photo = m_userId ? FriendDrill_iOS_iPhone::photoByQid()(*m_userId) : nullptr;
    // A photo with no area yet, such as 0 x 0, counts as not loaded.
    if (photo && photo->width() * photo->height() >= 1) {
        auto picture = std::make_shared<platform::Bitmap>(photo);
        const double side = 60 * Defines::Offset_Ratio;
        picture->setWidth(side);
        picture->setHeight(side);
        picture->setSmoothing(true);
        picture->setName(PICTURE_NAME);
        if (userImage) userImage->addChild(picture);
        return;
    }
    // The first try comes 500 ms after setUser and the tenth, the last, after about 5000 ms; then
    // the slot stays empty.
    if (m_retry < MAX_RETRY_TIMES) m_timer = platform::setTimeout([this] { retry(); }, RETRY_INTERVAL);
}

}  // namespace qrx
