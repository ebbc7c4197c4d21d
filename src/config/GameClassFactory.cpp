#include "config/GameClassFactory.h"

#include "Engine/GlobalEngine.h"
#include "platform/core/Singleton.h"

namespace qrx {

std::unique_ptr<GameClassFactory> GameClassFactory::s_instance;

GameClassFactory::GameClassFactory() {
    if (s_instance) throw platform::ProgrammingError("Error:untitled already initialised.");
}

void GameClassFactory::install(std::unique_ptr<GameClassFactory> f) {
    static const platform::ProcessResetHook resetHook([] { resetInstance(); });
    s_instance = std::move(f);
}

GameClassFactory& GameClassFactory::getInstance() {
    if (s_instance) return *s_instance;
    // Not installed yet: answer an empty table without keeping it, so an
    // early lookup cannot decide which edition's table the game runs with.
    engine::GlobalEngine::warning("GameClassFactory", "class factory asked for before a table was installed");
    static GameClassFactory* standIn = new GameClassFactory(0);
    return *standIn;
}

void GameClassFactory::resetInstance() { s_instance.reset(); }

const GameClassFactory::Row* GameClassFactory::find(const std::string& name) const {
    for (const auto& r : _classXML)
        if (r.name == name) return &r;
    return nullptr;
}

// Returns "" for an unknown name, where getTrueClassNameByName throws.
std::string GameClassFactory::classNameOf(const std::string& name) const {
    const Row* r = find(name);
    return r ? r->className : std::string();
}

const ClassRef& GameClassFactory::getTrueClassNameByName(const std::string& name) const {
    const Row* r = find(name);
    if (!r) throw platform::ProgrammingError("can't get Class:" + name);
    return ClassRegistry::instance().get(r->className);
}

}  // namespace qrx
