#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Game/Managers/CallToActionManager.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
class BitmapData;
class TextField;
}  // namespace platform

namespace qrx {

/// The strip's background with its one line of text (art "CallToActionPanel").
class CallToActionPanel : public platform::MovieClip {
public:
    CallToActionPanel();
    static std::shared_ptr<CallToActionPanel> getSharedInstance();
    std::shared_ptr<platform::DisplayObject> icon;
    std::shared_ptr<platform::TextField> txt;
};

/// One icon per kind of call to action (art "CallToActionIcons").
class CallToActionIcons : public platform::MovieClip {
public:
    CallToActionIcons();
    static std::shared_ptr<CallToActionIcons> getSharedInstance();
    /// The icon part's name for a kind ("photo_frame" for none or another).
    static const char* partFor(const std::string& kind);
};

/// The call to action on the score page: one picture, redrawn for each
/// display from the shared panel and icons, with the friend's photo drawn
/// over the icon to pass a friend.
class CallToAction : public platform::Sprite, public CallToActionStrip {
public:
    static constexpr uint32_t INIT_COLOR = 0x00FFFFFF;
    static constexpr double PHOTO_WIDTH = 30, PHOTO_HEIGHT = 30;
    static constexpr int PHOTO_LOAD_MAX_RETRY = 10;
    static constexpr int64_t PHOTO_LOAD_RETRY_INTERVAL = 500;

    /// Registers the strip with the chooser.
    static std::shared_ptr<CallToAction> create();
    void initWithFlashRes(const std::shared_ptr<CallToActionPanel>& panel);
    /// An empty kind or friend is none. The display already shown (its photo
    /// drawn, if it has one) is not drawn again.
    void setInfo(const std::string& kind, const std::string& text, const std::string& friendQid) override;

    bool ready() const { return m_ready; }
    const std::shared_ptr<platform::BitmapData>& canvasData() const { return m_canvas_data; }
    int photoAttempts() const { return m_photo_load_retry_count; }
    bool photoDrawn() const { return m_photoDrawn; }

private:
    void attemptPhoto(uint64_t display);

    bool m_ready = false;
    std::shared_ptr<platform::Bitmap> m_canvas;
    std::shared_ptr<platform::BitmapData> m_canvas_data;
    int m_photo_load_retry_count = 0;
    std::string m_friend_qid_to_load_photo;
    /// Counts displays, so attempts of an earlier one end without drawing.
    uint64_t m_display = 0;
    bool m_photoDrawn = false;
    /// What the picture was last drawn for.
    struct Shown {
        std::string kind, text, friendQid;
    };
    std::optional<Shown> m_drawn;
};

}  // namespace qrx
