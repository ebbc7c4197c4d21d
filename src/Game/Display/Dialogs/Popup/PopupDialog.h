#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "norvo2/rad/dialogs/QBaseDialog.h"
#include "platform/core/Connection.h"

namespace platform {
class TextField;
}

namespace qrx {

class QCommonButton;

/// The base of the phone's small popups: they slide in from the right to
/// their place under the screen's top over an input-blocking backdrop, and
/// out to the left; the close button is a decline.
class PopupDialog : public norvo2::QBaseDialog {
public:
    using Json = nlohmann::ordered_json;

    PopupDialog();
    ~PopupDialog() override;

    void initDisplay() override;
    /// Slides in (once until the matching close); takes input when it has arrived.
    void show() override;
    /// Announces the close at once, then slides out.
    void close() override;
    /// A decline (the close button).
    void onCloseDialog(platform::Event& e) override;
    /// After the slide-out: off the display.
    virtual void onCloseComplete();
    /// Whether the logged-in player is still new (the first-time flow).
    static bool playerIsNew();
    /// Counts one telemetry event of this popup (nothing for an empty counter).
    static void count(const std::string& counter, const std::string& kingdom, const std::string& phylum = "");
    /// A popup request's record as a number; 0 when it is none.
    static double numberOf(const Json& record);
    /// A popup request's record as a list of texts (its string entries).
    static std::vector<std::string> textsOf(const Json& record);

    std::shared_ptr<platform::DisplayObject> titleContainer, tipContainer;
    std::shared_ptr<platform::TextField> tipTxt;
    std::shared_ptr<QCommonButton> close_Btn;

protected:
    static void layoutOf(const std::shared_ptr<platform::DisplayObject>& o);
    /// Draws `field` in the device's monospaced face, never an embedded one,
    /// so that names in any script show.
    static void useDeviceFont(platform::TextField& field);

private:
    platform::ScopedConnection m_closeClick;
};

}  // namespace qrx
