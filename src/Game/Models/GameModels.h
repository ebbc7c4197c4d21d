#pragma once

namespace qrx {

/// Adds the game's saved-record types that are found by name (the blob
/// root "UserData" and the three delta kinds) to the engine's type table.
void registerModelClasses();

}  // namespace qrx
