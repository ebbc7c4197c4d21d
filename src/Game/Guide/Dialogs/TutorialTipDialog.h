#pragma once
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Game/Guide/TutorialDialog.h"
#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class Tween;
}

namespace qrx {

/// The tutorial's small speech tip at a place the script gives. It never
/// takes input and never holds the script: it sends no close event, and it
/// shows itself (not through the popup queue, which would keep it open and
/// hold the board's taps).
class TutorialTipDialog : public norvo2::QBaseDialog, public IDelayedShow {
public:
    static constexpr double NO_LIFE = std::numeric_limits<double>::max();
    static constexpr double FADE = 0.3;
    static constexpr double BACKING_ALPHA = 0.7;

    TutorialTipDialog();
    ~TutorialTipDialog() override;
    /// A tip built from its art ("TutorialTipDialog"); without the art, an empty one.
    static std::shared_ptr<TutorialTipDialog> make();

    void initDisplay() override;
    struct Data {
        std::string text;
        double x = 0, y = 0;
        bool withBacking = false;
        double life = NO_LIFE;  ///< seconds; NO_LIFE: until closed
    };
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    void setData(const Data& data);
    void delayShow(double seconds) override;
    void show() override;
    /// Fades out and leaves its parent; a close before the delayed show keeps it from ever showing.
    void close() override;
    /// The tip places itself.
    void centerDialog() override {}

    /// The text; the backing is the container's own.
    std::shared_ptr<platform::TextField> tipText;

    double targetX() const { return m_x; }
    double targetY() const { return m_y; }
    double life() const { return m_life; }
    bool shown() const { return m_shown; }
    bool closed() const { return m_closed; }

private:
    double m_x = 0, m_y = 0, m_life = NO_LIFE;
    bool m_shown = false, m_closed = false;
    std::shared_ptr<platform::Tween> m_delayed, m_lifeCall;
};

}  // namespace qrx
