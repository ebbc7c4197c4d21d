#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Game/GemBox/component/BaseComponent.h"
#include "platform/core/Connection.h"

namespace qrx {

class Dirt;

/// Decides what lies under the ground: the round's recipes, super gems and
/// friends, and every dirt row by depth from the rules and roll tables.
class DirtRegenerator : public BaseComponent {
public:
    /// Most draws spent on the round's distinct recipe names.
    static constexpr int MAX_RECIPE_DRAWS = 1000;

    const std::vector<std::string>& recipes() const { return m_recipes; }
    int superKalithCount() const { return m_superKalithCount; }
    /// Generates rows until `depth` exist (0 or less: clears them first) and,
    /// while super gems remain to place, up to MAX_DEPTH + 1 rows.
    void generateDirtNamesToDepth(int depth);
    /// The names of a depth as laid (generated when missing; a friend placed).
    std::vector<std::string>& namesForDepth(int depth);
    /// Lays the rows first..last of the grid with the next depths.
    void layRows(int first, int last);
    /// Reveals the first friend hidden in the dirt (drill-down, social mode).
    void generateFriendsInDirt();

protected:
    void doActive() override;
    void doDeactive() override;
    /// The candidate friend ids (a fresh list).
    virtual std::vector<std::string> getAppFriendsIds();
    /// Takes the candidate at `index` when it can be found. A candidate that
    /// cannot be placed leaves the list too, so the round start always ends.
    virtual void selectFriendInDirt(const std::string& id, std::vector<std::string>& candidates, size_t index);

private:
    struct WindowRow {
        int depth = 0;
        std::vector<std::string> codes;
    };
    void roundStart();
    void chooseRecipes();
    void generateDepth(int d);
    void windowStep(int d, const std::vector<std::string>& codes);
    void tryPlacement();
    std::shared_ptr<Dirt> createDirt(const std::string& name);

    std::vector<std::string> m_recipes;
    int m_superKalithCount = 0;
    int m_superLeft = 0;
    bool m_pointSeen = false;
    bool m_afterWindow = false;
    std::vector<WindowRow> m_window;
    platform::ScopedConnection m_drillConn;
};

}  // namespace qrx
