#include "Game/Init/StartupActionTable.h"

#include <algorithm>

#include "Engine/GlobalEngine.h"
#include "Game/Init/CorvaneStubInit_mobile.h"
#include "Game/Init/DelayedAssetsInit.h"
#include "Game/Init/EmbeddedArtInit.h"
#include "Game/Init/ExperimentsInit.h"
#include "Game/Init/FriendsInit.h"
#include "Game/Init/GameConfigInit_mobile.h"
#include "Game/Init/GameContentInit.h"
#include "Game/Init/GameModelInit.h"
#include "Game/Init/GlobalsInit.h"
#include "Game/Init/LocalizationInit.h"
#include "Game/Init/OrvexInit.h"
#include "Game/Init/RendererInit.h"
#include "Game/Init/UIDialogsInit.h"
#include "config/ClassRegistry.h"
#include "config/GameClassFactory.h"
#include "config/Global.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
using Maker = StartupActionTable::Maker;

/// A factory-named action: the class the installed table maps the name to,
/// or the stand-in while no subsystem has registered that class.
Maker byFactory(std::string name, Maker otherwise) {
    // The choice is made on each call, so a class registered after the table was built still
    // counts. If the class mapped for "UIDialogsInit" is not registered, the row's own
    // UIDialogsInit is made; in the same case "GameConfigInit" has no fallback and gives null.
    return [name, otherwise]() -> std::shared_ptr<engine::InitializationAction> {
        auto& f = GameClassFactory::getInstance();
        const std::string cls = f.classNameOf(name);
        if (!cls.empty() && ClassRegistry::instance().has(cls))
            return f.createInstanceByName<engine::InitializationAction>(name);
        return otherwise ? otherwise() : nullptr;
    };
}

// All the state behind StartupActionTable's static functions, held together so that one assignment
// resets it.
struct Table {
    std::vector<StartupActionTable::Row> rows;
    std::vector<std::string> standInsRun;
    StartupActionTable::Arguments arguments;
};

// The makers call arguments(), which goes through table(). They may only be stored here, not run,
// because table() is still initialising its static while this function builds the rows.
std::vector<StartupActionTable::Row> defaultRows() {
    // Rows in the order the game registers them. The locale and asset index
    // arguments are read by `Game` from the launch parameters at make time.
    return {
        {"ModelInit", [] { return std::make_shared<GameModelInit>(); }, ""},
        {"ContentInit", [] { return std::make_shared<GameContentInit>(StartupActionTable::arguments().assetIndex); },
         ""},
        {"LocalizationInit",
         [] {
             const auto& a = StartupActionTable::arguments();
             return std::make_shared<LocalizationInit>(a.localeUrl, a.localePackageRoot);
         },
         ""},
        {"SocialNetworkInit",
         [] { return std::make_shared<OrvexInit>(StartupActionTable::arguments().skipSocialNetwork); }, ""},
        {"FriendsInit", [] { return std::make_shared<FriendsInit>(); }, ""},
        {"GlobalsInit", [] { return std::make_shared<GlobalsInit>(); }, ""},
        {"ExperimentsInit", [] { return std::make_shared<ExperimentsInit>(); }, ""},
        {"GameConfigInit", byFactory("GameConfigInit", nullptr), ""},
        {"EmbeddedArtInit", byFactory("EmbeddedArtInit", nullptr), ""},
        {"UIDialogsInit", byFactory("UIDialogsInit", [] { return std::make_shared<UIDialogsInit>(); }), ""},
        {"DelayedAssetsInit", [] { return std::make_shared<DelayedAssetsInit>(); }, ""},
        {"RendererInit", [] { return std::make_shared<RendererInit>(); }, ""},
        {StartupActionTable::STORAGE_CALLBACKS,
         [] {
             auto a = std::make_shared<CorvaneStubInit_mobile>();
             a->addDependency("ModelInit");  // refused by the cycle guard, as on the phone
             return a;
         },
         ""},
        {"DelayedAssetsInit_delay", [] { return std::make_shared<DelayedAssetsInit_delay>(); }, ""},
        {"EmbeddedArtInit_delay", [] { return std::make_shared<EmbeddedArtInit_delay>(); }, ""},
        {"UIDialogsInit_delay", [] { return std::make_shared<UIDialogsInit_delay>(); }, ""},
    };
}

Table& table() {
    static Table t{defaultRows(), {}, {}};
    // Created once, with the table. The reset assigns into the same object, so the table stays at
    // its address, but pointers to its old rows become invalid.
    static const platform::ProcessResetHook hook([] { table() = Table{defaultRows(), {}, {}}; });
    return t;
}
}  // namespace

// Replacing keeps the row's place, and a new id goes to the end. With the sixteen default rows,
// set("FriendsInit", m) leaves that row fifth, while an id not in the table becomes the
// seventeenth.
void StartupActionTable::set(const std::string& id, Maker make) {
    auto& rows = table().rows;
    for (auto& r : rows)
        if (r.id == id) {
            r.make = std::move(make);
            // An empty text marks the row as a real action.
            r.standInFor.clear();
            return;
        }
    rows.push_back(Row{id, std::move(make), ""});
}

// The pointer leads into the vector, so do not hold it across a set() that adds a row, which may
// move them all.
const StartupActionTable::Row* StartupActionTable::row(const std::string& id) {
    for (const auto& r : table().rows)
        if (r.id == id) return &r;
    return nullptr;
}

// Null has three causes: no such row, a row with an empty maker, or a maker that itself returned
// null, as byFactory can. Callers have to handle it.
std::shared_ptr<engine::InitializationAction> StartupActionTable::make(const std::string& id) {
    const Row* r = row(id);
    return r && r->make ? r->make() : nullptr;
}

StartupActionTable::Arguments& StartupActionTable::arguments() { return table().arguments; }
const std::vector<StartupActionTable::Row>& StartupActionTable::rows() { return table().rows; }
const std::vector<std::string>& StartupActionTable::standInsRun() { return table().standInsRun; }
void StartupActionTable::noteStandInRun(const std::string& id) { table().standInsRun.push_back(id); }

StandInAction::StandInAction(std::string id, std::vector<std::string> dependencies, std::string subsystem,
                             std::function<void()> work)
    : engine::InitializationAction(std::move(id)), m_subsystem(std::move(subsystem)), m_work(std::move(work)) {
    for (const auto& d : dependencies) addDependency(d);
}

void StandInAction::execute() {
    StartupActionTable::noteStandInRun(_id);
    engine::GlobalEngine::info("Init", _id + " is a stand-in: " + m_subsystem + " not built yet");
    if (m_work) m_work();
    // Comes last, so whatever waits for this action finds the work already done.
    complete();
}

}  // namespace qrx
