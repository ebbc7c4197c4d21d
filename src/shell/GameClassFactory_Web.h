#pragma once
#include "config/GameClassFactory.h"

namespace qrx {

class ClassRegistry;

/// The browser table. Rows whose browser class is not part of the build yet
/// name the class the phone uses for the same piece (the HUD controller,
/// the score bar, the bars of the round), so the browser edition
/// starts on the pieces that exist.
class GameClassFactory_Web : public GameClassFactory {
protected:
    void initControllerXML() override;
};

/// The classes only the browser table names: the base board scene, board and
/// tutorial director, and the browser home page.
void registerWebClasses(ClassRegistry& registry);

}  // namespace qrx
