#pragma once
#include <cstdint>

namespace engine {

/// Syncs the game's database file and its journals have asked of the disk
/// since the process started (the files' own count leaves them out).
uint64_t localDbSyncCount();

}  // namespace engine
