/*
 * Draws the score page's call to action into one bitmap. initWithFlashRes() sizes the canvas from
 * the panel and must succeed before setInfo() can draw; each new display then paints the panel
 * with its text, the icon for its kind and, for a friend, the photo once it is available. Panel
 * and icons are shared instances that serve as stamps, so their state matters only while they are
 * being drawn. A display counter ties delayed photo attempts to the display that began them.
 */
#include "Game/Display/LeaderBoard/CallToAction.h"

#include <cmath>

#include "Engine/Test/TestConsole.h"
#include "Game/Managers/CallToActionManager.h"
#include "Game/Managers/PhotoManager.h"
#include "config/Defines.h"
#include "config/Global.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Singleton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "platform/time/Scheduler.h"

namespace qrx {

namespace {
constexpr const char* ICON_PARTS[] = {"cash",         "coin",         "energy",      "emerald", "sapphire",
                                      "weekly_bonus", "super_kalith", "photo_blank", "self",    "photo_frame"};

// Keeps one instance per type. The reset hook is registered on the first call for that type and
// empties the slot, so the next request builds from the art again.
template <class T>
std::shared_ptr<T>& slot() {
    static std::shared_ptr<T> s;
    static const platform::ProcessResetHook hook([] { slot<T>().reset(); });
    return s;
}

template <class T>
std::shared_ptr<T> shared(const char* symbol) {
    auto& s = slot<T>();
    if (!s) s = platform::ArtLibrary::getInstance().createAs<T>(symbol);
    if (!s) {
        engine::TestConsole::FATAL(std::string(symbol) + ".getSharedInstance no art");
        // A bare instance is kept when the art is missing, so callers can use the result without a
        // null check. It lacks the art's children, which is why those are checked wherever they
        // are used.
        s = std::make_shared<T>();
    }
    return s;
}
}  // namespace

CallToActionPanel::CallToActionPanel() {
    icon = findChild("icon");
    txt = findChild<platform::TextField>("txt");
    if (!icon) engine::TestConsole::FATAL("CallToActionPanel fail to access icon");
    if (!txt) engine::TestConsole::FATAL("CallToActionPanel fail to access txt");
    // Other locales use device fonts in place of the embedded ones.
    if (txt && Global::preferredLocale != "en_US") txt->setEmbedFonts(false);
}

std::shared_ptr<CallToActionPanel> CallToActionPanel::getSharedInstance() {
    return shared<CallToActionPanel>("CallToActionPanel");
}

CallToActionIcons::CallToActionIcons() {
    // Missing parts are reported here by name at construction; drawing later just skips an icon it
    // can't find.
    for (const char* p : ICON_PARTS)
        if (!getChildByName(p)) engine::TestConsole::FATAL(std::string("CallToActionIcons fail to access ") + p);
}

std::shared_ptr<CallToActionIcons> CallToActionIcons::getSharedInstance() {
    return shared<CallToActionIcons>("CallToActionIcons");
}

const char* CallToActionIcons::partFor(const std::string& kind) {
    using M = CallToActionManager;
    if (kind == M::CASH) return "cash";
    if (kind == M::COIN) return "coin";
    if (kind == M::ENERGY) return "energy";
    if (kind == M::EMERALD) return "emerald";
    if (kind == M::SAPPHIRE) return "sapphire";
    if (kind == M::WEEKLY_TOURNAMENT) return "weekly_bonus";
    if (kind == M::SUPER_KALITH) return "super_kalith";
    if (kind == M::PASS_YOUR_FRIEND) return "photo_blank";
    if (kind == M::PASS_YOUR_SELF) return "self";
    return "photo_frame";
}

std::shared_ptr<CallToAction> CallToAction::create() {
    auto s = std::make_shared<CallToAction>();
    CallToActionManager::getInstance().hookDialog(s);
    return s;
}

void CallToAction::initWithFlashRes(const std::shared_ptr<CallToActionPanel>& panel) {
    // Called for its effect alone: the icons are built now, before the first display needs them.
    CallToActionIcons::getSharedInstance();
    if (!panel || m_ready) {
        engine::TestConsole::FATAL("CallToAction.initWithFlashRes no panel or called twice");
        return;
    }
    const auto box = panel->getBounds(panel.get());
    // The size runs from the panel's origin to its far edge, since draw() below places that origin
    // at the bitmap's corner. Bounds starting at x 4 with width 300 give 304, where the width
    // alone would cut off the last 4 pixels.
    const double w = box.x + box.width, h = box.y + box.height;
    if (w <= 0 || h <= 0) {
        engine::TestConsole::FATAL("CallToAction.initWithFlashRes panel not visible");
        return;
    }
    m_canvas_data = std::make_shared<platform::BitmapData>(static_cast<int>(std::lround(w)),
                                                           static_cast<int>(std::lround(h)), true, 0);
    m_canvas_data->draw(*panel);
    m_canvas = std::make_shared<platform::Bitmap>(m_canvas_data);
    addChild(m_canvas);
    m_ready = true;
}

void CallToAction::setInfo(const std::string& kind, const std::string& text, const std::string& friendQid) {
    // The display the picture shows already (the home asks again as it slides the board in),
    // unless its friend's photo is still to come: then its attempts start again, as for a new one.
    const bool friendPhoto = kind == CallToActionManager::PASS_YOUR_FRIEND && !friendQid.empty();
    if (m_ready && m_drawn && m_drawn->kind == kind && m_drawn->text == text && m_drawn->friendQid == friendQid &&
        (!friendPhoto || m_photoDrawn))
        return;
    // A new number makes any photo attempt still waiting for the previous display end without
    // drawing. This happens even before the canvas is ready.
    ++m_display;
    m_photoDrawn = false;
    if (!m_ready) return;
    auto panel = CallToActionPanel::getSharedInstance();
    // The fill has zero alpha, so it wipes the last picture and leaves the canvas transparent.
    m_canvas_data->fillRect(m_canvas_data->rect(), INIT_COLOR);
    if (panel->txt) panel->txt->setText(text);
    m_canvas_data->draw(*panel);
    auto icons = CallToActionIcons::getSharedInstance();
    // The icon is drawn with its own matrix, which keeps the place and scale it has among the
    // icons. For a friend this is the blank photo, a placeholder until the real one arrives.
    if (auto icon = icons->getChildByName(CallToActionIcons::partFor(kind)))
        m_canvas_data->draw(*icon, icon->transformMatrix());
    m_canvas_data->markChanged();
    m_drawn = Shown{kind, text, friendQid};
    if (kind != CallToActionManager::PASS_YOUR_FRIEND) return;
    m_photo_load_retry_count = 0;
    if (friendQid.empty()) return;
    m_friend_qid_to_load_photo = friendQid;
    attemptPhoto(m_display);
}

// Draws the photo if it is there, or else books another try. If display 3 booked the try and
// setInfo() has since begun display 4, the numbers differ and nothing is touched.
void CallToAction::attemptPhoto(uint64_t display) {
    // Another display since: its picture stays.
    if (display != m_display) return;
    ++m_photo_load_retry_count;
    auto photo = PhotoManager::getInstance().getPhotoData(m_friend_qid_to_load_photo);
    if (photo && photo->width() * photo->height() >= 1) {
        const double r = Defines::Offset_Ratio;
        // Scales the photo to a fixed size at the canvas corner, whatever its own size: with a
        // ratio of 2, a photo 50 wide is scaled by 30 * 2 / 50 = 1.2 and comes out 60 wide.
        m_canvas_data->drawBitmap(
            *photo, platform::Matrix(PHOTO_WIDTH * r / photo->width(), 0, 0, PHOTO_HEIGHT * r / photo->height(), 0, 0),
            nullptr, nullptr, true);
        // The frame goes on after the photo, which would otherwise cover it.
        if (auto frame = CallToActionIcons::getSharedInstance()->getChildByName("photo_frame"))
            m_canvas_data->draw(*frame, frame->transformMatrix());
        m_canvas_data->markChanged();
        m_photoDrawn = true;
        return;
    }
    // The first try counts too, so ten tries have nine waits between them; after the last the
    // blank photo stays.
    if (m_photo_load_retry_count >= PHOTO_LOAD_MAX_RETRY) return;
    // The timer holds only a weak handle, so a waiting try doesn't keep a discarded strip alive.
    std::weak_ptr<platform::EventDispatcher> self = shared_from_this();
    platform::setTimeout(
        [self, display] {
            if (auto me = self.lock()) static_cast<CallToAction&>(*me).attemptPhoto(display);
        },
        PHOTO_LOAD_RETRY_INTERVAL);
}

}  // namespace qrx
