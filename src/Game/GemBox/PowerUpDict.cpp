/*
 * Holds the fixed tables that link a gem colour to its power-up, icon and progress bar, and the
 * configured collection limit of each power-up. Lookups by colour go through the colour table
 * first and then the limits, which are cached on first use until a process reset. The colour and
 * power-up names are the keys throughout, so a spelling must match in every table.
 */
#include "Game/GemBox/PowerUpDict.h"

#include "config/GameConfig.h"
#include "platform/core/Singleton.h"

namespace qrx {

namespace {
struct Limits {
    bool read = false;
    std::map<std::string, int> byType;
};
Limits& limits() {
    static Limits l;
    // Registered once, on the first access to the limits; until then there is nothing to forget.
    static const platform::ProcessResetHook resetHook([] { PowerUpDict::resetProcessState(); });
    return l;
}
}  // namespace

// The fresh value has `read` false, so the next lookup reads the configuration again.
void PowerUpDict::resetProcessState() { limits() = Limits(); }

const std::map<std::string, std::string>& PowerUpDict::typeColorToPowerUps() {
    static const std::map<std::string, std::string> m{{"Yellow", "StarFallBomb"},
                                                      {"Purple", "Super"},
                                                      {"Orange", "FireBall"},
                                                      {"Darkblue", "SplatterBomb"},
                                                      {"Green", "ScrambleBomb"}};
    return m;
}

const std::map<std::string, std::string>& PowerUpDict::typePowerUpToColors() {
    // Built by inverting the colour table, so a new pair belongs there only. Two colours sharing a
    // power-up would leave just the later key in map order.
    static const std::map<std::string, std::string> m = [] {
        std::map<std::string, std::string> r;
        for (auto& [c, p] : typeColorToPowerUps()) r[p] = c;
        return r;
    }();
    return m;
}

const std::vector<std::string>& PowerUpDict::AllPowerUpGemColorTypes() {
    static const std::vector<std::string> v{"Yellow", "Darkblue", "Green", "Purple", "Orange"};
    return v;
}

std::string PowerUpDict::getPowerUpIconClassByColor(const std::string& colour) {
    static const std::map<std::string, std::string> m{{"Yellow", "PowerUpIconStarFall"},
                                                      {"Purple", "PowerUpIconNova"},
                                                      {"Orange", "PowerUpIconFireBall"},
                                                      {"Darkblue", "PowerUpIconPaint"},
                                                      {"Green", "PowerUpIconShuffle"}};
    auto it = m.find(colour);
    return it == m.end() ? std::string() : it->second;
}

std::string PowerUpDict::getPowerUpBarClassByColor(const std::string& colour) {
    static const std::map<std::string, std::string> m{{"Yellow", "PowerUpProgressYellow"},
                                                      {"Purple", "PowerUpProgressPurple"},
                                                      {"Orange", "PowerUpProgressOrange"},
                                                      {"Darkblue", "PowerUpProgressDarkblue"},
                                                      {"Green", "PowerUpProgressGreen"}};
    auto it = m.find(colour);
    return it == m.end() ? std::string() : it->second;
}

void PowerUpDict::readLimits() {
    auto& l = limits();
    if (l.read) return;
    l.read = true;
    auto put = [&](const std::string& type, int limit) {
        // A zero or negative limit is not stored, so it reads back as 0, the same as an unknown
        // power-up.
        if (limit > 0) l.byType[type] = limit;
    };
    put("StarFallBomb", GameConfig::STAR_FALL_LIMIT);
    put("Super", GameConfig::KALITH_PLUS_LIMIT);
    put("FireBall", GameConfig::FIRE_BALL_LIMIT);
    put("SplatterBomb", GameConfig::SPLATTER_LIMIT);
    put("ScrambleBomb", GameConfig::SCRAMBLE_BOMB_LIMIT);
}

int PowerUpDict::getPowerUpLimit(const std::string& powerUp) {
    readLimits();
    auto& m = limits().byType;
    auto it = m.find(powerUp);
    return it == m.end() ? 0 : it->second;
}

// Two steps: "Purple" gives "Super", whose limit is `KALITH_PLUS_LIMIT`. A colour without a
// power-up returns 0 before the configuration is touched.
int PowerUpDict::getPowerUpLimitByColor(const std::string& colour) {
    auto& m = typeColorToPowerUps();
    auto it = m.find(colour);
    return it == m.end() ? 0 : getPowerUpLimit(it->second);
}

}  // namespace qrx
