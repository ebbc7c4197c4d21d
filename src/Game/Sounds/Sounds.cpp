/*
 * Chooses which sound ids go into each bundle, loads and registers their sounds, and starts or
 * stops them through SoundManager. Registration comes first: play keeps a looping handle only if
 * its id is already known, and stop by id ignores unknown ones. Kept handles sit in one
 * process-wide list, which stopAnyLoopingSounds empties. The effects and music setters read their
 * switches from a replaceable option source.
 */
#include "Game/Sounds/Sounds.h"

#include <algorithm>
#include <iterator>

#include "Game/Sounds/SoundIds.h"
#include "Game/Sounds/SoundManager.h"
#include "Game/Sounds/SoundObject.h"
#include "platform/core/HookReset.h"
#include "platform/core/Singleton.h"
#include "platform/io/File.h"
#include "platform/sound/Sound.h"

namespace qrx {

namespace {
struct State {
    std::vector<std::shared_ptr<SoundObject>> looping;
};
State& st() {
    static State s;
    // Replacing the state lets go of the kept handles but does not call stop on them.
    static const platform::ProcessResetHook resetHook([] { st() = State(); });
    return s;
}
bool option(const std::string& name) { return Sounds::optionSource()(name); }
}  // namespace

platform::Hook<bool(const std::string&)>& Sounds::optionSource() {
    // Until a source is installed every option reads false, so sfxDisabled and musicDisabled count
    // as off: effects are unmuted and music may start.
    static platform::Hook<bool(const std::string&)> h{"Sounds.optionSource", [](const std::string&) { return false; }};
    static const platform::ProcessResetHook reset([] { platform::unhook(optionSource()); });
    return h;
}

const std::vector<std::string>& Sounds::allIds() {
    static const std::vector<std::string> ids(std::begin(SOUND_IDS), std::end(SOUND_IDS));
    return ids;
}

const std::vector<std::string>& Sounds::fullBundleIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        // Super_Powerup_02 is left out here but listed in tutorialBundleIds; MENUES_EAA_LOOP is in
        // neither list.
        for (const auto& id : allIds())
            if (id != "MENUES_EAA_LOOP" && id != "Super_Powerup_02") v.push_back(id);
        return v;
    }();
    return ids;
}

const std::vector<std::string>& Sounds::tutorialBundleIds() {
    static const std::vector<std::string> ids = {"SFX_WRONG_CLICK",
                                                 "SFX_DRILL",
                                                 "SFX_READY_GO",
                                                 "SFX_TIME_UP",
                                                 "SFX_TIMER",
                                                 "UI_DIALOG_IN_SOUND",
                                                 "UI_DIALOG_OUT_SOUND",
                                                 "QRX_SFX_Bomb_Explosion",
                                                 "QRX_SFX_Celebration_Generic_Applause",
                                                 "QRX_SFX_Celebration_Generic_Fanfare",
                                                 "QRX_SFX_Earn_Additional_Time",
                                                 "QRX_SFX_Entry_To_Mine_PowerUps",
                                                 "TREASURE_REVEAL",
                                                 "Gems_Hit_A",
                                                 "Meteor_Spawn",
                                                 "Super_Powerup_02",
                                                 "SFX_DIRT_HP_LOSS",
                                                 "SFX_VOICE_GOOD_JOB",
                                                 "SFX_VOICE_NOVA_FLARE",
                                                 "GemMatch_1"};
    return ids;
}

void Sounds::initSoundAssets(const Bundle& bundle) {
    for (const auto& [name, sound] : bundle)
        if (sound) SoundManagerInjector::injectSound(name, sound);
}

Sounds::Bundle Sounds::loadBundleFromDir(const std::string& dir, const std::vector<std::string>& ids) {
    Bundle out;
    for (const auto& id : ids) {
        // An id whose file cannot be read or decoded is skipped, so the result can be shorter than
        // ids: given two ids of which only the second loads, it holds one entry. The order of ids
        // is kept.
        auto bytes = platform::readFileText(dir + "/" + id + ".wav");
        if (!bytes) continue;
        auto s = platform::Sound::fromBytes(*bytes);
        if (s.ok()) out.emplace_back(id, s.value());
    }
    return out;
}

std::shared_ptr<SoundObject> Sounds::play(const std::string& id, double startMs, int loops, bool isMusic) {
    // Only a looping sound is kept, and only a registered one: the lookup is
    // for those (a pop's sound plays once).
    const bool keep = loops == LOOPING && SoundManager::getSoundById(id) != nullptr;
    auto h = SoundManager::playSound(id, startMs, loops, nullptr, isMusic);
    // The handle stays listed even after a stop by id or by handle; only stopAnyLoopingSounds or a
    // process reset drops it.
    if (keep) st().looping.push_back(h);
    return h;
}

void Sounds::stop(const std::string& id) {
    if (id.empty()) return;
    if (SoundManager::getSoundById(id)) SoundManager::stopSound(id);
}

void Sounds::stop(const std::shared_ptr<SoundObject>& handle) {
    if (handle) handle->stop();
}

void Sounds::stopAnyLoopingSounds() {
    // The list is taken out before the first stop runs, so code reached from a stop that reads or
    // extends the shared list cannot upset this loop.
    auto list = std::move(st().looping);
    st().looping.clear();
    for (auto& h : list)
        if (h) h->stop();
}

void Sounds::setSoundManagerSFX() {
    if (option("sfxDisabled"))
        SoundManager::mute();
    else
        SoundManager::unmute();
}

// Each call with music on issues a new play, and the loop is kept if its id is registered.
// Stopping goes by id, so no handle has to be remembered here.
void Sounds::setSoundManagerMusic() {
    if (option("musicDisabled"))
        stop(std::string(NAME_UI_HOMEPAGE_BACKGROUND_SOUND));
    else
        play(NAME_UI_HOMEPAGE_BACKGROUND_SOUND, 0, LOOPING, true);
}

const std::vector<std::shared_ptr<SoundObject>>& Sounds::infiniteLoopingSounds() { return st().looping; }

}  // namespace qrx
