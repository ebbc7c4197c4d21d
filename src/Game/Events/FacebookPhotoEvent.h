#pragma once
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace platform {
class BitmapData;
}

namespace qrx {

/// A downloaded profile picture, on its way from its loader to the photo manager.
class FacebookPhotoEvent : public platform::Event {
public:
    static constexpr const char* FACEBOOK_PHOTO_LOADED = "FACEBOOK_PHOTO_LOADED";
    FacebookPhotoEvent(std::string uid_, std::shared_ptr<platform::BitmapData> bmp)
        : platform::Event(FACEBOOK_PHOTO_LOADED), uid(std::move(uid_)), bmp_data(std::move(bmp)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<FacebookPhotoEvent>(*this); }
    std::string uid;
    std::shared_ptr<platform::BitmapData> bmp_data;
};

}  // namespace qrx
