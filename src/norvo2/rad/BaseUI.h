#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Connection.h"
#include "platform/core/ProgrammingError.h"
#include "platform/display/MovieClip.h"

namespace platform {
class BitmapData;
}

namespace norvo2 {

class ILogger;
class IMutable;

/// Base of every toolkit display object: an editor-drawn clip that never
/// advances its own frames.
///
/// Art binding: a class declares the art parts it names as members
/// (declareMember in its constructor); storeNamed puts a part into the
/// member of that name, or, on an open class, into the extra named
/// properties. Storing an undeclared name on a closed class is a programming
/// error. Derived classes bind in their own constructor body, after the art
/// has built and attached every child.
class BaseUI : public platform::MovieClip {
public:
    /// Stops the clip on its first frame.
    BaseUI();
    ~BaseUI() override;

    /// Receives failed assertion messages; nothing installs one.
    static std::shared_ptr<ILogger> logger;

    /// Open classes keep undeclared names as extra properties.
    virtual bool isOpen() const { return true; }
    /// Stores `part` under `name` (see the class comment).
    void storeNamed(const std::string& name, const std::shared_ptr<platform::DisplayObject>& part);
    /// True when a member of that name is declared or an extra property is held.
    bool hasNamed(const std::string& name) const;
    /// The member's or extra property's part; null when none.
    std::shared_ptr<platform::DisplayObject> named(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> namedAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(named(name));
    }
    /// The extra named properties (open classes).
    const std::map<std::string, std::shared_ptr<platform::DisplayObject>>& extraProperties() const { return m_extras; }

    /// Runs `clip` from `label` to the label `label + " stop"` and stops there.
    void playAnimation(const std::shared_ptr<platform::MovieClip>& clip, const std::string& label);
    void addChildren(std::initializer_list<std::shared_ptr<platform::DisplayObject>> objects);

    void setEnabled(bool v) override { m_enabled = v; }
    bool isEnabled() const { return m_enabled; }

    /// The bounds the layout passes measure, through `toTarget` (this
    /// object's space to the measuring space). Default: what it draws.
    virtual platform::Rectangle layoutBoundsThrough(const platform::Matrix& toTarget) const {
        return boundsThrough(toTarget, true);
    }
    /// Forgets the remembered container and animations and removes all children.
    virtual void destroy();
    /// Takes this object out of an IMutable parent, remembering it.
    void removeFromParentContainer();
    /// Puts it back into the container it was last taken out of.
    void addToParentContainer();

protected:
    template <class T>
    void declareMember(const std::string& name, std::shared_ptr<T>& slot) {
        Member m;
        m.set = [&slot, name](const std::shared_ptr<platform::DisplayObject>& o) {
            if (!o) {
                slot.reset();
                return;
            }
            auto t = std::dynamic_pointer_cast<T>(o);
            if (!t) throw platform::ProgrammingError("art part \"" + name + "\" has the wrong type");
            slot = t;
        };
        m.get = [&slot] { return std::static_pointer_cast<platform::DisplayObject>(slot); };
        m_members[name] = std::move(m);
    }
    /// Logs to `logger` and throws "Assertion failed: " + message when false.
    void assertCondition(bool condition, const std::string& message) const;
    void removeAllChildren();
    /// Scales and places `object` into `target` (scaled down, or always with `force`).
    void fitToTarget(const std::shared_ptr<platform::DisplayObject>& object, platform::DisplayObjectContainer& target,
                     bool force = false);
    /// A snapshot of the drawn size on opaque white; not moved by the bounds.
    static std::shared_ptr<platform::BitmapData> cloneAsBitmap(const platform::DisplayObject& object);

    bool m_enabled = true;
    IMutable* m_parentContainer = nullptr;
    std::map<platform::MovieClip*, std::string> m_mcToStopFrame;

private:
    struct Member {
        std::function<void(const std::shared_ptr<platform::DisplayObject>&)> set;
        std::function<std::shared_ptr<platform::DisplayObject>()> get;
    };
    std::map<std::string, Member> m_members;
    std::map<std::string, std::shared_ptr<platform::DisplayObject>> m_extras;
    std::map<platform::MovieClip*, platform::Connection> m_animationFrames;
};

/// The platform's default text form of an object: "[object ClassName]".
std::string textForm(const platform::DisplayObject& o);

}  // namespace norvo2
