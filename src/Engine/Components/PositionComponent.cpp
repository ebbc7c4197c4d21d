/*
 * Stores an object's position and size and tells the rest of the object when either is set. The
 * setters write the vector first and then go through notify(), which reaches event listeners and
 * sibling components. Loading a record and the text-path members use the same setters, so they
 * announce changes too. A rotate broadcast from the owner's rotate component may exchange width
 * and length.
 */
#include "Engine/Components/PositionComponent.h"

#include <utility>

#include "Engine/Components/EngineObject.h"
#include "Engine/Components/RotateComponent.h"

namespace engine {

// The event goes out on every call, even when the values are the same as before.
void PositionComponent::setPosition(double x, double y, double z) {
    m_position.setValues(x, y, z);
    notify(MOVE_EVENT, m_position);
}

void PositionComponent::setSize(double x, double y, double z) {
    m_size.setValues(x, y, z);
    notify(SIZE_EVENT, m_size);
}

void PositionComponent::notify(const char* type, Vector3& value) {
    // Without an owner there is nobody to tell; the new value is kept all the same.
    if (!m_owner) return;
    platform::Event e(type);
    m_owner->dispatchEvent(e);
    // Sends a pointer to the live vector, not a copy, so a receiver has to read the data as
    // Vector3* and sees later changes through it.
    m_owner->broadcastMsg(this, type, &value);
}

// Only the position is saved; the size is not part of the record.
PositionComponent::Json PositionComponent::getSaveObject() const {
    return Json{{"position", Json::array({m_position.x, m_position.y, m_position.z})}};
}

void PositionComponent::loadObject(const Json& record) {
    if (!record.is_object()) return;
    auto p = record.find("position");
    // A record without a usable position leaves the current one untouched and sends no event. Two
    // numbers are enough, z then being 0.
    if (p == record.end() || !p->is_array() || p->size() < 2) return;
    // An entry that is not a number counts as 0: ["a", 5] loads as x 0, y 5, z 0.
    auto num = [&](size_t i) { return (*p)[i].is_number() ? (*p)[i].get<double>() : 0.0; };
    setPosition(num(0), num(1), p->size() > 2 ? num(2) : 0.0);
}

void PositionComponent::handleBroadcastMsg(EngineObjectComponent* sender, const std::string& message,
                                           const std::any& /*data*/) {
    if (message != RotateComponent::ROTATE_EVENT || !m_owner) return;
    auto* rot = dynamic_cast<RotateComponent*>(sender);
    // The sender must be the very component registered under that name on this owner; any other
    // rotate component is ignored.
    if (!rot || m_owner->lookupComponentByName(RotateComponent::NAME) != rot) return;
    // Only a quarter turn swaps the footprint; an eighth leaves it.
    if (rot->allowedDirections().size() == 4) std::swap(m_size.x, m_size.y);
}

const ComponentMembers& PositionComponent::members() const {
    using C = PositionComponent;
    // Built on the first call and shared by all position components, so the lambdas take the
    // component as an argument and must not capture one.
    static const ComponentMembers table =
        MemberTable<C>()
            .reader("x", [](const C& c) { return Json(c.x()); })
            .reader("y", [](const C& c) { return Json(c.y()); })
            .reader("z", [](const C& c) { return Json(c.z()); })
            .reader("width", [](const C& c) { return Json(c.width()); })
            .reader("length", [](const C& c) { return Json(c.length()); })
            .reader("height", [](const C& c) { return Json(c.height()); })
            .writer("x", [](C& c, const Json& v) { c.setPositionX(v.get<double>()); })
            .writer("y", [](C& c, const Json& v) { c.setPositionY(v.get<double>()); })
            .writer("z", [](C& c, const Json& v) { c.setPositionZ(v.get<double>()); })
            .function(SET_POSITION,
                      [](C& c, const std::vector<Json>& a) {
                          // Missing arguments or text in place of a number throw here, before
                          // setPosition runs, so the position stays as it was.
                          c.setPosition(a.at(0).get<double>(), a.at(1).get<double>(), a.at(2).get<double>());
                          return Json();
                      })
            .function(SET_POSITION_2D,
                      [](C& c, const std::vector<Json>& a) {
                          c.setPosition2D(a.at(0).get<double>(), a.at(1).get<double>());
                          return Json();
                      })
            .function(GET_POSITION,
                      [](C& c, const std::vector<Json>&) {
                          return Json::array({c.x(), c.y(), c.z()});
                      })
            .function(SET_SIZE,
                      [](C& c, const std::vector<Json>& a) {
                          c.setSize(a.at(0).get<double>(), a.at(1).get<double>(), a.at(2).get<double>());
                          return Json();
                      })
            .build();
    return table;
}

}  // namespace engine
