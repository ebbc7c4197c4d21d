#pragma once

namespace platform {
class DisplayObjectContainer;
}

namespace qrx {

/// Stopping, playing and clearing editor-drawn clips with all their nested clips.
class MovieClipUtil {
public:
    /// Stops the container when it is a timeline clip, then every nested
    /// container, children from the last to the first, depth first.
    static void recursiveStop(platform::DisplayObjectContainer* container);
    static void recursivePlay(platform::DisplayObjectContainer* container);
    /// Removes the first child until none is left.
    static void removeChildren(platform::DisplayObjectContainer* container);
    /// Caches a timeline clip as a bitmap and stops its nested clips at every
    /// depth; the container itself keeps playing.
    static void cacheMovieClipAsBitmap(platform::DisplayObjectContainer* container);
};

}  // namespace qrx
