/*
 * Hands out embedded pictures by name, plus one configuration file as raw bytes. A table checks
 * the name against its own list, then create() asks the static picture() for the shared image,
 * clones it and wraps the clone in a display object. picture() tries its cache, then the PNG under
 * embeddedRoot, then a placeholder whose size and colour follow from the name alone. It checks no
 * name list, so other bundles can call it with folders of their own. embeddedRoot is shared by all
 * tables and read on each call, so it should be set before the first lookup.
 */
#include "Game/Classes/AssetEmbeds.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/core/Singleton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/io/File.h"

namespace qrx {

namespace {
// Shared by both phone tables, which differ in folder and scale only. A name is at once the lookup
// key, the file name without ".png" and the input to placeholderSize(), so its exact spelling
// matters: "AchievementDevideLine" gets its flat shape from the "DevideLine" test there.
const std::vector<std::string>& phoneNames() {
    static const std::vector<std::string> v = {"Background",
                                               "LoadingBarBackground",
                                               "LoadingBarProgress",
                                               "friendDrillHead",
                                               "friendDrillBody",
                                               "friendGem",
                                               "npcIcon",
                                               "tileToolTip_dirtyLava",
                                               "tileToolTip_dirtyIcon",
                                               "tileToolTip_hiddenFriend",
                                               "npcIconKalith",
                                               "npcIconAngel",
                                               "npcIconDemon",
                                               "npcIconJoker",
                                               "npcIconMonkey",
                                               "MoneyTreasure02",
                                               "MoneyTreasure01",
                                               "treasure01_36",
                                               "treasure02_36",
                                               "UI_BlueTreasure",
                                               "UI_Cash",
                                               "UI_Coin",
                                               "UI_Energy",
                                               "UI_GreenTreasure",
                                               "Cash_20",
                                               "Gold_20",
                                               "XP_20",
                                               "Treasure1_20",
                                               "Treasure2_20",
                                               "UI_Coin_70",
                                               "UI_Kalith_70",
                                               "UI_TreasureGreen_70",
                                               "UI_TreasureBlue_70",
                                               "CoinIcon_36",
                                               "EmeraldIcon_36",
                                               "SuperUnlock_100",
                                               "StarFallBombUnlock_100",
                                               "ScrambleBombUnlock_100",
                                               "FireBallUnlock_100",
                                               "SplatterBombUnlock_100",
                                               "Rank_First",
                                               "Rank_Second",
                                               "Rank_Third",
                                               "AchievementBackground",
                                               "AchievementBackgroundIPhone5",
                                               "AchievementProgressBackground",
                                               "AchievementProgressBar",
                                               "AchievementValueMedal",
                                               "AchievementValueBackground",
                                               "AchievementGroupFinished",
                                               "AchievementListBackground",
                                               "AchievementListBackgroundIPhone5",
                                               "AchievementDevideLine",
                                               "AchievementCollectUp",
                                               "AchievementCollectDown",
                                               "AchievementCloseUp",
                                               "AchievementCloseDown",
                                               "AchievementAwardCash",
                                               "AchievementAwardCoin",
                                               "AchievementAwardEmerald",
                                               "AchievementAwardSapphire",
                                               "AchievementNotificationBackground",
                                               "AchivementFlare",
                                               "super_time_freeze_small",
                                               "super_kalith_rush_small",
                                               "super_big_finish_small",
                                               "super_time_freeze_tip",
                                               "super_kalith_rush_tip",
                                               "super_big_finish_tip"};
    return v;
}

// The one list with "KalithGem" and "ConfigXML", so that clip and the configuration bytes can be
// had from the web table only. Names also found in the phone list lead to separate pictures, since
// the table's folder is part of the path and of the cache key.
const std::vector<std::string>& webNames() {
    static const std::vector<std::string> v = {"KalithGem",
                                               "treasureCollectKalith",
                                               "kalithSad",
                                               "kalithStrong",
                                               "friendDrillHead",
                                               "friendDrillBody",
                                               "friendGem",
                                               "Logo",
                                               "goldIcon",
                                               "expIcon",
                                               "npcIcon",
                                               "npcIconKalith",
                                               "npcIconAngel",
                                               "npcIconDemon",
                                               "npcIconJoker",
                                               "npcIconMonkey",
                                               "MoneyTreasure02",
                                               "MoneyTreasure01",
                                               "treasure01_36",
                                               "treasure02_36",
                                               "WatchIcon",
                                               "Gold_20",
                                               "XP_20",
                                               "Treasure1_20",
                                               "Treasure2_20",
                                               "DarkblueHint",
                                               "GreenHint",
                                               "PurpleHint",
                                               "OrangeHint",
                                               "YellowHint",
                                               "tileToolTip_dirtyLava",
                                               "tileToolTip_dirtyIcon",
                                               "tileToolTip_hiddenFriend",
                                               "ConfigXML"};
    return v;
}

/// Placeholder size by the naming convention of the art (a trailing _20,
/// _36, _70 or _100 is the icon size); backgrounds fill a phone screen.
std::pair<int, int> placeholderSize(const std::string& name) {
    // The first match wins, so the order of the tests counts. Sizes are given before scaling;
    // picture() applies the scale.
    if (name == "friendDrillHead") return {57, 47};
    if (name == "KalithGem") return {80, 80};
    if (name == "Background") return {480, 800};
    // Must stay below the exact test for "Background", which contains the same word and would
    // shrink from 480 x 800 to 320 x 200. "LoadingBarBackground" and
    // "AchievementBackgroundIPhone5" end up here.
    if (name.find("Background") != std::string::npos) return {320, 200};
    if (name == "LoadingBarProgress") return {300, 24};
    if (name.find("DevideLine") != std::string::npos) return {300, 4};
    // "UI_Coin_70" ends in "_70" and gives 70 x 70, while "MoneyTreasure02" has no such ending and
    // falls through to 64 x 64. The underscore belongs to the tail, so digits alone do not match.
    for (int s : {100, 70, 36, 20}) {
        const std::string tail = "_" + std::to_string(s);
        // The length test comes first because the subtraction is unsigned: for a name shorter than
        // the tail it would wrap to a huge position and compare() would throw.
        if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0) return {s, s};
    }
    return {64, 64};
}

// An FNV-1a hash of the name, so an asset keeps its colour from run to run. The masks leave each
// of red, green and blue at either 0x30 or 0xB0, which makes eight opaque colours in all;
// different names can therefore share one.
uint32_t colourOf(const std::string& name) {
    uint32_t h = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms. The multiplication wraps modulo 2^32, as the hash
    // expects.
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return 0xFF000000u | (h & 0x00B0B0B0u) | 0x00303030u;
}
}  // namespace

AssetEmbeds::AssetEmbeds(std::string className, std::string folder, double scale, std::vector<std::string> names)
    : m_class(std::move(className)), m_folder(std::move(folder)), m_scale(scale), m_names(std::move(names)) {}

// Built on the first call and shared by all later callers; the table is const, so none of them can
// change it for the others. The phone tables work the same way.
std::shared_ptr<const AssetEmbeds> AssetEmbeds::web() {
    static auto t = std::make_shared<const AssetEmbeds>("AssetEmbeds", "web", 1.0, webNames());
    return t;
}
std::shared_ptr<const AssetEmbeds> AssetEmbeds::phone800x480() {
    static auto t = std::make_shared<const AssetEmbeds>("AssetEmbeds_800x480", "800x480", 1.0, phoneNames());
    return t;
}
std::shared_ptr<const AssetEmbeds> AssetEmbeds::phone1280x720() {
    static auto t = std::make_shared<const AssetEmbeds>("AssetEmbeds_1280x720", "1280x720", 1.5, phoneNames());
    return t;
}

bool AssetEmbeds::has(const std::string& name) const {
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

// The returned image is the cached one itself, not a copy. Callers clone it before putting it in a
// display object, otherwise drawing on one object would change every later one of that name. A
// file that is missing or fails to load raises no error here; it leads to the placeholder.
std::shared_ptr<platform::BitmapData> AssetEmbeds::picture(const std::string& folder, const std::string& name,
                                                           double scale) {
    // Decoded once per process run: a process reset starts as a fresh
    // process does, with nothing decoded.
    static std::map<std::string, std::shared_ptr<platform::BitmapData>> cache;
    // The lambda needs no capture because the cache is static. The hook is registered on the first
    // call, before anything can have been cached.
    static const platform::ProcessResetHook resetHook([] { cache.clear(); });
    // The root is part of the key, so changing embeddedRoot does not bring back pictures of the
    // old one. The scale is not: a folder has to be used with one scale throughout, as the tables
    // do, or the first caller's placeholder size would serve the others too.
    const std::string key = embeddedRoot + "|" + folder + "|" + name;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<platform::BitmapData> img;
    if (!embeddedRoot.empty()) {
        const auto path = std::filesystem::path(embeddedRoot) / "embeds" / folder / (name + ".png");
        // The application package's own art: decoded without the PNG checksums.
        if (auto loaded = platform::BitmapData::loadFile(path.string(), platform::ImageOrigin::Package))
            img = loaded.value();
    }
    if (!img) {
        auto [w, h] = placeholderSize(name);
        // These two keep their stated size at any scale. At 1.5 "friendDrillHead" would otherwise
        // become 85 x 70 instead of 57 x 47. create() wraps the same two names in clips.
        const bool declared = name == "friendDrillHead" || name == "KalithGem";
        // Fractions are cut off, so 47 x 1.5 = 70.5 would give 70. The lower bound of 0 matters
        // for the pixel count below, where a negative side would turn into a huge unsigned number.
        const int sw = std::clamp(declared ? w : static_cast<int>(w * scale), 0, platform::BitmapData::MAX_DECODE_SIDE),
                  sh = std::clamp(declared ? h : static_cast<int>(h * scale), 0, platform::BitmapData::MAX_DECODE_SIDE);
        // Drawn when first read, as the package's pictures are decoded.
        const size_t count = size_t(sw) * size_t(sh);
        // The function runs after picture() has returned, so it captures its values by copy; a
        // reference to these locals would dangle by then.
        auto pixels = std::make_shared<platform::SharedPixels>(count, [sw, sh, colour = colourOf(name), count] {
            // Drawn straight into the pixels the bitmap keeps.
            platform::PixelStore px(count, 0);
            // Overwrites a rectangle, cut to the picture's edges, without blending. The cut is
            // what lets tiny pictures through: with a side of 1 the body's width is -1, the range
            // comes out empty and nothing is written.
            auto fill = [&](int x, int y, int across, int down, uint32_t argb) {
                const int x0 = std::clamp(x, 0, sw), x1 = std::clamp(x + across, 0, sw);
                const int y0 = std::clamp(y, 0, sh), y1 = std::clamp(y + down, 0, sh);
                for (int row = y0; row < y1 && x0 < x1; ++row)
                    std::fill_n(px.begin() + static_cast<std::ptrdiff_t>(size_t(row) * sw + x0), x1 - x0, argb);
            };
            // The body leaves a one-pixel border at the 0 the store was filled with. For 64 x 64
            // it covers 62 x 62 pixels from (1, 1).
            fill(1, 1, sw - 2, sh - 2, colour);
            // A lighter band along the top: for 64 x 64 it is 60 wide and 64 / 6 = 10 rows high,
            // from row 2. The minimum of one row keeps it on flat art such as the 300 x 4 line,
            // where 4 / 6 is 0. Its alpha of 0x60 replaces the body's, so the band is partly
            // transparent.
            fill(2, 2, sw - 4, std::max(1, sh / 6), 0x60FFFFFF);
            return px;
        });
        img = std::make_shared<platform::BitmapData>(sw, sh, true, std::move(pixels));
    }
    // Placeholders are kept as well, so a file added later under the same root is not noticed
    // until a process reset clears the cache.
    cache[key] = img;
    return img;
}

// "ConfigXML" is in the web list but has no picture, so it is refused here; without the test it
// would come back as a 64 x 64 placeholder. bytes() serves it instead.
std::shared_ptr<platform::DisplayObject> AssetEmbeds::create(const std::string& name) const {
    if (!has(name) || name == "ConfigXML") return nullptr;
    auto img = picture(m_folder, name, m_scale)->clone();
    auto bmp = std::make_shared<platform::Bitmap>(img);
    // The bitmap becomes the clip's child, so callers that treat these two as movie clips get that
    // type, though the result is returned as a plain display object.
    if (name == "friendDrillHead" || name == "KalithGem") {
        auto clip = std::make_shared<platform::MovieClip>();
        clip->addChild(bmp);
        return clip;
    }
    return bmp;
}

// Read from disk on every call and not cached, so a changed file shows at the next call. The path
// ignores the table's folder. An unlisted name, an unset root and a failed read all give the same
// empty result, so a caller cannot tell them apart.
std::optional<platform::Bytes> AssetEmbeds::bytes(const std::string& name) const {
    if (name != "ConfigXML" || !has(name) || embeddedRoot.empty()) return std::nullopt;
    auto bytes = platform::readFileBytes(std::filesystem::path(embeddedRoot) / "configs" / "Config.xml");
    if (!bytes) return std::nullopt;
    return std::move(bytes).value();
}

}  // namespace qrx
