#pragma once
#include "platform/core/Singleton.h"
#include "platform/io/File.h"
#include "platform/time/Scheduler.h"
#include "support/TempDir.h"

namespace qrxtest {

/// Fresh process state, a virtual clock and application storage in a temp
/// folder for the scope (benchmarks, which have no fixtures).
struct FreshStorage {
    FreshStorage() {
        platform::ProcessState::resetAll();
        platform::Scheduler::installVirtual();
        platform::File::setStorageRoot(tmp.path());
    }
    ~FreshStorage() {
        platform::ProcessState::resetAll();
        platform::File::setStorageRoot({});
    }
    TempDir tmp;
};

}  // namespace qrxtest
