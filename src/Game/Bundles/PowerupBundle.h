#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Hook.h"

namespace platform {
class DisplayObject;
}

namespace qrx {

/// The embedded power-up icons of one screen class, by member name:
/// SelectClear3ColsClass (StarFallBomb), RainbowIcon (FireBall), NuclearIcon
/// (SplatterBomb), SelectOneColClass (Super), SelectScrambleClass (ScrambleBomb).
class PowerupBundle {
public:
    static const std::vector<std::string>& MEMBERS();
    using Maker = platform::Hook<std::shared_ptr<PowerupBundle>()>;
    /// The screen's bundle, from the maker the wiring pass installs with the
    /// shell's embeds table; throws "can't create Class:PowerupBundle" while
    /// none is installed.
    static std::shared_ptr<PowerupBundle> forScreen();
    static Maker& screenMaker();
    bool has(const std::string& member) const;
    /// The identifier the play scene keeps for a member ("<bundle>.<member>").
    std::string classOf(const std::string& member) const { return m_class + "." + member; }
    /// A new icon of the member, or null.
    std::shared_ptr<platform::DisplayObject> create(const std::string& member) const;
    const std::string& className() const { return m_class; }

protected:
    PowerupBundle(std::string className, std::string folder, double scale)
        : m_class(std::move(className)), m_folder(std::move(folder)), m_scale(scale) {}

private:
    std::string m_class;
    std::string m_folder;
    double m_scale;
};

class PowerupBundle_800x480 : public PowerupBundle {
public:
    PowerupBundle_800x480() : PowerupBundle("PowerupBundle_800x480", "800x480", 1.0) {}
};

class PowerupBundle_1280x720 : public PowerupBundle {
public:
    PowerupBundle_1280x720() : PowerupBundle("PowerupBundle_1280x720", "1280x720", 1.5) {}
};

}  // namespace qrx
