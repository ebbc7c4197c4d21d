/*
 * Plays a list of textures on a clock that advanceTime moves forward. The frame durations are
 * summed into a table of start times, and a step that reaches the end of the shown frame goes on
 * to passFrames, which finds the new frame and reports the end of the clip. Textures and durations
 * are parallel lists that change together. After an edit of the durations the table must be
 * rebuilt before a start time or the total is read.
 */
#include "platform/gpu/MovieClip.h"

#include <algorithm>
#include <string>

#include "platform/core/ProgrammingError.h"

namespace platform::gpu {

// A rate of 0 or less falls back to 12, so the 1/fps used for the default durations stays finite.
// The base is built before the body runs, hence the null choice for an empty list that the body
// then refuses.
MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> frames, double fps)
    : Image(frames.empty() ? nullptr : frames.front()), m_fps(fps > 0 ? fps : 12) {
    if (frames.empty()) throw ProgrammingError("MovieClip: empty texture list");
    for (auto& t : frames) addFrame(std::move(t));
}

void MovieClip::addFrame(std::shared_ptr<Texture> texture, double duration) {
    addFrameAt(numFrames(), std::move(texture), duration);
}

void MovieClip::addFrameAt(int index, std::shared_ptr<Texture> texture, double duration) {
    if (index < 0 || index > numFrames()) throw ProgrammingError("MovieClip: invalid frame index");
    m_textures.insert(m_textures.begin() + index, std::move(texture));
    // Only a negative duration means the default of 1/fps; 0 is kept and gives a frame that
    // playback passes straight through.
    m_durations.insert(m_durations.begin() + index, duration < 0 ? 1.0 / m_fps : duration);
    durationsChanged();
}

void MovieClip::removeFrameAt(int index) {
    if (index < 0 || index >= numFrames()) throw ProgrammingError("MovieClip: invalid frame index");
    if (numFrames() == 1) throw ProgrammingError("MovieClip: a clip keeps at least one frame");
    m_textures.erase(m_textures.begin() + index);
    m_durations.erase(m_durations.begin() + index);
    durationsChanged();
    // The frame index must be back in range before showFrame uses it, and the new total must be
    // known before the time is cut to it.
    if (m_frame >= numFrames()) m_frame = numFrames() - 1;
    m_current = std::min(m_current, totalTime());
    showFrame();
}

std::shared_ptr<Texture> MovieClip::getFrameTexture(int index) const {
    return index >= 0 && index < numFrames() ? m_textures[index] : nullptr;
}

void MovieClip::setFrameTexture(int index, std::shared_ptr<Texture> texture) {
    if (index < 0 || index >= numFrames()) throw ProgrammingError("MovieClip: invalid frame index");
    m_textures[index] = std::move(texture);
    if (index == m_frame) showFrame();
}

double MovieClip::getFrameDuration(int index) const {
    return index >= 0 && index < numFrames() ? m_durations[index] : 0;
}

void MovieClip::setFrameDuration(int index, double seconds) {
    if (index < 0 || index >= numFrames()) throw ProgrammingError("MovieClip: invalid frame index");
    m_durations[index] = std::max(0.0, seconds);
    durationsChanged();
}

void MovieClip::stop() {
    m_playing = false;
    setCurrentFrame(0);
}

bool MovieClip::isPlaying() const { return m_playing && (m_loop || m_current < totalTime()); }

void MovieClip::setCurrentFrame(int f) {
    m_frame = std::clamp(f, 0, numFrames() - 1);
    m_current = frameStart(m_frame);
    showFrame();
}

void MovieClip::setFps(double fps) {
    if (fps <= 0) return;
    m_fps = fps;
    for (auto& d : m_durations) d = 1.0 / fps;
    durationsChanged();
    // Time already spent inside the current frame is dropped: the clip resumes at that frame's new
    // start.
    m_current = frameStart(m_frame);
}

void MovieClip::durationsChanged() {
    // The same left-to-right sums as adding up the durations before a frame.
    m_starts.resize(m_durations.size() + 1);
    // Durations 0.5, 0.25, 0.25 give starts 0, 0.5, 0.75 and a last entry of 1.0, the total.
    double t = 0;
    for (size_t i = 0; i < m_durations.size(); ++i) {
        m_starts[i] = t;
        t += m_durations[i];
    }
    m_starts.back() = t;
}

void MovieClip::showFrame() {
    // Rewinding a clip already on its first frame is common (every pooled pop).
    if (texture() != m_textures[m_frame]) setTexture(m_textures[m_frame]);
}

// Small tolerance: 1/fps steps must not lose a frame to rounding.
constexpr double FRAME_EPS = 1e-9;

void MovieClip::advanceTime(double seconds) {
    if (!m_playing || seconds <= 0) return;
    const double total = totalTime();
    // With a total of 0 the wrap in passFrames would take nothing off the time and never end.
    if (total <= 0) return;
    // A clip that rested at its end and was then set to loop starts again from frame 0.
    if (m_loop && m_current >= total) {
        m_current = 0;
        m_frame = 0;
    }
    if (m_current >= total) return;
    m_current += seconds;
    // Mostly the step ends inside the frame shown: a frame outlasts a step.
    const double end = frameStart(m_frame) + m_durations[m_frame];
    if (m_current + FRAME_EPS < end) return;
    passFrames(end, total);
}

void MovieClip::passFrames(double end, double total) {
    const int last = numFrames() - 1;
    const int before = m_frame;
    bool completed = false;
    while (m_current + FRAME_EPS >= end) {
        if (m_frame == last) {
            completed = true;
            if (m_loop) {
                // The overshoot carries into the next round. Three frames of 0.1 s at time 0.35
                // wrap to 0.05 in frame 0. A step over several rounds still sends one event.
                m_current -= total;
                if (m_current < FRAME_EPS) m_current = 0;
                m_frame = 0;
                end = m_durations[0];
                continue;
            }
            m_current = total;
            break;
        }
        ++m_frame;
        end += m_durations[m_frame];
    }
    if (m_frame != before || completed) showFrame();
    // Sent last, so a listener sees the new time, frame and texture and may change them.
    if (completed) {
        // Named once: the clip of every pop ends with it.
        static const std::string complete(COMPLETE);
        dispatchEventType(complete);
    }
}

}  // namespace platform::gpu
