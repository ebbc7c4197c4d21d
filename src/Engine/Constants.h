/*
 * Gathers the fixed values that engine code shares, as static members that need no instance. Some
 * groups are consecutive indexes closed by a MAX count, others are single bits to be combined with
 * | and tested with &, so the two kinds must not be mixed when a value is added.
 */
#pragma once
#include <cstdint>

namespace engine {

/// Fixed engine numbers and names. Only the tile size is variable: the
/// engine root copies it from the options.
struct Constants {
    static constexpr int INDEX_NONE = -1;
    static constexpr int DRAG_CLICK_EPSILON = 4;
    static constexpr double POSITION_OFFSET_EPSILON = 0.001;
    static constexpr const char* ASSET_NONE = "none";
    static constexpr const char* ASSET_TILE = "tile";
    // ROTATION_MAX is a count, not a rotation: valid values are 0 to 3, and (3 + 1) % ROTATION_MAX
    // returns to 0.
    static constexpr int ROTATION_0 = 0, ROTATION_90 = 1, ROTATION_180 = 2, ROTATION_270 = 3, ROTATION_MAX = 4;
    // These numbers are not RotateComponent's indexes: south-west is 0 here but 5 in its full list
    // of ids.
    static constexpr int DIRECTION_SW = 0, DIRECTION_SE = 1, DIRECTION_NE = 2, DIRECTION_NW = 3, DIRECTION_MAX = 4;
    // Each kind is a bit of its own, so a mask such as 2 | 4 = 6 selects items and avatars
    // together. A new kind needs the next unused power of two.
    static constexpr int32_t OBJECT_NONE = 0, WORLDOBJECT_NONE = 0, WORLDOBJECT_UNKNOWN = 1, WORLDOBJECT_ITEM = 2,
                             WORLDOBJECT_AVATAR = 4, WORLDOBJECT_MESSAGE_SIGN = 8;
    // Has all bits set but 4, which reads as -5 in a signed integer; test it with & and not by its
    // size or sign.
    static constexpr int32_t WORLDOBJECT_ALL_EXCEPT_AVATAR = ~WORLDOBJECT_AVATAR;
    static constexpr int32_t WORLDOBJECT_ALL = 0xFFFFFF;
    static constexpr const char* LAYER_BACKGROUND = "background";
    static constexpr const char* LAYER_POST_BACKGROUND = "post_background";
    static constexpr const char* LAYER_OBJECTS = "objects";
    static constexpr const char* LAYER_EFFECTS = "effects";
    static constexpr const char* LAYER_UI = "ui";
    static constexpr int TILEMAP_ZSORT_OFFSET = 5000;
    static constexpr int FARM_PLOT_ZSORT_OFFSET = 60;
    static constexpr const char* CONTENT_BYTE_ARRAY = "ByteArray";
    static constexpr const char* CONTENT_BITMAP = "Bitmap";
    static constexpr const char* CONTENT_EMBEDDED_BITMAP = "EmbeddedBitmap";
    static constexpr const char* CONTENT_EMBEDDED_MOVIE_CLIP = "EmbeddedMC";
    static constexpr const char* CONTENT_EMBEDDED_CLASS = "EmbeddedClass";
    static constexpr const char* CONTENT_MOVIE_CLIP = "MovieClip";
    static constexpr const char* CONTENT_COMPILED_BITMAP = "CompiledBitmap";
    static constexpr int OBJECTFLAG_NONE = 0, OBJECTFLAG_INTERACTIVE = 1, OBJECTFLAG_COLLIDABLE = 2;
    // COLLISION_ALL is a separate bit, 32, and not the union of the others, which is 31. Testing
    // it with & against a single other kind gives 0.
    static constexpr int COLLISION_NONE = 0, COLLISION_AVATAR = 1, COLLISION_ALL_EXCEPT_AVATAR = 2,
                         COLLISION_OVERLAP = 4, COLLISION_SAME_ONLY = 8, COLLISION_PATHS = 16, COLLISION_ALL = 32;
    // Colours hold red, green and blue only; opacity is kept apart in the ALPHA_ values below.
    static constexpr uint32_t COLOR_HIGHLIGHT = 0xFFAA00, COLOR_HIGHLIGHT_BLUE = 0x00FFFF, COLOR_LOT_OUTLINE = 0xFFFF00,
                              COLOR_LOT_OUTLINE_BORDER = 0x000000, COLOR_VALID_PLACEMENT = 0x44FF44,
                              COLOR_OVERLAP = 0xFFFF44, COLOR_NOT_VALID_PLACEMENT = 0xFF4444;
    static constexpr double ALPHA_LOT_OUTLINE = 0.8, ALPHA_LOT_OUTLINE_BORDER = 0.8, ALPHA_VALID_PLACEMENT = 1,
                            ALPHA_NOT_VALID_PLACEMENT = 0.5;
    static constexpr const char* FILTER_SET_HIGHLIGHT = "default_highlight";
    // Inline variables give the whole program one copy, so a write is seen everywhere. A value
    // computed from them earlier does not follow a later change.
    static inline uint32_t TILE_WIDTH = 8;
    static inline uint32_t TILE_HEIGHT = 4;
    static inline double TILE_SCALE = 1;
    static constexpr int D1DROP_STATS_MAX_TIMESTAMP = 90;
    static constexpr int NO_NETWORK = 1, FACEBOOK_NETWORK = 1, QLIVE_NETWORK = 18;
};

}  // namespace engine
