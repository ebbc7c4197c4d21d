/*
 * Keeps an object's facing as an index into a list of allowed direction ids and changes it on a
 * command, a movement delta or a saved record. Both rotate and loadObject store the index first
 * and then call announce, which broadcasts it through the owner. Only rotate also adds a
 * transaction, so restoring a record adds none. The index means nothing without the current
 * allowed list: the same number names another direction once the list is replaced.
 */
#include "Engine/Components/RotateComponent.h"

#include <cmath>
#include <map>
#include <numbers>

#include "Engine/GlobalEngine.h"
#include "Engine/Managers/ErrorManager.h"
#include "Engine/Model/ModelManager.h"
#include "QLocalization/ILocalizer.h"

namespace engine {

const std::vector<std::string>& RotateComponent::rotationIds() {
    static const std::vector<std::string> ids{"n", "ne", "e", "se", "s", "sw", "w", "nw"};
    return ids;
}

const double* RotateComponent::rotationRadians(const std::string& id) {
    constexpr double pi = std::numbers::pi;
    // The angles are turned an eighth from the usual compass: a delta of (1, 0) is "ne", (1, 1) is
    // "n" and (0, 1) is "nw". The table is static, so the returned pointers stay valid between
    // calls.
    static const std::map<std::string, double> table{{"ne", 0},          {"n", pi / 4},  {"nw", pi / 2},
                                                     {"w", 3 * pi / 4},  {"e", -pi / 4}, {"se", -pi / 2},
                                                     {"s", -3 * pi / 4}, {"sw", pi}};
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

RotateComponent::RotateComponent() : EngineObjectComponent(NAME), m_allowedDirections(rotationIds()) {}

std::string RotateComponent::directionId() const {
    // setAllowedDirections can shorten the list without touching the index, so the range is
    // checked on each read.
    return m_direction < m_allowedDirections.size() ? m_allowedDirections[m_direction] : std::string();
}

void RotateComponent::announce() {
    // Without an owner there is nobody to broadcast through; the index has already been stored by
    // then.
    if (!m_owner) return;
    m_owner->broadcastMsg(this, ComponentMsg::STATE_CHANGED, Json{{"direction", directionId()}});
    m_owner->broadcastMsg(this, ROTATE_EVENT, m_direction);
}

void RotateComponent::rotate(int direction) {
    const auto n = static_cast<int>(m_allowedDirections.size());
    // An empty list must leave here, since the modulo below would divide by zero.
    if (n == 0) return;
    // Any index outside the list means one step on, with wrap-around. With eight directions,
    // rotate(-1) at 7 gives (7 + 1) % 8 = 0, and rotate(8) steps in the same way, while rotate(3)
    // sets 3 directly.
    if (direction < 0 || direction >= n)
        m_direction = static_cast<uint32_t>((static_cast<int>(m_direction) + 1) % n);
    else
        m_direction = static_cast<uint32_t>(direction);
    if (m_sendTransaction && ModelManager::hasInstance()) {
        // Built after the index is updated, so it carries the new facing; without an owner the id
        // is sent as 0.
        const Json params = Json::array({Json{{"id", m_owner ? m_owner->getId() : 0.0}}, m_direction});
        ModelManager::getInstance().addTransaction("rotateObject", ErrorManager::loggedInUserId()().value_or(""),
                                                   params);
    }
    announce();
}

void RotateComponent::setDirectionFromDelta(double dx, double dy, double /*dz*/) {
    // A zero delta has no direction, yet atan2(0, 0) yields 0 and would turn the object to "ne".
    if (dx == 0 && dy == 0) return;
    const double angle = std::atan2(dy, dx);
    int best = -1;
    double bestDistance = 0;
    for (size_t i = 0; i < m_allowedDirections.size(); ++i) {
        const double* a = rotationRadians(m_allowedDirections[i]);
        if (!a) continue;
        double d = std::fabs(angle - *a);
        // Takes the shorter way round the circle. A delta of (-1, -0.1) has the angle -3.04;
        // against "sw" at 3.14 the raw gap is 6.18, which becomes 0.10, so "sw" wins as it should.
        if (d > std::numbers::pi) d = 2 * std::numbers::pi - d;
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    // Turning only on a change keeps repeated steps the same way from adding transactions and
    // broadcasts.
    if (best >= 0 && static_cast<uint32_t>(best) != m_direction) rotate(best);
}

RotateComponent::Json RotateComponent::getContextMenuItems() {
    const std::string label =
        GlobalEngine::localizer ? GlobalEngine::localizer->translate("Main", "Rotate") : std::string("Rotate");
    return Json::array({Json{{"name", COMMAND}, {"label", label}, {"order", 3}}});
}

bool RotateComponent::canDoAction(const std::string& command) {
    if (m_owner && m_owner->commandFilter()) return m_owner->commandFilter()->canDoAction(command);
    return true;
}

void RotateComponent::doAction(const std::string& command) {
    if (command == COMMAND) rotate();
}

bool RotateComponent::provideStateTags(const Json& current, Json& newTags, const std::string& /*requester*/) {
    const std::string id = directionId();
    // The tag is written even when unchanged; the return value alone tells whether it differs
    // from, or was absent in, the current tags.
    newTags[StateTags::DIR] = id;
    auto it = current.find(StateTags::DIR);
    return it == current.end() || *it != id;
}

void RotateComponent::loadObject(const Json& record) {
    if (!record.is_object()) return;
    auto d = record.find("direction");
    if (d == record.end() || !d->is_number()) return;
    // Read as a double so that the range test comes before the cast; the test is phrased to reject
    // NaN too. A fraction is cut off, so 2.7 loads as 2.
    const double v = d->get<double>();
    // An index outside the allowed list is not taken: the facing stays.
    if (!(v >= 0 && v < static_cast<double>(m_allowedDirections.size()))) return;
    m_direction = static_cast<uint32_t>(v);
    announce();
}

const ComponentMembers& RotateComponent::members() const {
    using C = RotateComponent;
    static const ComponentMembers table =
        MemberTable<C>()
            .reader("direction", [](const C& c) { return Json(c.getDirection()); })
            .function("rotate",
                      [](C& c, const std::vector<Json>& a) {
                          // A call without arguments passes -1, which makes rotate step to the
                          // next direction.
                          c.rotate(a.empty() ? -1 : a[0].get<int>());
                          return Json();
                      })
            .function("getDirection", [](C& c, const std::vector<Json>&) { return Json(c.getDirection()); })
            .function("setDirectionFromDelta",
                      [](C& c, const std::vector<Json>& a) {
                          // The first two arguments are required, as at() throws when one is
                          // absent; the third may be left out.
                          c.setDirectionFromDelta(a.at(0).get<double>(), a.at(1).get<double>(),
                                                  a.size() > 2 ? a[2].get<double>() : 0.0);
                          return Json();
                      })
            .build();
    return table;
}

}  // namespace engine
