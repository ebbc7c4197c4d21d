#pragma once
#include <memory>
#include <string>

#include "norvo2/rad/containers/EmptyContainer.h"
#include "platform/core/Connection.h"

namespace qrx {

/// The survey panel: art with a close button, sliding in from the right.
/// The runtime has no native web view, so the panel keeps the survey's
/// address and, when shown, hands it to the device's browser.
class NPSSurveyDialog_iOS_iPhone : public norvo2::EmptyContainer {
public:
    NPSSurveyDialog_iOS_iPhone();
    /// The address the survey page would load.
    void setUrl(const std::string& address) { m_url = address; }
    const std::string& url() const { return m_url; }
    /// On top of the top layer, off to the right; slides in after 0.5 s; locks the home page at once.
    void show();
    void onClose();

    std::shared_ptr<platform::DisplayObject> closeBtn;
    bool bWebViewShown = false;

private:
    std::string m_url;
    platform::ScopedConnection m_closeConn;
};

}  // namespace qrx
