#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Achievement/Model/AchievementModel.h"
#include "mobile/ui/renderer/IItemRenderer.h"
#include "mobile/ui/view/TextView.h"
#include "platform/core/Connection.h"
#include "platform/display/Sprite.h"

namespace qrx {

/// A picture loaded by URL into a holder; a new path replaces the old one.
class AchievementImage : public platform::Sprite {
public:
    /// Loads `path` (an asset path) unless it is the one shown; returns whether it loaded.
    bool load(const std::string& path);
    const std::string& path() const { return m_path; }
    /// How many loads ran (a refresh that changes nothing loads nothing).
    int loads() const { return m_loads; }

private:
    std::string m_path;
    int m_loads = 0;
};

/// The group's picture in a frame that tells the tiers collected; 50 x 50.
class AchievementSymbolicIcon : public platform::Sprite {
public:
    static constexpr const char* LOCK_ICON_URL = "assets/images/achievement/lock.png";
    static constexpr const char* BRONZE_ICON_URL = "assets/images/achievement/frame_bronze.png";
    static constexpr const char* SILVER_ICON_URL = "assets/images/achievement/frame_silver.png";
    static constexpr const char* GOLD_ICON_URL = "assets/images/achievement/frame_gold.png";
    static constexpr const char* ICON_FOLDER = "assets/images/achievement/";
    static constexpr double SIDE = 50;

    AchievementSymbolicIcon();
    const std::string& frameIconUrl() const { return mFrameIconUrl; }
    void setFrameIconUrl(const std::string& path);
    const std::string& coreIconUrl() const { return mCoreIconUrl; }
    /// A file name under ICON_FOLDER.
    void setCoreIconUrl(const std::string& name);
    double sideLength() const;
    const std::shared_ptr<AchievementImage>& frameLoader() const { return mFrameIconLoader; }
    const std::shared_ptr<AchievementImage>& coreLoader() const { return mCoreIconLoader; }

private:
    std::shared_ptr<AchievementImage> mFrameIconLoader, mCoreIconLoader;
    std::string mFrameIconUrl, mCoreIconUrl;
};

/// One of the three small tier marks; 15 x 15.
class AchievementAdditionIcon : public platform::Sprite {
public:
    static constexpr const char* LOCK_ICON_URL = "assets/images/achievement/lock_addition.png";
    static constexpr const char* BRONZE_ICON_URL = "assets/images/achievement/bronze.png";
    static constexpr const char* SILVER_ICON_URL = "assets/images/achievement/silver.png";
    static constexpr const char* GOLD_ICON_URL = "assets/images/achievement/gold.png";
    static constexpr double SIDE = 15;

    explicit AchievementAdditionIcon(std::string unlockedUrl);
    void lock();
    void unlock();
    bool locked() const { return mLocked; }
    const std::shared_ptr<AchievementImage>& loader() const { return mIconLoader; }

private:
    std::shared_ptr<AchievementImage> mIconLoader;
    std::string mUnlockedUrl;
    bool mLocked = true;
    bool mFirstLoad = true;
};

/// The framed icon with the tier marks under it, and the flare of a waiting award.
class AchievementIconContainer : public platform::Sprite {
public:
    AchievementIconContainer();
    const std::string& iconUrl() const { return mIconUrl; }
    void setIconUrl(const std::string& name);
    int iconAddition() const { return mIconAddition; }
    /// 0 to 3 collected tiers; anything else throws "Addition icon value error".
    void setIconAddition(int value);
    void remind();
    void unremind();
    bool reminding() const { return mFlare != nullptr; }
    double blockWidth() const;
    double blockHeight() const;
    const std::shared_ptr<AchievementSymbolicIcon>& symbolicIcon() const { return mSymbolicIcon; }
    const std::shared_ptr<AchievementAdditionIcon>& mark(int i) const { return mMarks.at(static_cast<size_t>(i)); }

private:
    std::shared_ptr<AchievementSymbolicIcon> mSymbolicIcon;
    std::vector<std::shared_ptr<AchievementAdditionIcon>> mMarks;
    std::shared_ptr<platform::DisplayObject> mFlare;
    std::string mIconUrl;
    int mIconAddition = -1;
};

/// The points box, with or without the group-finished mark.
class AchievementValueContainer : public platform::Sprite {
public:
    explicit AchievementValueContainer(bool withFinish = true);
    void setValue(uint32_t points);
    /// The finished mark replaces the box; without a mark throws "Do you need to finish?".
    void finish();
    bool finished() const { return mFinish && mFinish->visible(); }
    const std::shared_ptr<platform::TextField>& text() const { return mValue; }
    double boxWidth() const;
    double boxHeight() const;

private:
    std::shared_ptr<platform::DisplayObject> mBackground;
    std::shared_ptr<platform::TextField> mValue;
    std::shared_ptr<platform::DisplayObject> mFinish;
};

/// A tier's award: its currency picture and "+count"; collecting flies it to
/// the resource bar and pays it.
class AchievementAwardContainer : public platform::Sprite {
public:
    using Callback = std::function<void(const std::string& kind)>;
    AchievementAwardContainer();
    const std::string& award() const { return mAward; }
    /// Cut at "_": a text without it throws "Award format is wrong".
    void setAward(const std::string& award);
    /// Flies and pays the award, then calls back with its kind ("" at once without one).
    void collect(Callback callback = nullptr);
    const std::string& category() const { return mCategory; }
    const std::shared_ptr<platform::TextField>& text() const { return mText; }
    const std::shared_ptr<platform::Sprite>& icon() const { return mIcon; }
    double awardHeight() const;

private:
    std::shared_ptr<platform::DisplayObject> mCashIcon, mCoinIcon, mEmeraldIcon;
    std::shared_ptr<platform::Sprite> mIcon;
    std::shared_ptr<platform::TextField> mText;
    std::string mAward, mCategory, mCount;
};

/// One row of the achievement list: a group's current tier.
class AchievementItemRenderer : public mobile::ui::IItemRenderer {
public:
    static constexpr double ROW_HEIGHT = 87.5;
    static constexpr double TITLE_WIDTH = 140;
    static constexpr double TITLE_SIZE = 16;

    /// The row class of the list, pooled.
    static mobile::ui::ItemRendererClass rendererClass();
    static std::shared_ptr<AchievementItemRenderer> obtain();
    static void recycle(std::shared_ptr<AchievementItemRenderer> row);
    static std::vector<std::shared_ptr<AchievementItemRenderer>>& cache();

    AchievementItemRenderer();
    const mobile::ui::DataItem& data() const override { return mData; }
    void setData(mobile::ui::DataItem item) override;
    bool isSelected() const override { return mIsSelected; }
    void setSelected(bool on) override;
    void refresh() override;
    void clear() override;
    void setWidth(double v) override;
    void setHeight(double v) override;
    double itemWidth() const { return mItemWidth; }
    double itemHeight() const { return mItemHeight; }
    void remind();
    void unremind();
    std::string getAwardType() const;
    void collect(AchievementAwardContainer::Callback callback = nullptr);

    const std::shared_ptr<AchievementIconContainer>& iconContainer() const { return mIconContainer; }
    const std::shared_ptr<mobile::ui::TextView>& title() const { return mTitle; }
    const std::shared_ptr<platform::TextField>& description() const { return mDescription; }
    const std::shared_ptr<AchievementValueContainer>& valueContainer() const { return mValueContainer; }
    const std::shared_ptr<AchievementAwardContainer>& awardContainer() const { return mAwardContainer; }

private:
    const AchievementRow* record() const { return static_cast<const AchievementRow*>(mData.get()); }
    void build();
    void drawContent();
    void drawBackground();

    mobile::ui::DataItem mData;
    bool mIsSelected = false;
    double mItemWidth = 0, mItemHeight = 0;
    std::shared_ptr<platform::DisplayObject> mDevideLine;
    std::shared_ptr<AchievementIconContainer> mIconContainer;
    std::shared_ptr<mobile::ui::TextView> mTitle;
    std::shared_ptr<platform::TextField> mDescription;
    std::shared_ptr<AchievementValueContainer> mValueContainer;
    std::shared_ptr<AchievementAwardContainer> mAwardContainer;
    platform::ScopedConnection mAddedConn;
};

}  // namespace qrx
