/*
 * Fetches a text from the app server and shows it as a rolling picture. execute gets the address
 * from rollUrl, starts a load and returns; on completion showRoll has rollField lay out the text,
 * draws it once into a bitmap and tweens that bitmap inside a clipped box. The sprite removes
 * itself from its parent when the tween ends. Runs are independent, so a second execute can put
 * another roll on the stage.
 */
#include "Engine/Managers/TextRollEasterEgg.h"

#include <algorithm>

#include "Engine/Config.h"
#include "Engine/GlobalEngine.h"
#include "Engine/Interfaces/IFontMapper.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/net/URLLoader.h"
#include "platform/net/UrlRules.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {

std::string TextRollEasterEgg::rollUrl() {
    // All trailing slashes go, so the join below adds exactly one. A base made only of slashes
    // ends up empty and gives no address.
    std::string base = Config::BASE_PATH;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) return "";
    // The base usually names a host only: its scheme follows the rule below.
    if (base.find("://") == std::string::npos)
        base = (platform::isLoopbackHost(platform::urlHost("http://" + base)) ? "http://" : "https://") + base;
    const std::string url = base + "/" + FILE_NAME;
    // A base may bring its own scheme, so the finished address is checked too, not just the scheme
    // chosen above.
    return platform::isServiceAddress(url) ? url : "";
}

void TextRollEasterEgg::execute() {
    const std::string url = rollUrl();
    if (url.empty()) {
        GlobalEngine::warning("EasterEgg", "the text roll is fetched over https only");
        return;
    }
    // Finished loads are dropped at the next run; each run has its own.
    m_loads.erase(std::remove_if(m_loads.begin(), m_loads.end(), [](const auto& l) { return !l->loading(); }),
                  m_loads.end());
    auto loader = std::make_shared<platform::URLLoader>();
    // The list keeps the loader alive after execute returns, since the local pointer ends with
    // this call.
    m_loads.push_back(loader);
    // The listener is held by the loader itself, so it captures a raw pointer; a shared one would
    // make the loader own itself and never be freed.
    platform::URLLoader* raw = loader.get();
    loader->addEventListener(platform::Event::COMPLETE, [raw](platform::Event&) { showRoll(raw->data()); });
    platform::URLRequest req(url);
    req.fromServer = true;  // the server's base: never a local file
    loader->load(req);
}

std::shared_ptr<platform::TextField> TextRollEasterEgg::rollField(const std::string& text) {
    auto format = std::make_shared<platform::TextFormat>(FontNames::UNSTYLED_UI_FONT, LINE_HEIGHT, 0xFFFFFF, false);
    if (GlobalEngine::fontMapper) format = GlobalEngine::fontMapper->mapTextFormat("TextRollEasterEgg", format);
    // Alignment and margins are set on a copy, which leaves the format object returned by the
    // mapper unchanged.
    platform::TextFormat f = *format;
    f.align = "center";
    f.leftMargin = 5;
    f.rightMargin = 5;

    auto field = std::make_shared<platform::TextField>();
    field->setDefaultTextFormat(f);
    field->setSelectable(false);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setWidth(TEXT_WIDTH);
    // Server content is shown as it is, never read as markup.
    field->setText(text);
    // The line count depends on width, wrapping and text, so it is read after all three are set.
    // Counting at least one line keeps the height at 24 or more, and with it the bitmap that
    // showRoll creates.
    field->setHeight(static_cast<double>(LINE_HEIGHT) * std::max(1, field->numLines()));
    return field;
}

void TextRollEasterEgg::showRoll(const std::string& text) {
    auto* st = GlobalEngine::stage;
    if (!st) return;
    // Centres the box: on a stage 760 wide, 380 - 250 puts its left edge at 130.
    const double px = st->stageWidth() / 2.0 - TEXT_WIDTH / 2.0;
    const double py = st->stageHeight() / 2.0 - TEXT_HEIGHT / 2.0;

    auto field = rollField(text);
    const int lines = std::max(1, field->numLines());
    const double t = field->height();

    auto pixels = std::make_shared<platform::BitmapData>(TEXT_WIDTH, static_cast<int>(t), true, 0);
    pixels->draw(*field);

    auto roll = std::make_shared<platform::Sprite>();
    roll->setX(px);
    roll->setY(py);
    roll->graphics().beginFill(0x000000, 0.5);
    roll->graphics().drawRoundRect(0, 0, TEXT_WIDTH, TEXT_HEIGHT, 20, 20);
    roll->graphics().endFill();
    auto image = std::make_shared<platform::Bitmap>(pixels);
    roll->addChild(image);
    // Clips the sprite to the box, so the lines of a long bitmap show only while they pass through
    // it.
    roll->setScrollRect(platform::Rectangle(0, 0, TEXT_WIDTH, TEXT_HEIGHT));
    st->addChild(roll);

    platform::TweenVars vars;
    vars.delay = 3;
    vars.ease = platform::Ease::linear;
    // The callback shares ownership of the sprite, and the parent check covers a roll that was
    // already taken off the stage.
    vars.onComplete = [roll] {
        if (roll->parent()) roll->parent()->removeChild(roll.get());
    };
    // The duration grows with the line count, so long texts do not roll faster. With 20 lines the
    // bitmap is 480 high and moves from y 0 to 340 - 10 - 480 = -150 over a duration of 15, which
    // leaves its bottom edge 10 px above the box's.
    platform::Tween::to(platform::TweenTarget(image), lines * 0.75,
                        {platform::TweenProp{platform::TweenAccessor::member(
                                                 static_cast<platform::DisplayObject*>(image.get()),
                                                 &platform::DisplayObject::y, &platform::DisplayObject::setY, "y"),
                                             TEXT_HEIGHT - 10 - t}},
                        std::move(vars));
}

}  // namespace engine
