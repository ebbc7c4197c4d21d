/*
 * Shows a drill carrying a friend's picture beside the board and sends it across a row in two
 * passes. While waiting it follows its gem's row frame by frame; the first pass stops that and
 * runs right, the second brings it back mirrored and finishes in end(), which clears the state and
 * takes it off the display. Global::isDrillRuning is set from the first pass until end(). The
 * phone variant polls for the photo and turns a tap on the drill into the board's explode signal.
 * Drills must be owned by a shared_ptr, since show and the animations call shared_from_this.
 */
#include "Game/Display/ui/FriendDrill.h"
#include "Game/Test/FakeFriends.h"

#include "Game/Classes/Effects/EffectUtil.h"
#include "Game/Classes/EmbeddedArt.h"
#include "Game/Classes/GameBoard.h"
#include "Game/Display/ui/UI.h"
#include "Game/GemBox/GemBox.h"
#include "Game/GemBox/GemBoxModel.h"
#include "Game/GemBox/TileType.h"
#include "Game/GemBox/tile/Gem.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/gpu/Juggler.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tween.h"

namespace qrx {

namespace {
double OR() { return Defines::Offset_Ratio; }
BoardNode* boardContainer() {
    auto* scene = Global::gameBoard;
    auto box = scene ? scene->gemBox() : nullptr;
    return box ? box->container().get() : nullptr;
}
// Without a board the point comes back unconverted.
platform::Point boardToStage(double x, double y) {
    double gx = x, gy = y;
    if (auto* c = boardContainer()) c->localToGlobal(x, y, gx, gy);
    return {gx, gy};
}
}  // namespace

FriendDrill::FriendDrill() {
    setName("FriendDrill");
    auto body = EmbeddedArt::getAssetInstance("friendDrillBody");
    auto head = EmbeddedArt::getAssetInstance("friendDrillHead");
    auto mask = std::make_shared<platform::Sprite>();
    auto circle = std::make_shared<platform::Shape>();
    circle->graphics().beginFill(0x000000);
    circle->graphics().drawCircle(25 * OR(), 25 * OR(), 25 * OR());
    circle->graphics().endFill();
    // Centred at its own radius, the circle fills the square from 0 to 50 (times the ratio). Mask
    // and picture holder share one offset, so a picture placed at 0,0 lines up with it.
    mask->addChild(circle);
    mask->setX(30 * OR());
    mask->setY(13 * OR());
    m_pictureHolder = std::make_shared<platform::Sprite>();
    m_pictureHolder->setX(30 * OR());
    m_pictureHolder->setY(13 * OR());
    m_pictureHolder->setMask(mask);
    addChild(mask);
    addChild(m_pictureHolder);
    if (head) {
        const double bw = body ? body->width() : 0, bh = body ? body->height() : head->height();
        // The head overlaps the body's right end by 11: a body 100 wide puts it at 89. The body is
        // added later and so covers the overlap.
        head->setX(bw - 11);
        head->setY((bh - head->height()) / 2 + 2);
        addChild(head);
    }
    if (body) addChild(body);
    // Flames come from the particle configuration; software rendering has none.
}

FriendDrill::~FriendDrill() = default;

// Right edge on the board's left side, vertically centred on the row. With tiles of 40, row 3 has
// its middle at 3 * 40 + 20 = 140 in board coordinates.
platform::Point FriendDrill::startPosition() const {
    const double ts = GemBoxModel::TILE_SIZE;
    const auto p = boardToStage(0, m_row * ts + ts / 2);
    return {p.x - width(), p.y - height() / 2};
}

// With a tile the drill follows that gem and its picture arrives later; with null it keeps the row
// it last had and takes a ready-made head icon at once.
void FriendDrill::show(const std::shared_ptr<Gem>& tile, const std::string& id) {
    if (tile) {
        m_friendTile = tile;
        m_row = tile->row();
        m_hasFriend = true;
    } else {
        m_friendTile.reset();
        m_hasFriend = false;
    }
    m_friendUid = id;
    m_pictureHolder->removeChildren();
    if (!tile) {
        if (auto pic = FakeFriends::getHeadIcon(id)) {
            pic->setWidth(45 * OR());
            pic->setHeight(45 * OR());
            m_pictureHolder->addChild(pic);
        }
    } else {
        fillFriendDrill();
    }
    if (!parent() && Global::ui)
        Global::ui->addChild(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
    // The second pass leaves the drill mirrored, so a reused one has to be turned back.
    setScaleX(1);
    setX(-100);
    setY(startPosition().y);
    startFollowing();
}

void FriendDrill::fillFriendDrill() {
    // The load may finish after the drill is gone; the weak pointer turns the callback into a
    // no-op then.
    std::weak_ptr<FriendDrill> weak = std::static_pointer_cast<FriendDrill>(shared_from_this());
    EmbeddedArt::loadUserPicture(m_friendUid,
                                 [weak](std::shared_ptr<platform::DisplayObject> picture, const std::string& id) {
                                     if (auto self = weak.lock()) self->onLoadFriendPicture(picture, id, 45 * OR());
                                 });
}

void FriendDrill::onLoadFriendPicture(const std::shared_ptr<platform::DisplayObject>& picture, const std::string& id,
                                      double side) {
    // A picture of an earlier friend arriving after a new show is dropped.
    if (!picture || id != m_friendUid) return;
    picture->setWidth(side);
    picture->setHeight(side);
    if (auto* bmp = dynamic_cast<platform::Bitmap*>(picture.get())) bmp->setSmoothing(true);
    m_pictureHolder->addChild(picture);
}

void FriendDrill::startFollowing() {
    m_following = true;
    // Repeated shows reuse the running listener instead of adding a second one.
    if (Global::stage && !m_frameConn.connected())
        m_frameConn =
            Global::stage->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
}

void FriendDrill::stopFollowing() {
    m_following = false;
    m_frameConn.disconnect();
}

void FriendDrill::onFrame() {
    if (!m_following) return;
    if (m_hasFriend && m_friendTile) {
        // A gem that stopped being a friend gem is no longer followed.
        if (m_friendTile->type() != TileType::FRIEND) {
            stopFollowing();
            return;
        }
        if (m_friendTile->row() != m_row) m_row = m_friendTile->row();
    }
    // Recomputed each frame, so the drill keeps up with a row change and with a board that moves.
    setY(startPosition().y);
}

// Returns the length of the pass, the same 1 that the tween is given. The height stays as
// following left it.
double FriendDrill::playFirstLineExplodeEffect(int row) {
    stopFollowing();
    Global::isDrillRuning = true;
    m_row = row;
    auto self = std::static_pointer_cast<FriendDrill>(shared_from_this());
    fx::juggler().tween(x(), UI::SIZE_NORMAL.x, 1, [self](double v) { self->setX(v); });
    return 1;
}

void FriendDrill::playSecondLineExplodeEffect(int row) {
    m_row = row;
    setScaleX(-1);
    const double ts = GemBoxModel::TILE_SIZE;
    const int cols = GemBoxModel::COLS;
    const auto p = boardToStage(cols * ts, row * ts + ts / 2);
    const double w = width();
    // Mirrored, the drill extends to the left of its x, so adding the width places it just outside
    // the board's right side.
    setX(p.x + w);
    setY(p.y - height() / 2);
    // Example: 8 columns of 40, board at stage x 10, drill 120 wide. It starts at 450, crosses to
    // a = 130 (left end on the board's left side), slows to b = 75 and leaves at 0, fully past the
    // left edge.
    const double a = x() - cols * ts, b = w - 45, t = cols * 0.08;
    auto self = std::static_pointer_cast<FriendDrill>(shared_from_this());
    auto& clock = fx::juggler();
    auto cross = clock.tween(x(), a, t, [self](double v) { self->setX(v); });
    auto slow = clock.tween(
        a, b, 0.5, [self](double v) { self->setX(v); }, platform::gpu::Transition::EaseOut);
    slow->delay = t;
    auto out = clock.tween(b, 0, 0.5, [self](double v) { self->setX(v); });
    // With 8 columns t is 0.64: the slow part ends at 1.14 and the way out starts at 1.34, a rest
    // of 0.2.
    out->delay = t + 0.7;
    out->onComplete = [self] { self->end(); };
    (void)cross;
}

// Does nothing for a drill that is not on display. Otherwise following stops, the drill slides out
// to the left, and end() runs once it is there.
void FriendDrill::hide() {
    if (!parent()) return;
    stopFollowing();
    auto self = std::static_pointer_cast<FriendDrill>(shared_from_this());
    platform::TweenVars v;
    v.onComplete = [self] { self->end(); };
    platform::DisplayObject* me = this;
    auto accessor =
        platform::TweenAccessor::functions([me] { return me->x(); }, [me](double nx) { me->setX(nx); }, me, "x");
    platform::Tween::to(platform::TweenTarget(self), 0.2, {platform::TweenProp{accessor, -width()}}, v);
}

void FriendDrill::end() {
    m_friendTile.reset();
    // A picture still loading for the old friend no longer matches this id and is dropped on
    // arrival.
    m_friendUid.clear();
    Global::isDrillRuning = false;
    stopFollowing();
    if (auto* p = parent()) p->removeChild(this);
}

// ---- phone ----------------------------------------------------------------------------

FriendDrill_iOS_iPhone::FriendDrill_iOS_iPhone() {
    // The listener is kept for the drill's life: every tap tests the state
    // (a drill running ignores it), so parked drills of later friends answer too.
    m_tapConn = addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onTap(); });
}

FriendDrill_iOS_iPhone::~FriendDrill_iOS_iPhone() {
    // The pending timer holds a plain this, so it must not outlive the drill.
    if (m_retryTimer) platform::clearTimeout(m_retryTimer);
}

void FriendDrill_iOS_iPhone::onTap() {
    if (Global::isDrillRuning || !m_hasFriend || !m_friendTile) return;
    // The gem may have changed type since show, so it is tested again at the tap.
    if (m_friendTile->type() != TileType::FRIEND) return;
    auto* scene = Global::gameBoard;
    auto box = scene ? scene->gemBox() : nullptr;
    if (box) box->onTriggerExplode.dispatch(m_friendTile, nullptr);
}

void FriendDrill_iOS_iPhone::fillFriendDrill() {
    m_retry_count = 0;
    // Cancelling the earlier timer keeps a second show from running two polling chains side by
    // side. The first look comes one interval later.
    if (m_retryTimer) platform::clearTimeout(m_retryTimer);
    m_retryTimer = platform::setTimeout([this] { retry(); }, RETRY_INTERVAL);
}

// One hook shared by all phone drills. Its default yields no photo, so polling finds nothing until
// another function is put in.
platform::Hook<std::shared_ptr<platform::BitmapData>(const std::string&)>& FriendDrill_iOS_iPhone::photoByQid() {
    static platform::Hook<std::shared_ptr<platform::BitmapData>(const std::string&)> h{
        "FriendDrill_iOS_iPhone.photoByQid",
        [](const std::string&) { return std::shared_ptr<platform::BitmapData>(); }};
    return h;
}

void FriendDrill_iOS_iPhone::retry() {
    // Zero marks that no timer is pending, which the destructor and fillFriendDrill test.
    m_retryTimer = 0;
    ++m_retry_count;
    auto photo = photoByQid()(m_friendUid);
    // An empty bitmap counts as not yet loaded and is asked for again.
    if (photo && photo->width() * photo->height() >= 1) {
        onLoadFriendPicture(std::make_shared<platform::Bitmap>(photo), m_friendUid, 50 * OR());
        return;
    }
    // The count was raised before this test: with a limit of 3, looks 1 and 2 schedule another and
    // look 3 is the last.
    if (m_retry_count < MAX_RETRY_TIMES) m_retryTimer = platform::setTimeout([this] { retry(); }, RETRY_INTERVAL);
}

}  // namespace qrx
