/*
 * Turns a power-up member name into a new bitmap, with the art taken from the cache behind
 * AssetEmbeds::picture(). The bundle comes from a replaceable maker: forScreen() runs what
 * screenMaker() holds, so a maker has to be installed first, and installed again after a process
 * reset, which unhooks it.
 */
#include "Game/Bundles/PowerupBundle.h"

#include <algorithm>

#include "Game/Classes/AssetEmbeds.h"
#include "platform/core/HookReset.h"
#include "platform/core/ProgrammingError.h"
#include "platform/core/Singleton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace qrx {

const std::vector<std::string>& PowerupBundle::MEMBERS() {
    static const std::vector<std::string> v = {"SelectClear3ColsClass", "RainbowIcon", "NuclearIcon",
                                               "SelectOneColClass", "SelectScrambleClass"};
    return v;
}

PowerupBundle::Maker& PowerupBundle::screenMaker() {
    static Maker m{"PowerupBundle.screenMaker", []() -> std::shared_ptr<PowerupBundle> {
                       throw platform::ProgrammingError("can't create Class:PowerupBundle");
                   }};
    static const platform::ProcessResetHook reset([] { platform::unhook(m); });
    return m;
}

std::shared_ptr<PowerupBundle> PowerupBundle::forScreen() { return screenMaker()(); }

bool PowerupBundle::has(const std::string& member) const {
    return std::find(MEMBERS().begin(), MEMBERS().end(), member) != MEMBERS().end();
}

std::shared_ptr<platform::DisplayObject> PowerupBundle::create(const std::string& member) const {
    if (!has(member)) return nullptr;
    // In the 1280x720 bundle "NuclearIcon" is looked up as "NuclearIcon_100" in
    // "powerups_1280x720"; without a file its placeholder is 100 x 1.5 = 150 pixels a side.
    auto img = AssetEmbeds::picture("powerups_" + m_folder, member + "_100", m_scale)->clone();
    return std::make_shared<platform::Bitmap>(img);
}

}  // namespace qrx
