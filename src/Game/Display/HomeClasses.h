#pragma once

namespace platform {
class SymbolRegistry;
class WiringKey;
}  // namespace platform

namespace qrx {

class ClassRegistry;

/// The home screens' start-up: their classes (the home page by the factory
/// name "McHome", the art classes of the resource bar, bottom bar, first
/// screen and leaderboard) and the play scene's home-page hooks.
struct HomeClasses {
    /// Before the root is made.
    static void install(ClassRegistry& registry);
    /// The play scene's home-page hooks and the settings panel's social
    /// part (called by wireGame).
    static void wire(const platform::WiringKey& key);
    /// The art classes (before the first dialog package loads).
    static void registerArtClasses(platform::SymbolRegistry& registry);
};

}  // namespace qrx
