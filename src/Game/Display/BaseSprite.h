#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Ease.h"

namespace qrx {

/// A container that remembers, per child, an off-screen start position and
/// an on-screen end position, and tweens all its children between them.
class BaseSprite : public platform::Sprite {
public:
    using Child = std::shared_ptr<platform::DisplayObject>;
    using Positions = std::map<Child, platform::Point>;

    static constexpr const char* POSITION_LEFT = "pl";
    static constexpr const char* POSITION_RIGHT = "pr";
    static constexpr const char* POSITION_TOP = "pt";
    static constexpr const char* POSITION_DOWN = "pd";
    static constexpr const char* POSITION_H_CENTER = "center";
    static constexpr const char* POSITION_DEFAULT = "none";

    Positions initPositions;
    Positions endPositions;

    /// Moves the child to the start position of `kind` and returns it; none
    /// (moving nothing) when the child or the kind is missing.
    std::optional<platform::Point> setPosition(const Child& child, const std::string& kind);
    /// The end position of `kind` without moving the child (its current
    /// position when `kind` is empty); none when the child is missing.
    std::optional<platform::Point> getPosition(const Child& child, const std::string& kind = "");
    void getEndPositionAll(const std::vector<Child>& children);
    void setEndPositionAll(const std::map<Child, std::string>& kinds);
    void setInitPositionAll(const std::map<Child, std::string>& kinds);
    /// `align`: "normal" (together), "sequence" (one after another) or "start".
    void showAppearAnimation(double delay = 0, double duration = 0, double offset = 0, platform::EaseFn ease = nullptr,
                             const std::string& align = "normal", std::function<void()> onComplete = nullptr);
    void showDisappearAnimation(double delay = 0, double duration = 0, double offset = 0,
                                platform::EaseFn ease = nullptr, const std::string& align = "normal",
                                std::function<void()> onComplete = nullptr);
    static void showElements(const std::vector<Child>& list);
    static void hideElements(const std::vector<Child>& list);
    /// Without names every child goes; with names only those found.
    static void removeAllChild(platform::DisplayObjectContainer* container,
                               const std::vector<std::string>* names = nullptr);

protected:
    /// Where a subclass fills the two maps.
    virtual void m_initPosition() {}

private:
    void animate(const Positions& to, const char* eventType, double delay, double duration, double offset,
                 platform::EaseFn ease, const std::string& align, std::function<void()> onComplete);
};

}  // namespace qrx
