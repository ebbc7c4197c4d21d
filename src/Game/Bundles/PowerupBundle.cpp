#include "Game/Bundles/PowerupBundle.h"

#include <algorithm>

#include "Game/Classes/AssetEmbeds.h"
#include "platform/core/ProgrammingError.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace qrx {

const std::vector<std::string>& PowerupBundle::MEMBERS() {
    static const std::vector<std::string> v = {"SelectClear3ColsClass", "RainbowIcon", "NuclearIcon",
                                               "SelectOneColClass", "SelectScrambleClass"};
    return v;
}

namespace {
PowerupBundle::Maker& screenMaker() {
    static PowerupBundle::Maker m;
    return m;
}
}  // namespace

std::shared_ptr<PowerupBundle> PowerupBundle::forScreen() {
    if (!screenMaker()) throw platform::ProgrammingError("can't create Class:PowerupBundle");
    return screenMaker()();
}

void PowerupBundle::setScreenMaker(Maker maker) { screenMaker() = std::move(maker); }

bool PowerupBundle::has(const std::string& member) const {
    return std::find(MEMBERS().begin(), MEMBERS().end(), member) != MEMBERS().end();
}

std::shared_ptr<platform::DisplayObject> PowerupBundle::create(const std::string& member) const {
    if (!has(member)) return nullptr;
    auto img = AssetEmbeds::picture("powerups_" + m_folder, member + "_100", m_scale)->clone();
    return std::make_shared<platform::Bitmap>(img);
}

}  // namespace qrx
