#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/PowerUpValueObject.h"
#include "platform/display/Point.h"

namespace platform {
class DisplayObject;
}

namespace qrx {

class PowerupBundle;
class Player;

/// Whether the player can pay `total` in a power-up's currency (coins or a treasure).
bool canAffordPowerUps(const Player& player, const std::string& currency, int total);

/// The icon art class of each power-up type, as both selections draw them.
const std::map<std::string, std::string>& powerUpIconClasses();
/// A new icon of the type from the screen's power-up icons; null for a type without one.
std::shared_ptr<platform::DisplayObject> newPowerUpIcon(const PowerupBundle* icons, const std::string& type);
/// The screen's power-up icons (PowerupBundle::forScreen).
std::shared_ptr<PowerupBundle> screenPowerUpIcons();

/// A pick's icon in its slot: sized to `width` wide with its proportions
/// kept, then popped in about `centre`: 0.2 of that size at once, then 0,
/// 1.4, 1, 1.25 and 1 (0.47 s).
void popInPickIcon(const std::shared_ptr<platform::DisplayObject>& icon, platform::Point centre, double width);

/// What a power-up selection knows of its power-ups: their records sorted by
/// lock number (a copy: the configuration's list keeps its order for its
/// other readers), the cell that shows each type, and new icons by type.
template <class Cell>
class PowerUpCatalog {
public:
    void setRecords(std::vector<PowerUpValueObject> records) {
        m_records = std::move(records);
        std::stable_sort(
            m_records.begin(), m_records.end(),
            [](const PowerUpValueObject& a, const PowerUpValueObject& b) { return a.lockNumber < b.lockNumber; });
        m_icons = screenPowerUpIcons();
    }
    const std::vector<PowerUpValueObject>& records() const { return m_records; }
    const PowerUpValueObject* recordOf(const std::string& type) const {
        for (const auto& r : m_records)
            if (r.type == type) return &r;
        return nullptr;
    }
    void setCell(const std::string& type, Cell* cell) { m_cells[type] = cell; }
    Cell* itemOf(const std::string& type) const {
        auto it = m_cells.find(type);
        return it == m_cells.end() ? nullptr : it->second;
    }
    std::shared_ptr<platform::DisplayObject> newIcon(const std::string& type) const {
        return newPowerUpIcon(m_icons.get(), type);
    }
    /// The picks the player can pay for together, in order: a pick stays
    /// while its currency's running total is still affordable.
    std::vector<std::string> affordable(const std::vector<std::string>& picks, const Player& player) const {
        std::vector<std::string> kept;
        std::map<std::string, int> totals;
        for (const auto& type : picks) {
            const auto* r = recordOf(type);
            if (!r) continue;
            const int total = totals[r->moneyType] + r->price;
            if (!canAffordPowerUps(player, r->moneyType, total)) continue;
            totals[r->moneyType] = total;
            kept.push_back(type);
        }
        return kept;
    }

private:
    std::vector<PowerUpValueObject> m_records;
    std::map<std::string, Cell*> m_cells;
    std::shared_ptr<PowerupBundle> m_icons;
};

}  // namespace qrx
