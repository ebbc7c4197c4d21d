#pragma once
#include <string>

#include "Engine/Managers/ContentManager.h"

namespace qrx {

/// The game's settings content: typed accessors for its modules, and the
/// module "blobs" answered from the gameplay configuration's blob settings
/// rather than the document.
class GameContentManager : public engine::ContentManager {
public:
    using ContentValue = engine::ContentValue;

    /// ("blobs", type, ...): the type's BlobContent from the configuration
    /// (keys past the second ignored); anything else as the engine's lookup.
    ContentValue get(const std::vector<std::string>& keys) override;
    /// "blobs": every configured BlobContent by type.
    ContentValue getModuleContents(const std::string& module) override;

    ContentValue getLevels() { return get({"levels", "levels"}); }
    ContentValue getRepLevels() { return get({"levels", "repLevels"}); }
    ContentValue getLocales() { return getModuleContents("locales"); }
    ContentValue getGameMap() { return get({"game_map", "game"}); }
    std::string getString(const std::string& key, const std::string& defaultValue = "");
    /// The attribute's leading whole number ("12px" gives 12; text without one gives 0).
    int getInt(const std::string& key, int defaultValue = 0);
    /// The attribute as a number (text that is not one gives NaN).
    double getNumber(const std::string& key, double defaultValue = 0);
    /// Stores `value` as item `id` of `module`. False (and logged) when the
    /// module is not present or the value does not suit it. Throws before
    /// the content is ready.
    bool setAny(const std::string& module, const std::string& id, const ContentValue& value);

protected:
    friend class engine::ContentManager;
    GameContentManager() = default;
    /// get("settings", "game", key) when it counts as true, else the default.
    Json getAttribute(const std::string& key, const Json& defaultValue);
};

}  // namespace qrx
