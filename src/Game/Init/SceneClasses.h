#pragma once

namespace qrx {

class ClassRegistry;

/// Registers the play scene and its effects with the class registry, and
/// stand-ins for the HUD controller, collection panel and tutorial director
/// under their phone class names when nothing has registered them.
void registerSceneClasses(ClassRegistry& registry);

}  // namespace qrx
