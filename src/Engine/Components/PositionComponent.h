/*
 * Declares the component that holds an object's place and extent. Every position setter ends in
 * the three-argument setPosition, so one call means one notification, whichever axes it changes.
 * Other components follow through the broadcast names below, and text paths through members().
 */
#pragma once
#include "Engine/Components/EngineObjectComponent.h"
#include "Engine/Helpers/Vectors.h"

namespace engine {

/// The object's place and size in world units (size: x width, y length, z height).
class PositionComponent : public EngineObjectComponent {
public:
    static constexpr const char* NAME = "PositionComponent";
    static constexpr const char* SET_POSITION = "setPosition";
    static constexpr const char* SET_POSITION_2D = "setPosition2D";
    static constexpr const char* GET_POSITION = "getPosition";
    static constexpr const char* SET_SIZE = "setSize";
    // RenderComponent compares against the same text as a literal, as it does for SIZE_EVENT;
    // changing either here alone would stop its onMove or onSize calls.
    static constexpr const char* MOVE_EVENT = "Position_Changed";
    static constexpr const char* SIZE_EVENT = "Size_Changed";

    PositionComponent() : EngineObjectComponent(NAME) {}

    void setPosition(double x, double y, double z);
    void setPositionX(double x) { setPosition(x, m_position.y, m_position.z); }
    void setPositionY(double y) { setPosition(m_position.x, y, m_position.z); }
    void setPositionZ(double z) { setPosition(m_position.x, m_position.y, z); }
    void setPosition2D(double x, double y) { setPosition(x, y, m_position.z); }
    // Moves relative to the current place: from (3, 4, 0), translate(2, -1) gives (5, 3, 0) and
    // one event.
    void translate(double dx, double dy, double dz = 0) {
        setPosition(m_position.x + dx, m_position.y + dy, m_position.z + dz);
    }
    void setSize(double x, double y, double z);
    /// The vectors themselves, not copies.
    Vector3& getPosition() { return m_position; }
    // Writing through this reference, or the one from getPosition, sends no event; use the setters
    // when others must hear of the change.
    Vector3& getSize() { return m_size; }
    double x() const { return m_position.x; }
    double y() const { return m_position.y; }
    double z() const { return m_position.z; }
    // The far edge is derived on each call, so it follows both vectors: x 3 and width 2 give 5.
    double xEnd() const { return m_position.x + m_size.x; }
    double yEnd() const { return m_position.y + m_size.y; }
    double zEnd() const { return m_position.z + m_size.z; }
    double width() const { return m_size.x; }
    double length() const { return m_size.y; }
    double height() const { return m_size.z; }

    Json getSaveObject() const override;
    void loadObject(const Json& record) override;
    /// A turn of its object's rotate component by a quarter exchanges width and length.
    void handleBroadcastMsg(EngineObjectComponent* sender, const std::string& message, const std::any& data) override;
    const ComponentMembers& members() const override;

private:
    void notify(const char* type, Vector3& value);
    Vector3 m_position;
    // In world axes, not the object's own: x and y trade places on a quarter turn.
    Vector3 m_size;
};

}  // namespace engine
