#pragma once
#include <cstdint>
#include <string>

#include "Game/Core/BoardNode.h"

namespace qrx {

/// A headless stand-in for an image or a frame animation: the art it was
/// made from, the frame it shows and whether it runs on the animation clock.
class BoardClip : public BoardNode {
public:
    explicit BoardClip(std::string art_ = {}, int numFrames_ = 1, std::string name_ = {})
        : BoardNode(std::move(name_)), numFrames(numFrames_ < 0 ? 0 : numFrames_), m_art(std::move(art_)) {
        m_clip = this;
    }
    /// The art (texture) name the frames come from.
    const std::string& art() const { return m_art; }
    void setArt(std::string a) {
        if (a == m_art) return;
        m_art = std::move(a);
        ++m_artVersion;
        markChanged();
    }
    /// Counts the changes of `art`.
    uint64_t artVersion() const { return m_artVersion; }
    /// 0 when the art decides (headless: any frame is taken).
    int numFrames = 1;
    /// The frame shown (set through gotoAndStop / gotoAndPlay).
    int currentFrame() const { return m_currentFrame; }
    int fps = 24;
    bool playing = false;
    /// Joined to the animation clock (the GPU layer's juggler).
    bool onClock = false;
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool s) { setField(m_smoothing, s); }
    /// A sub-rectangle of the art (a window cut from a larger texture).
    bool hasRect() const { return m_hasRect; }
    double rectX() const { return m_rectX; }
    double rectY() const { return m_rectY; }
    double rectW() const { return m_rectW; }
    double rectH() const { return m_rectH; }
    /// Shows only the window (x, y, w, h) of the art.
    void setRect(double rx, double ry, double rw, double rh) {
        setField(m_hasRect, true);
        setField(m_rectX, rx);
        setField(m_rectY, ry);
        setField(m_rectW, rw);
        setField(m_rectH, rh);
    }
    /// Shows the whole art again (the window is kept but unused).
    void clearRect() { setField(m_hasRect, false); }
    /// What a renderer found for `art`, so each drawn frame need not look
    /// the name up again: valid for the renderer `view` while `artVersion`
    /// is unchanged.
    struct ViewCache {
        uint64_t view = 0;
        uint64_t artVersion = 0;
        const void* frames = nullptr;
    };
    mutable ViewCache viewCache;

    void gotoAndStop(int frame) {
        setField(m_currentFrame, clampFrame(frame));
        playing = false;
    }
    void gotoAndPlay(int frame) {
        setField(m_currentFrame, clampFrame(frame));
        playing = true;
    }
    void play() { playing = true; }
    void stop() { playing = false; }

private:
    std::string m_art;
    uint64_t m_artVersion = 0;
    int m_currentFrame = 0;
    bool m_smoothing = false;
    bool m_hasRect = false;
    double m_rectX = 0;
    double m_rectY = 0;
    double m_rectW = 0;
    double m_rectH = 0;
    int clampFrame(int f) const { return f < 0 ? 0 : (numFrames > 0 && f >= numFrames ? numFrames - 1 : f); }
};

}  // namespace qrx
