/*
 * Moves a clip along its timeline and keeps its children matching the frame shown. Gotos, steps
 * and the per-frame advance hand a frame number to showFrame, which removes, updates and creates
 * timeline children and then runs the frame's script. A map from placement key to weak pointer
 * tells those children from ones added by code, and the parent is checked before a removal because
 * code may have moved an object elsewhere.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>

#include "platform/core/ErrorSink.h"
#include "platform/display/ArtConstruction.h"

namespace platform {

MovieClip::MovieClip() : Sprite(DeferArt{}) {
    if (auto* art = pendingArt()) {
        if (art->content) art->content(*this);
        // A timeline takes precedence: the request's `children` builder runs only when there is
        // none.
        if (art->timeline) {
            setTimeline(art->timeline);
        } else if (art->children) {
            art->children(*this);
        }
    }
}

MovieClip::~MovieClip() = default;

void MovieClip::setTimeline(std::shared_ptr<const ClipTimeline> timeline) {
    // Drop what the old timeline built.
    for (auto& [key, w] : m_built) {
        if (auto c = w.lock(); c && c->parent() == this) removeChild(c.get());
    }
    m_built.clear();
    m_timeline = std::move(timeline);
    m_frame = 1;
    // The frame is already 1, so showFrame sees no change, but the emptied map makes it build
    // every placement anew.
    if (m_timeline && m_timeline->totalFrames() > 0) showFrame(1);
}

// At least 1 even for an empty timeline, which keeps the clamp range in showFrame valid.
int MovieClip::totalFrames() const { return m_timeline ? std::max(1, m_timeline->totalFrames()) : 1; }

const std::vector<FrameLabel>& MovieClip::currentLabels() const {
    static const std::vector<FrameLabel> none;
    return m_timeline ? m_timeline->labels() : none;
}

std::string MovieClip::currentLabel() const {
    std::string best;
    for (auto& l : currentLabels()) {
        // The last match in list order wins, so this relies on the labels being sorted by frame.
        if (l.frame <= m_frame) best = l.name;
    }
    return best;
}

std::string MovieClip::currentFrameLabel() const {
    for (auto& l : currentLabels()) {
        if (l.frame == m_frame) return l.name;
    }
    return "";
}

int MovieClip::frameOfLabel(const std::string& label) const {
    for (auto& l : currentLabels()) {
        if (l.name == label) return l.frame;
    }
    return 0;
}

int MovieClip::resolveLabel(const std::string& label) const {
    int f = frameOfLabel(label);
    // Frames start at 1, which leaves 0 free to mean "not found".
    if (f == 0) throw ProgrammingError("Frame label " + label + " not found in \"" + name() + "\"");
    return f;
}

void MovieClip::gotoAndStop(int frame) {
    m_playing = false;
    showFrame(frame);
}
void MovieClip::gotoAndPlay(int frame) {
    m_playing = true;
    showFrame(frame);
}
void MovieClip::gotoAndStop(const std::string& label) { gotoAndStop(resolveLabel(label)); }
void MovieClip::gotoAndPlay(const std::string& label) { gotoAndPlay(resolveLabel(label)); }

void MovieClip::nextFrame() {
    m_playing = false;
    if (m_frame < totalFrames()) showFrame(m_frame + 1);
}

void MovieClip::prevFrame() {
    m_playing = false;
    if (m_frame > 1) showFrame(m_frame - 1);
}

void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
    if (fn) {
        m_scripts[frame] = std::move(fn);
    } else {
        m_scripts.erase(frame);
    }
}

void MovieClip::advanceFrame() {
    if (!m_playing || totalFrames() <= 1) return;
    showFrame(m_frame >= totalFrames() ? 1 : m_frame + 1);
}

void MovieClip::showFrame(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    // Going to the frame already shown leaves kept objects as they are, including any transform or
    // alpha set by code.
    bool changed = frame != m_frame;
    m_frame = frame;
    if (m_timeline && m_timeline->totalFrames() > 0) {
        const auto& placements = m_timeline->frame(frame);
        // Remove timeline objects this frame does not show.
        for (auto it = m_built.begin(); it != m_built.end();) {
            bool keep = std::any_of(placements.begin(), placements.end(),
                                    [&](const TimelinePlacement& p) { return p.key == it->first; });
            auto obj = it->second.lock();
            // An entry whose object died or changed parent is erased even if its key is still
            // placed, so the loop below builds a replacement.
            if (!keep || !obj || obj->parent() != this) {
                if (!keep && obj && obj->parent() == this) removeChild(obj.get());
                it = m_built.erase(it);
            } else {
                ++it;
            }
        }
        // Keep the rest in timeline order; new objects go above their timeline predecessor.
        int insertAt = 0;
        for (const auto& p : placements) {
            auto found = m_built.find(p.key);
            if (found != m_built.end()) {
                auto obj = found->second.lock();
                if (changed) {
                    obj->setTransformMatrix(p.matrix);
                    obj->setAlpha(p.alpha);
                    obj->setVisible(p.visible);
                    obj->setColorTransform(p.colorTransform);
                }
                // A kept object at index 2 makes 3 the place for the next new one, directly above
                // it and below whatever followed.
                insertAt = getChildIndex(obj.get()) + 1;
                continue;
            }
            auto obj = m_timeline->instantiate(*this, p, std::min(insertAt, numChildren()));
            if (!obj) continue;
            m_built[p.key] = obj;
            int idx = getChildIndex(obj.get());
            insertAt = idx >= 0 ? idx + 1 : insertAt;
        }
        touchDisplay();
    }
    auto it = m_scripts.find(frame);
    // Runs last, so the script finds the new children in place. A goto made inside a script
    // switches children at once but does not run the target frame's script.
    if (it != m_scripts.end() && !m_inFrameScript) {
        m_inFrameScript = true;
        // A copy, because the script may replace or remove its own entry while running.
        auto fn = it->second;
        ErrorSink::guard("frame script", fn);
        m_inFrameScript = false;
    }
}

}  // namespace platform
