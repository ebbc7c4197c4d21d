#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/ClipTimeline.h"
#include "platform/display/Sprite.h"

namespace platform {

/// A sprite with frames. Timeline content comes from a ClipTimeline (art); a
/// clip made in code has one empty frame. Frames are 1-based.
///
/// Playing clips advance one frame per stage frame (wrapping at the end),
/// before the frame event is broadcast. Going to a frame rebuilds the
/// children that frame shows: objects on both frames are kept, objects that
/// leave are removed, new ones are created (named as the art names them).
/// Children added by code are left alone.
class MovieClip : public Sprite {
public:
    /// Installs the timeline of a pending art request and shows frame 1.
    MovieClip();
    ~MovieClip() override;

    void setTimeline(std::shared_ptr<const ClipTimeline> timeline);
    const std::shared_ptr<const ClipTimeline>& timeline() const { return m_timeline; }

    int currentFrame() const { return m_frame; }
    int totalFrames() const;
    /// The label on the current frame or the last one before it; "" for none.
    std::string currentLabel() const;
    /// The label on exactly the current frame; "" for none.
    std::string currentFrameLabel() const;
    const std::vector<FrameLabel>& currentLabels() const;
    bool isPlaying() const { return m_playing; }

    void play() { m_playing = true; }
    void stop() { m_playing = false; }
    /// Frame numbers are clamped to 1..totalFrames.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    /// Throws ProgrammingError for a label the clip lacks (the runtime's ArgumentError).
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();
    /// The frame of `label`, or 0.
    int frameOfLabel(const std::string& label) const;

    /// Runs `fn` each time the clip arrives on `frame` (null removes it).
    void addFrameScript(int frame, std::function<void()> fn);
    bool enabled() const { return m_enabled; }
    virtual void setEnabled(bool v) { m_enabled = v; }

    void advanceFrame() override;

private:
    void showFrame(int frame);
    int resolveLabel(const std::string& label) const;

    std::shared_ptr<const ClipTimeline> m_timeline;
    int m_frame = 1;
    bool m_playing = true;
    bool m_enabled = true;
    bool m_inFrameScript = false;
    /// Timeline key -> the object it built (removed by code: expired).
    std::map<uint32_t, std::weak_ptr<DisplayObject>> m_built;
    std::map<int, std::function<void()>> m_scripts;
};

}  // namespace platform
