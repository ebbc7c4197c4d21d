#include "Game/Achievement/View/AchievementItemRenderer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "Engine/Classes/Loader.h"
#include "Engine/Managers/LoadingManager.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/Player.h"
#include "Game/Managers/DialogSource.h"
#include "Game/Utils/EmbedFont.h"
#include "QLocalization/QLoc.h"
#include "config/Defines.h"
#include "config/GameConfig.h"
#include "config/Global.h"
#include "platform/events/Event.h"

namespace qrx {

namespace {
constexpr const char* AWARD_SOURCE = "earn|achievement";

double ratio() { return Defines::Offset_Ratio > 0 ? Defines::Offset_Ratio : 1; }

std::shared_ptr<platform::DisplayObject> art(const std::string& name) {
    auto a = EmbeddedArt::getAssetInstance(name);
    if (!a) a = std::make_shared<platform::Sprite>();
    if (auto* io = a->asInteractive()) io->setMouseEnabled(false);
    return a;
}

std::shared_ptr<platform::TextField> label(double size, uint32_t colour, double width) {
    auto t = std::make_shared<platform::TextField>();
    platform::TextFormat f;
    f.size = size * ratio();
    f.color = colour;
    t->setDefaultTextFormat(f);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    t->setWidth(width * ratio());
    t->setHeight(size * 1.5 * ratio());
    useEmbedFont(*t);
    return t;
}

std::string text(const AchievementRow& r, const char* key) {
    auto it = r.find(key);
    return it != r.end() && it->is_string() ? it->get<std::string>() : "";
}
}  // namespace

// ---- picture holder -----------------------------------------------------------------

bool AchievementImage::load(const std::string& path) {
    if (path == m_path) return false;
    m_path = path;
    removeChildren();
    if (path.empty()) return false;
    ++m_loads;
    try {
        auto loader = engine::LoadingManager::getInstance().load(Global::getURL(path));
        if (loader) addChild(loader);
    } catch (const std::exception&) {
        // An image that cannot be asked for stays empty, like one that fails to load.
    }
    return true;
}

// ---- framed icon ----------------------------------------------------------------------

AchievementSymbolicIcon::AchievementSymbolicIcon()
    : mFrameIconLoader(std::make_shared<AchievementImage>()), mCoreIconLoader(std::make_shared<AchievementImage>()) {
    setMouseChildren(false);
    setMouseEnabled(false);
    mCoreIconLoader->setVisible(false);
    addChild(mCoreIconLoader);
    addChild(mFrameIconLoader);
}

double AchievementSymbolicIcon::sideLength() const { return SIDE * ratio(); }

void AchievementSymbolicIcon::setFrameIconUrl(const std::string& path) {
    if (path == mFrameIconUrl) return;
    mFrameIconUrl = path;
    mFrameIconLoader->load(path);
    mCoreIconLoader->setVisible(path != LOCK_ICON_URL);
}

void AchievementSymbolicIcon::setCoreIconUrl(const std::string& name) {
    if (name == mCoreIconUrl) return;
    mCoreIconUrl = name;
    mCoreIconLoader->load(std::string(ICON_FOLDER) + name);
}

// ---- tier mark --------------------------------------------------------------------------

AchievementAdditionIcon::AchievementAdditionIcon(std::string unlockedUrl)
    : mIconLoader(std::make_shared<AchievementImage>()), mUnlockedUrl(std::move(unlockedUrl)) {
    setMouseChildren(false);
    setMouseEnabled(false);
    addChild(mIconLoader);
}

void AchievementAdditionIcon::lock() {
    if (mLocked && !mFirstLoad) return;
    mFirstLoad = false;
    mLocked = true;
    mIconLoader->load(LOCK_ICON_URL);
}

void AchievementAdditionIcon::unlock() {
    if (!mLocked) return;
    mFirstLoad = false;
    mLocked = false;
    mIconLoader->load(mUnlockedUrl);
}

// ---- icon block ---------------------------------------------------------------------------

AchievementIconContainer::AchievementIconContainer() : mSymbolicIcon(std::make_shared<AchievementSymbolicIcon>()) {
    setMouseChildren(false);
    setMouseEnabled(false);
    addChild(mSymbolicIcon);
    const double r = ratio();
    const double side = AchievementAdditionIcon::SIDE * r;
    const double gap = (AchievementSymbolicIcon::SIDE - 45) / 2 * r;
    int i = 0;
    for (const char* url : {AchievementAdditionIcon::BRONZE_ICON_URL, AchievementAdditionIcon::SILVER_ICON_URL,
                            AchievementAdditionIcon::GOLD_ICON_URL}) {
        auto m = std::make_shared<AchievementAdditionIcon>(url);
        m->setX(gap + i++ * side);
        m->setY((AchievementSymbolicIcon::SIDE + 2) * r);
        addChild(m);
        mMarks.push_back(m);
    }
}

double AchievementIconContainer::blockWidth() const { return mSymbolicIcon->sideLength(); }
double AchievementIconContainer::blockHeight() const {
    return (AchievementSymbolicIcon::SIDE + AchievementAdditionIcon::SIDE + (AchievementSymbolicIcon::SIDE - 45) / 2 +
            2) *
           ratio();
}

void AchievementIconContainer::setIconUrl(const std::string& name) {
    if (name == mIconUrl) return;
    mIconUrl = name;
    mSymbolicIcon->setCoreIconUrl(name);
}

void AchievementIconContainer::setIconAddition(int value) {
    if (value == mIconAddition) return;
    static const char* const FRAMES[] = {
        AchievementSymbolicIcon::LOCK_ICON_URL, AchievementSymbolicIcon::BRONZE_ICON_URL,
        AchievementSymbolicIcon::SILVER_ICON_URL, AchievementSymbolicIcon::GOLD_ICON_URL};
    if (value < 0 || value > 3) throw std::invalid_argument("Addition icon value error");
    mIconAddition = value;
    mSymbolicIcon->setFrameIconUrl(FRAMES[value]);
    for (int i = 0; i < 3; ++i) {
        if (i < value)
            mMarks[static_cast<size_t>(i)]->unlock();
        else
            mMarks[static_cast<size_t>(i)]->lock();
    }
}

void AchievementIconContainer::remind() {
    if (mFlare) return;
    mFlare = art("AchivementFlare");
    const double side = mSymbolicIcon->sideLength();
    const auto b = mFlare->getBounds(mFlare.get());
    mFlare->setX(side / 2 - b.x - b.width / 2);
    mFlare->setY(side / 2 - b.y - b.height / 2);
    addChildAt(mFlare, 0);
}

void AchievementIconContainer::unremind() {
    if (!mFlare) return;
    if (auto* p = mFlare->parent()) p->removeChild(mFlare.get());
    mFlare.reset();
}

// ---- points box ----------------------------------------------------------------------------

AchievementValueContainer::AchievementValueContainer(bool withFinish) : mBackground(art("AchievementValueBackground")) {
    setMouseChildren(false);
    setMouseEnabled(false);
    addChild(mBackground);
    mValue = label(12, 0xFFFFFF, mBackground->width() / ratio());
    mValue->setDefaultTextFormat([&] {
        auto f = mValue->defaultTextFormat();
        f.align = "center";
        return f;
    }());
    addChild(mValue);
    if (withFinish) {
        mFinish = art("AchievementGroupFinished");
        mFinish->setVisible(false);
        mFinish->setX(mBackground->width() - mFinish->width());
        addChild(mFinish);
    }
}

double AchievementValueContainer::boxWidth() const { return mBackground->width(); }
double AchievementValueContainer::boxHeight() const { return mBackground->height(); }

void AchievementValueContainer::setValue(uint32_t points) {
    if (mFinish && mFinish->visible()) {
        mFinish->setVisible(false);
        mBackground->setVisible(true);
        mValue->setVisible(true);
    }
    mValue->setText(std::to_string(points) + " " + QLocalization::QLoc::t("Achievements", "Unit_Score"));
    mValue->setY((mBackground->height() - mValue->height()) / 2);
}

void AchievementValueContainer::finish() {
    if (!mFinish) throw std::logic_error("Do you need to finish?");
    mBackground->setVisible(false);
    mValue->setVisible(false);
    mFinish->setVisible(true);
}

// ---- award -------------------------------------------------------------------------------------

AchievementAwardContainer::AchievementAwardContainer()
    : mCashIcon(art("AchievementAwardCash")),
      mCoinIcon(art("AchievementAwardCoin")),
      mEmeraldIcon(art("AchievementAwardEmerald")),
      mIcon(std::make_shared<platform::Sprite>()) {
    setMouseChildren(false);
    setMouseEnabled(false);
    addChild(mIcon);
    mText = label(12, 0xFFE98A, 60);
    mText->setX(mCashIcon->width());
    mText->setY((mCashIcon->height() - mText->height()) / 2);
    addChild(mText);
}

double AchievementAwardContainer::awardHeight() const { return mCashIcon->height(); }

void AchievementAwardContainer::setAward(const std::string& award) {
    if (award == mAward) return;
    std::string category, count;
    if (!award.empty()) {
        const auto cut = award.find('_');
        if (cut == std::string::npos) throw std::invalid_argument("Award format is wrong");
        category = award.substr(0, cut);
        count = award.substr(cut + 1);
    }
    mAward = award;
    if (category != mCategory) {
        mCategory = category;
        mIcon->removeChildren();
        if (category == "cash")
            mIcon->addChild(mCashIcon);
        else if (category == "coin")
            mIcon->addChild(mCoinIcon);
        else if (category == "emerald")
            mIcon->addChild(mEmeraldIcon);
    }
    if (count != mCount) {
        mCount = count;
        mText->setText(count.empty() ? "" : "+" + count);
    }
}

void AchievementAwardContainer::collect(Callback callback) {
    const std::string category = mCategory;
    int amount = 0;
    try {
        amount = mCount.empty() ? 0 : std::stoi(mCount);
    } catch (const std::exception&) {
        amount = 0;
    }
    const char* flyType = category == "cash"      ? DialogSource::FLY_CASH
                          : category == "coin"    ? DialogSource::FLY_GOLD
                          : category == "emerald" ? DialogSource::FLY_GREEN
                                                  : nullptr;
    // Nothing to pay (no award, or one the configuration check let through
    // as none): the panel still hears back, or it would wait for ever.
    if (!flyType || amount <= 0) {
        if (callback) callback("");
        return;
    }
    const auto start = mIcon->localToGlobal({0, 0});
    DialogSource::get().flyToHud(flyType, start, [category, amount, callback] {
        auto player = Global::player;
        if (player) {
            // The payment is saved together with the tier's mark, which the
            // callback writes: one save holds both.
            const bool saving = player->saveModelNow;
            player->saveModelNow = false;
            if (category == "cash")
                player->addCash(amount, AWARD_SOURCE);
            else if (category == "coin")
                player->addGold(amount, AWARD_SOURCE);
            else
                player->collections.addCollection(GameConfig::GAME_ITEM_TREASURE1_NAME, amount, AWARD_SOURCE);
            player->saveModelNow = saving;
            if (!callback) player->triggerSave();
        }
        if (callback) callback(category);
    });
}

// ---- row ---------------------------------------------------------------------------------------

std::vector<std::shared_ptr<AchievementItemRenderer>>& AchievementItemRenderer::cache() {
    static std::vector<std::shared_ptr<AchievementItemRenderer>> c;
    return c;
}

std::shared_ptr<AchievementItemRenderer> AchievementItemRenderer::obtain() {
    auto& c = cache();
    if (c.empty()) return std::make_shared<AchievementItemRenderer>();
    auto r = c.back();
    c.pop_back();
    return r;
}

void AchievementItemRenderer::recycle(std::shared_ptr<AchievementItemRenderer> row) {
    if (!row) return;
    row->clear();
    cache().push_back(std::move(row));
}

mobile::ui::ItemRendererClass AchievementItemRenderer::rendererClass() {
    mobile::ui::ItemRendererClass c;
    c.construct = [] { return std::make_shared<AchievementItemRenderer>(); };
    c.obtain = [] { return std::static_pointer_cast<mobile::ui::IItemRenderer>(obtain()); };
    c.recycle = [](std::shared_ptr<mobile::ui::IItemRenderer> r) {
        recycle(std::dynamic_pointer_cast<AchievementItemRenderer>(r));
    };
    return c;
}

AchievementItemRenderer::AchievementItemRenderer() : mItemHeight(ROW_HEIGHT * ratio()) {
    setMouseChildren(false);
    setCacheAsBitmap(true);
    drawBackground();
    mAddedConn = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() != this) return;
        build();
        drawContent();
        drawBackground();
    });
}

void AchievementItemRenderer::build() {
    const double r = ratio();
    if (!mDevideLine) {
        mDevideLine = art("AchievementDevideLine");
        mDevideLine->setY(mItemHeight - mDevideLine->height());
        addChild(mDevideLine);
    }
    if (!mIconContainer) {
        mIconContainer = std::make_shared<AchievementIconContainer>();
        mIconContainer->setX(12 * r);
        mIconContainer->setY((mItemHeight - mIconContainer->blockHeight()) / 2);
        addChild(mIconContainer);
    }
    const double textX = mIconContainer->x() + mIconContainer->blockWidth() + 12 * r;
    if (!mTitle) {
        mTitle = std::make_shared<mobile::ui::TextView>();
        platform::TextFormat f;
        f.size = TITLE_SIZE * r;
        f.color = 0xFFFFFF;
        f.bold = true;
        mTitle->setDefaultTextFormat(f);
        mTitle->setSelectable(false);
        mTitle->setMouseEnabled(false);
        mTitle->setWidth(TITLE_WIDTH * r);
        mTitle->setHeight(TITLE_SIZE * 1.5 * r);
        useEmbedFont(*mTitle);
        mTitle->setX(textX);
        mTitle->setY(10 * r);
        addChild(mTitle);
    }
    if (!mDescription) {
        mDescription = label(11, 0xD8D0C0, 160);
        mDescription->setMultiline(true);
        mDescription->setWordWrap(true);
        mDescription->setHeight(44 * r);
        mDescription->setX(textX);
        mDescription->setY(mTitle->y() + TITLE_SIZE * 1.5 * r);
        addChild(mDescription);
    }
    const double right = mItemWidth > 0 ? mItemWidth : 320 * r;
    if (!mValueContainer) {
        mValueContainer = std::make_shared<AchievementValueContainer>(true);
        mValueContainer->setX(right - mValueContainer->boxWidth() - 10 * r);
        mValueContainer->setY(8 * r);
        addChild(mValueContainer);
    }
    if (!mAwardContainer) {
        mAwardContainer = std::make_shared<AchievementAwardContainer>();
        mAwardContainer->setX(mValueContainer->x());
        mAwardContainer->setY(mValueContainer->y() + mValueContainer->boxHeight() + 4 * r);
        addChild(mAwardContainer);
    }
    if (mItemWidth > 0) setWidth(mItemWidth);
}

void AchievementItemRenderer::setData(mobile::ui::DataItem item) {
    mData = std::move(item);
    drawContent();
}

void AchievementItemRenderer::setSelected(bool on) {
    if (on == mIsSelected) return;
    mIsSelected = on;
    drawBackground();
}

void AchievementItemRenderer::refresh() { drawContent(); }

void AchievementItemRenderer::clear() {
    setX(0);
    setY(0);
    mIsSelected = false;
}

void AchievementItemRenderer::setWidth(double v) {
    mItemWidth = v;
    drawBackground();
    // The list's layout may give the width after the parts were placed.
    if (mValueContainer && v > 0) {
        const double r = ratio();
        mValueContainer->setX(v - mValueContainer->boxWidth() - 10 * r);
        mAwardContainer->setX(mValueContainer->x());
        mDescription->setWidth(std::max(80 * r, mValueContainer->x() - mDescription->x() - 6 * r));
    }
}
void AchievementItemRenderer::setHeight(double v) { mItemHeight = v; }

void AchievementItemRenderer::drawContent() {
    if (!stage() || !mIconContainer) return;
    const auto* rec = record();
    if (!rec || !rec->is_object() || !rec->contains("icon")) return;
    mIconContainer->setIconUrl(text(*rec, "icon"));
    mIconContainer->setIconAddition(rec->value("icon_addition", 0));
    const std::string title = text(*rec, "title");
    if (mTitle->text() != title) {
        // Every title starts again from the default size before it shrinks to fit.
        auto f = mTitle->getTextFormat();
        f.size = TITLE_SIZE * ratio();
        mTitle->setTextFormat(f);
        mTitle->setDefaultTextFormat(f);
        mTitle->setText(title);
    }
    const std::string progress = text(*rec, "progress");
    std::string desc = text(*rec, "description");
    if (!progress.empty()) {
        // The shipped text names the two numbers itself ("Progress: {num}/{total}").
        const auto slash = progress.find('/');
        QLocalization::LocMap values{
            {"num", QLocalization::LocValue(progress.substr(0, slash))},
            {"total",
             QLocalization::LocValue(slash == std::string::npos ? std::string() : progress.substr(slash + 1))}};
        desc += " (" + QLocalization::QLoc::t("Achievements", "Tip_Progress", &values) + ")";
    }
    if (mDescription->text() != desc) mDescription->setText(desc);
    if (rec->value("finished", false))
        mValueContainer->finish();
    else
        mValueContainer->setValue(rec->value("value", 0u));
    const std::string award = text(*rec, "award");
    if (mAwardContainer->award() != award) mAwardContainer->setAward(award);
    mIsSelected = false;
}

void AchievementItemRenderer::drawBackground() {
    auto& g = graphics();
    g.clear();
    if (mItemWidth <= 0) {
        // Until the list gives the width, a sliver keeps the row's height for its layout.
        g.beginFill(0x000000, 0);
        g.drawRect(0, 0, 1, mItemHeight);
        g.endFill();
        return;
    }
    g.beginFill(mIsSelected ? 0x3A6EA5 : 0x000000, mIsSelected ? 1.0 : 0.0);
    g.drawRect(0, 0, mItemWidth, mItemHeight);
    g.endFill();
}

void AchievementItemRenderer::remind() {
    if (mIconContainer) mIconContainer->remind();
}
void AchievementItemRenderer::unremind() {
    if (mIconContainer) mIconContainer->unremind();
}
std::string AchievementItemRenderer::getAwardType() const { return mAwardContainer ? mAwardContainer->award() : ""; }

void AchievementItemRenderer::collect(AchievementAwardContainer::Callback callback) {
    if (mAwardContainer) {
        mAwardContainer->collect(std::move(callback));
        return;
    }
    if (callback) callback("");
}

}  // namespace qrx
