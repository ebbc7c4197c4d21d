#pragma once
#include <memory>

#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace qrx {

class FBQButton;
class QCommonButton;

/// The prompt at the end of the tutorial for a player who is not logged in:
/// log in to see friends on the leaderboard. Either button leaves the
/// player on the leaderboard; only the login skips the achievement view
/// there. The registry's shared instance is shown again each time.
class FtueLoginFaceBookDialog : public norvo2::QBaseDialog {
public:
    static constexpr double SLIDE = 0.5;

    FtueLoginFaceBookDialog();
    void initDisplay() override;
    void show() override;
    void close() override;
    void onLogin();

    std::shared_ptr<platform::DisplayObject> headLayout, introLayout;
    std::shared_ptr<QCommonButton> close_Btn;
    std::shared_ptr<FBQButton> fb_btn;
    std::shared_ptr<platform::TextField> introTxt;

    /// Where the prompt comes to rest.
    static platform::Point restingPoint(double width);

private:
    bool m_open = false;
};

}  // namespace qrx
