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
    }
    /// Counts the changes of `art`.
    uint64_t artVersion() const { return m_artVersion; }
    /// 0 when the art decides (headless: any frame is taken).
    int numFrames = 1;
    int currentFrame = 0;
    int fps = 24;
    bool playing = false;
    /// Joined to the animation clock (the GPU layer's juggler).
    bool onClock = false;
    bool smoothing = false;
    /// A sub-rectangle of the art (a window cut from a larger texture).
    bool hasRect = false;
    double rectX = 0;
    double rectY = 0;
    double rectW = 0;
    double rectH = 0;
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
        currentFrame = clampFrame(frame);
        playing = false;
    }
    void gotoAndPlay(int frame) {
        currentFrame = clampFrame(frame);
        playing = true;
    }
    void play() { playing = true; }
    void stop() { playing = false; }

private:
    std::string m_art;
    uint64_t m_artVersion = 0;
    int clampFrame(int f) const { return f < 0 ? 0 : (numFrames > 0 && f >= numFrames ? numFrames - 1 : f); }
};

}  // namespace qrx
