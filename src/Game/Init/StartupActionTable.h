#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Init/InitializationAction.h"

namespace qrx {

/// The one table of the game's start-up actions by id: what `Game`, the
/// phone shell and the phone scene register. Each row is either the real
/// action or a stand-in for a subsystem that does not exist yet; the issue
/// that builds the subsystem replaces the row with `set(id, maker)` before
/// the root is made, and nothing else changes.
class StartupActionTable {
public:
    using Maker = std::function<std::shared_ptr<engine::InitializationAction>()>;
    struct Row {
        std::string id;
        Maker make;
        /// Empty for a real action; else the missing subsystem it stands in for.
        std::string standInFor;
    };

    /// What the application read from its launch parameters for the actions.
    struct Arguments {
        /// The locale file the localisation action loads ("en_US.xml").
        std::string localeUrl = "en_US.xml";
        /// The folder relative locale URLs are read from.
        std::string localePackageRoot;
        /// The asset index the content action loads (unused on the phone).
        std::string assetIndex = "assetIndex";
        /// The social-network action skips the social network.
        bool skipSocialNetwork = false;
    };
    static Arguments& arguments();

    /// Replaces (or adds) the row of `id` with a real action.
    static void set(const std::string& id, Maker make);
    /// A new action of the row, or null when the table has no row for `id`.
    static std::shared_ptr<engine::InitializationAction> make(const std::string& id);
    static const Row* row(const std::string& id);
    /// Every row in table order.
    static const std::vector<Row>& rows();
    /// Ids of the stand-in rows that ran in this process, in run order.
    static const std::vector<std::string>& standInsRun();

    /// The storage-callback action of the phone shell shares "CorvaneInit"
    /// with the engine's back-end client action; its row has its own key.
    static constexpr const char* STORAGE_CALLBACKS = "CorvaneInit/storage";

private:
    friend class StandInAction;
    static void noteStandInRun(const std::string& id);
};

/// A start-up action whose subsystem is not built: it keeps the real
/// action's id and dependencies, says once that it is a stand-in, and
/// completes inside `execute`.
class StandInAction : public engine::InitializationAction {
public:
    /// `work`: what of the real action's work already exists, run before completing.
    StandInAction(std::string id, std::vector<std::string> dependencies, std::string subsystem,
                  std::function<void()> work = {});
    void execute() override;
    const std::string& subsystem() const { return m_subsystem; }

private:
    std::string m_subsystem;
    std::function<void()> m_work;
};

}  // namespace qrx
