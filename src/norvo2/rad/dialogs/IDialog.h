#pragma once
#include <memory>
#include <string>

namespace platform {
class DisplayObject;
}

namespace norvo2 {

/// The contract through which the popup queue shows, covers and closes a dialog.
class IDialog {
public:
    virtual ~IDialog() = default;
    /// The object added to the stage; it sends the close event.
    virtual std::shared_ptr<platform::DisplayObject> getDisplayObject() = 0;
    /// Called after the display object has been added to the stage.
    virtual void show() = 0;
    virtual void hide() = 0;
    /// Ends with the close event ("close") sent from the display object.
    virtual void close() = 0;
    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual void setUnique(const std::string& name) = 0;
    virtual bool unique() const = 0;
    virtual std::string dialogName() const = 0;
};

}  // namespace norvo2
