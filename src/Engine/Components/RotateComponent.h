#pragma once
#include <string>
#include <vector>

#include "Engine/Components/EngineObject.h"
#include "Engine/Components/EngineObjectComponent.h"
#include "Engine/Components/StateTags.h"

namespace engine {

/// The object's facing: one of the eight compass directions or of a chosen
/// subset. Turns by command, from the context menu or towards a movement.
class RotateComponent : public EngineObjectComponent,
                        public IContextMenuProvider,
                        public ICommand,
                        public IStateTagProvider {
public:
    static constexpr const char* NAME = "RotateComponent";
    static constexpr const char* ROTATE_EVENT = "Rotation_Event";
    using Json = nlohmann::ordered_json;
    static constexpr const char* COMMAND = "rotate";

    RotateComponent();

    /// "n", "ne", "e", "se", "s", "sw", "w", "nw".
    static const std::vector<std::string>& rotationIds();
    /// The angle of a direction id (radians); none for an id that is not one of the eight.
    static const double* rotationRadians(const std::string& id);

    void setAllowedDirections(std::vector<std::string> list) { m_allowedDirections = std::move(list); }
    const std::vector<std::string>& allowedDirections() const { return m_allowedDirections; }
    void disableTransactions() { m_sendTransaction = false; }
    uint32_t getDirection() const { return m_direction; }
    /// The current direction id ("" when the index is outside the allowed list).
    std::string directionId() const;
    /// Outside the allowed range: the next direction.
    void rotate(int direction = -1);
    void setDirectionFromDelta(double dx, double dy, double dz);

    Json getContextMenuItems() override;
    bool canDoAction(const std::string& command) override;
    void doAction(const std::string& command) override;
    std::string stateTagProviderId() const override { return "rotate"; }
    bool provideStateTags(const Json& current, Json& newTags, const std::string& requester) override;
    Json getSaveObject() const override { return Json{{"direction", m_direction}}; }
    void loadObject(const Json& record) override;
    const ComponentMembers& members() const override;

private:
    void announce();
    uint32_t m_direction = 0;
    bool m_sendTransaction = true;
    std::vector<std::string> m_allowedDirections;
};

}  // namespace engine
