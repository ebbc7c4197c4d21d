#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "norvo2/rad/dialogs/QBaseDialog.h"

namespace platform {
class MovieClip;
}

namespace qrx {

class QCommonButton;

/// The tutorial's modal lessons: a title, a body the script names and one
/// button. They come down over an invisible backdrop that takes every tap,
/// hush the popup scheduler while the tutorial runs, and their button marks
/// the round as started for the script and closes them. Each is shown once.
class TutorialLessonDialog : public norvo2::QBaseDialog {
public:
    /// Seconds the lesson waits before it slides in, and the slide.
    static constexpr double SHOW_DELAY = 0.5;
    static constexpr double SLIDE = 0.5;

    void initDisplay() override;
    struct Data {
        std::string bodyKey;  ///< the body becomes the key's text
    };
    void setData(const norvo2::DialogData& data) override { setData(dataOr<Data>(data)); }
    virtual void setData(const Data& data);
    void show() override;
    /// Sends the close event first, then slides up and out; once only.
    void close() override;
    /// The button: counts, ends the first play, starts the round; once only.
    virtual void onClickGameStart();

    std::shared_ptr<QCommonButton> btn;

    const std::string& bodyKey() const { return m_bodyKey; }
    bool pressed() const { return m_pressed; }
    bool closing() const { return m_closed; }

protected:
    struct Texts {
        const char* title;
        const char* button;
        /// The telemetry phylum of the button.
        const char* phylum;
    };
    explicit TutorialLessonDialog(Texts texts);
    virtual platform::TextField* body() const = 0;
    /// The containers that lay the body and the header out.
    virtual std::vector<platform::DisplayObject*> layouts() const = 0;
    /// The script's round may start now.
    static void markGameStarted();

    Texts m_texts;
    std::string m_bodyKey;
    bool m_pressed = false, m_closed = false;
};

/// The first lesson: matching gems.
class WelcomeDialog : public TutorialLessonDialog {
public:
    WelcomeDialog();
    std::shared_ptr<platform::TextField> txt2;
    std::shared_ptr<platform::DisplayObject> txt2_EmptyContainer, headHCenterLayout;

protected:
    platform::TextField* body() const override { return txt2.get(); }
    std::vector<platform::DisplayObject*> layouts() const override {
        return {txt2_EmptyContainer.get(), headHCenterLayout.get()};
    }
};

/// The lesson after the first board: clear the dirt to dig down.
class ClearDirtToDigDownDialog : public TutorialLessonDialog {
public:
    ClearDirtToDigDownDialog();
    std::shared_ptr<platform::TextField> txt2;
    std::shared_ptr<platform::DisplayObject> descEmptyContainer, headerHCenterLayOut;

protected:
    platform::TextField* body() const override { return txt2.get(); }
    std::vector<platform::DisplayObject*> layouts() const override {
        return {descEmptyContainer.get(), headerHCenterLayOut.get()};
    }
};

/// The treasure lesson. Its first showing for a player grants
/// XP_REWARD experience; a replayed sequence or a second start grants none.
class CollectKalithDialog : public TutorialLessonDialog {
public:
    static constexpr int XP_REWARD = 10;
    /// The player flag that records the grant; written before the experience.
    static constexpr const char* XP_GRANTED_FLAG = "ftue_collect_kalith_xp";

    CollectKalithDialog();
    using TutorialLessonDialog::setData;
    void setData(const Data& data) override;
    std::shared_ptr<platform::TextField> descTxt;
    std::shared_ptr<platform::DisplayObject> descLayOut, headerTitleLayOut;

protected:
    platform::TextField* body() const override { return descTxt.get(); }
    std::vector<platform::DisplayObject*> layouts() const override {
        return {descLayOut.get(), headerTitleLayOut.get()};
    }
};

/// The lesson that unlocks the first power-up: the next round's pick is the
/// cross power-up alone, and its button spends the round's energy
/// (ENERGY_SPENT_FOR_SINGLE_ROUND) once, after the energy icon has flown
/// to it and the spent line has risen. Without the resource bar to fly
/// from, it spends and closes at once.
class UnlockPowerUpDialog : public TutorialLessonDialog {
public:
    static constexpr double ICON_SIZE = 80;
    static constexpr double RISE = 60;
    static constexpr double RISE_TIME = 1;
    static constexpr double CLOSE_DELAY = 0.2;

    UnlockPowerUpDialog();
    using TutorialLessonDialog::setData;
    void setData(const Data& data) override;
    void onClickGameStart() override;
    void close() override;

    std::shared_ptr<platform::TextField> descTxt, textSpend;
    std::shared_ptr<platform::DisplayObject> descTxt_EmptyContainer, headerLayOut;
    std::shared_ptr<platform::DisplayObjectContainer> mcCenterImage;

    /// The pictures by tile type that fly to the HUD's bars at the close.
    const std::map<std::string, std::shared_ptr<platform::DisplayObject>>& pictures() const { return m_pictures; }
    bool spent() const { return m_spent; }

protected:
    platform::TextField* body() const override { return descTxt.get(); }
    std::vector<platform::DisplayObject*> layouts() const override {
        return {descTxt_EmptyContainer.get(), headerLayOut.get()};
    }

private:
    platform::DisplayObjectContainer* slot() const;
    void onEnergyArrived();
    void spendAndClose();
    std::map<std::string, std::shared_ptr<platform::DisplayObject>> m_pictures;
    double m_spendY = 0;
    bool m_spent = false;
};

}  // namespace qrx
