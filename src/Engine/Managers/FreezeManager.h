#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/Singleton.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Bitmap;
class BitmapData;
class DisplayObject;
class Sprite;
}  // namespace platform

namespace engine {

/// Sent on the freeze manager; neither bubbles nor can be cancelled.
struct FreezeEvent {
    static constexpr const char* FROZEN = "game_frozen";
    static constexpr const char* THAWED = "game_thawed";
    static constexpr const char* UPDATE = "game_frozen_update";
};

/// Replaces live content by a snapshot of itself under a 30 % black veil:
/// the game view behind a dialog (render freeze) or the whole stage until a
/// late click or a call (whole-stage freeze). Does nothing until
/// `freezingUnlocked` is set.
class FreezeManager : public platform::EventDispatcher, public platform::Singleton<FreezeManager> {
public:
    static constexpr int STATE_THAWED = 0;
    static constexpr int STATE_RENDER_FROZEN = 1;
    static constexpr int STATE_ALL_FROZEN = 2;
    static constexpr int CLICK_TO_THAW_TIME = 3000;

    FreezeManager() = default;
    ~FreezeManager() override;

    bool freezingUnlocked = false;

    void freezeRender();
    void freezeAll();
    /// The stage at a quarter size, blurred, as Base64 JPEG text; none when
    /// there is no stage or the encoding gives nothing.
    std::optional<std::string> exportScreenshot() const;
    /// Ends whatever is frozen and runs the post-thaw callbacks; with nothing
    /// frozen the callbacks stay queued.
    void thaw(bool forceRender = false);
    void pushPostThawCallback(std::function<void()> fn);
    bool isRenderFrozen() const { return m_state == STATE_RENDER_FROZEN; }
    bool isAllFrozen() const { return m_state == STATE_ALL_FROZEN; }
    bool isAnythingFrozen() const { return m_state != STATE_THAWED; }
    /// Keeps a child taken off by a whole-stage freeze off the stage after the thaw.
    void removeFrozenPopup(const platform::DisplayObject* object);
    /// The snapshot shown while frozen (tests look at its pixels).
    const std::shared_ptr<platform::Sprite>& frozenSprite() const { return m_frozenSprite; }

protected:
    virtual void thawRender();
    virtual void freezeObjects();
    virtual std::shared_ptr<platform::Sprite> createFrozenSprite(std::shared_ptr<platform::BitmapData> pixels,
                                                                 std::function<void()> onClick);
    virtual void onFrozenRenderClick();
    virtual void onFrozenAllClick();
    virtual void onEnterFrame();

private:
    std::shared_ptr<platform::BitmapData> snapshot(const platform::DisplayObject& content) const;
    void dropSnapshot();

    int m_state = STATE_THAWED;
    std::shared_ptr<platform::BitmapData> m_frozenBitmap;
    std::shared_ptr<platform::Sprite> m_frozenSprite;
    std::shared_ptr<platform::Bitmap> m_frozenBitmapObj;
    std::vector<std::shared_ptr<platform::DisplayObject>> m_frozenDispObj;
    double m_frozenTime = 0;
    std::vector<std::function<void()>> m_postThawCallbackArray;
    platform::ScopedConnection m_clickConn, m_frameConn;
};

}  // namespace engine
