/*
 * Maps the keys of the root user record to its members through one static table of member
 * pointers, shared by all instances.
 */
#include "Game/Models/UserData.h"

#include "platform/core/Singleton.h"

namespace qrx {

namespace {
// The flag belongs to the whole process, so a reset must clear it for the next run.
const platform::ProcessResetHook s_reset{[] { UserData::startAsReturning = false; }};
}  // namespace

const UserData::Properties& UserData::properties() const {
    using namespace engine;
    using U = UserData;
    // ledger is listed like the rest, so this table alone does not keep it out of the server's
    // copy.
    static const Properties t = {
        Prop::flag<U>("is_new", &U::is_new),
        Prop::model<U, PlayerData>("player", &U::player),
        Prop::integer<U>("sequence", &U::sequence),
        Prop::integer<U>("creationTimestamp", &U::creationTimestamp),
        Prop::text<U>("preferredLocale", &U::preferredLocale),
        Prop::plain<U>("engineData", &U::engineData),
        Prop::text<U>("name", &U::name),
        Prop::integer<U>("nameExpires", &U::nameExpires),
        Prop::integer<U>("bannedUntil", &U::bannedUntil),
        Prop::text<U>("banNotes", &U::banNotes),
        Prop::text<U>("referringUserId", &U::referringUserId),
        Prop::plainList<U>("referredUsers", &U::referredUsers),
        Prop::model<U, InstallometerData>("installometer", &U::installometer),
        Prop::plain<U>("ledger", &U::ledger),
    };
    return t;
}

}  // namespace qrx
