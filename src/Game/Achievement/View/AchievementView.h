#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Achievement/View/AchievementItemRenderer.h"
#include "mobile/ui/view/ScrollView.h"
#include "platform/core/Connection.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace qrx {

/// What the panel's buttons call (the controller).
class OnCollectListener {
public:
    virtual ~OnCollectListener() = default;
    virtual void onCollect() = 0;
    virtual void onClose() = 0;
};

/// The list of groups: scrolls to a row and collects a row's award.
class AchievementListView : public mobile::ui::ListView {
public:
    using AwardCallback = std::function<void(const std::string&)>;
    AchievementListView(mobile::ui::ItemRendererClass rendererClass,
                        std::shared_ptr<platform::DisplayObject> background = nullptr, double spacing = 0);
    /// Scrolls the row to the top (or the list to its end, for a row near
    /// it), flares it, then calls back with its award text.
    void scrollToItem(int position, AwardCallback callback = nullptr);
    /// Pays the row's award, then calls back with its kind ("" for none).
    void collect(int position, AwardCallback callback = nullptr);
    std::shared_ptr<AchievementItemRenderer> row(int position) const;

protected:
    void onScroll(platform::Event& e) override;
    /// Also lays a clear face under the rows: they take no input of their
    /// own, so the drag starts on the content layer beneath them.
    void drawBackground() override;
};

/// Collected tiers out of all tiers.
class AchievementProgressBar : public platform::Sprite {
public:
    AchievementProgressBar();
    int maxValue() const { return mMaxValue; }
    void setMaxValue(int v);
    int currentValue() const { return mCurrentValue; }
    /// Above the maximum throws "Current Value must not be greater than Max Value".
    void setCurrentValue(int v);
    const std::shared_ptr<platform::TextField>& text() const { return mText; }
    const std::shared_ptr<platform::Shape>& fillMask() const { return mMask; }

private:
    void redraw();
    std::shared_ptr<platform::DisplayObject> mBackground;
    std::shared_ptr<platform::Shape> mMask;
    std::shared_ptr<platform::DisplayObject> mProgress;
    std::shared_ptr<platform::TextField> mText;
    int mMaxValue = 0, mCurrentValue = 0;
};

/// A two-picture button: a press counts when it begins and ends on it.
class AchievementButton : public platform::Sprite {
public:
    AchievementButton(const std::string& text, std::shared_ptr<platform::DisplayObject> up,
                      std::shared_ptr<platform::DisplayObject> down, std::function<void()> callback = nullptr);
    bool pressed() const { return mPressed; }

private:
    void begin();
    void end();
    void out();
    std::shared_ptr<platform::TextField> mText;
    std::shared_ptr<platform::DisplayObject> mUp, mDown;
    std::function<void()> mCallback;
    bool mPressed = false;
    platform::ConnectionBag mConns;
};

/// The achievement panel: title, progress, points, the list, and Collect or Close.
class AchievementView : public platform::Sprite {
public:
    static constexpr int BUTTON_CLOSE = 0;
    static constexpr int BUTTON_COLLECT = 1;
    static constexpr int BUTTON_UNKNOWN = 999;

    /// Build with `create` (the list wires itself to its controller).
    static std::shared_ptr<AchievementView> create();
    AchievementView();

    void setDelegate(OnCollectListener* d) { mDelegate = d; }
    void initData(int total, const std::vector<std::shared_ptr<AchievementRow>>& rows);
    void updateValue(int collected, uint32_t points);
    void updateList();
    void updateListItem(int index);
    void scrollToListItem(int index, AchievementListView::AwardCallback callback = nullptr);
    void collect(int index, AchievementListView::AwardCallback callback = nullptr);
    int buttonStatus() const { return mButtonStatus; }
    void setButtonStatus(int status);
    void addToStage();
    void show();
    void close();

    const std::shared_ptr<AchievementListView>& list() const { return mList; }
    const std::shared_ptr<AchievementProgressBar>& progressBar() const { return mProgressBar; }
    const std::shared_ptr<AchievementValueContainer>& valueContainer() const { return mValueContainer; }
    const std::shared_ptr<AchievementButton>& collectButton() const { return mCollectButton; }
    const std::shared_ptr<AchievementButton>& closeButton() const { return mCloseButton; }

private:
    void build();
    static double offScreenX();

    OnCollectListener* mDelegate = nullptr;
    std::shared_ptr<platform::DisplayObject> mBackground;
    std::shared_ptr<platform::TextField> mTitle;
    std::shared_ptr<AchievementListView> mList;
    std::shared_ptr<platform::DisplayObject> mListBackground;
    std::shared_ptr<AchievementProgressBar> mProgressBar;
    std::shared_ptr<platform::TextField> mTotal;
    std::shared_ptr<platform::DisplayObject> mMedal;
    std::shared_ptr<AchievementValueContainer> mValueContainer;
    std::shared_ptr<AchievementButton> mCollectButton, mCloseButton;
    int mButtonStatus = BUTTON_UNKNOWN;
};

}  // namespace qrx
