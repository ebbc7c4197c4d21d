#pragma once
#include <map>
#include <string>
#include <vector>

namespace qrx {

/// The pairing of each plain colour with the power-up it charges, their
/// art names and the gems to collect before the power-up is placed.
class PowerUpDict {
public:
    static const std::map<std::string, std::string>& typeColorToPowerUps();
    static const std::map<std::string, std::string>& typePowerUpToColors();
    /// The HUD's bar order.
    static const std::vector<std::string>& AllPowerUpGemColorTypes();
    /// Art names; "" for no colour or a colour without entry.
    static std::string getPowerUpIconClassByColor(const std::string& colour);
    static std::string getPowerUpBarClassByColor(const std::string& colour);
    /// Limits are read from the configuration once, at first use; 0 when unknown.
    static int getPowerUpLimit(const std::string& powerUp);
    static int getPowerUpLimitByColor(const std::string& colour);
    /// Forgets the limits read (process reset).
    static void resetProcessState();

private:
    static void readLimits();
};

}  // namespace qrx
