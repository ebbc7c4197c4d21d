#pragma once
#include <memory>
#include <vector>

#include "platform/gpu/Animatable.h"
#include "platform/gpu/Image.h"

namespace platform::gpu {

/// A frame animation: an image whose texture steps through frames at a frame
/// rate. Add it to a juggler to play. At the end of the last frame it sends
/// "complete"; a looping clip then starts over (and sends it again at each
/// end), a clip that does not loop stays on its last frame.
class MovieClip : public Image, public Animatable {
public:
    static constexpr const char* COMPLETE = "complete";

    /// `frames` must not be empty; every frame lasts 1/fps seconds.
    MovieClip(std::vector<std::shared_ptr<Texture>> frames, double fps = 12);

    void addFrame(std::shared_ptr<Texture> texture, double duration = -1);
    void addFrameAt(int index, std::shared_ptr<Texture> texture, double duration = -1);
    /// A clip keeps at least one frame; removing the last one is refused.
    void removeFrameAt(int index);
    std::shared_ptr<Texture> getFrameTexture(int index) const;
    void setFrameTexture(int index, std::shared_ptr<Texture> texture);
    double getFrameDuration(int index) const;
    void setFrameDuration(int index, double seconds);

    void play() { m_playing = true; }
    void pause() { m_playing = false; }
    /// Pauses and rewinds to frame 0.
    void stop();

    bool isPlaying() const;
    /// Not looping and at the end.
    bool isComplete() const { return !m_loop && m_current >= totalTime(); }
    bool loop() const { return m_loop; }
    void setLoop(bool l) { m_loop = l; }
    int currentFrame() const { return m_frame; }
    void setCurrentFrame(int f);
    int numFrames() const { return static_cast<int>(m_textures.size()); }
    double fps() const { return m_fps; }
    /// Sets every frame to 1/fps seconds, keeping the position in frames.
    void setFps(double fps);
    double totalTime() const { return m_starts.back(); }
    double currentTime() const { return m_current; }

    void advanceTime(double seconds) override;

private:
    double frameStart(int index) const { return m_starts[static_cast<size_t>(index)]; }
    /// Recomputes the frame start times after an edit of the durations.
    void durationsChanged();
    void showFrame();
    /// The rest of an advance that reached the end of the frame shown
    /// (`end`): steps through the frames passed, shows the one reached and
    /// sends "complete" at the end of the last. Apart, so the common advance
    /// stays a few loads and compares.
    [[gnu::noinline]] void passFrames(double end, double total);

    std::vector<std::shared_ptr<Texture>> m_textures;
    std::vector<double> m_durations;
    /// Start time of each frame, summed from frame 0 in order, and the total
    /// last: every advance asks for them.
    std::vector<double> m_starts{0.0};
    double m_fps;
    double m_current = 0;
    int m_frame = 0;
    bool m_loop = true;
    bool m_playing = true;
};

}  // namespace platform::gpu
