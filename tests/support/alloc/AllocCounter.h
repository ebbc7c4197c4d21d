#pragma once
#include <cstdint>

/// Every allocation of the binary so far: only a binary that compiles
/// AllocCounter.cpp in (tests/CMakeLists.txt, bench/CMakeLists.txt) has it.
int64_t qrxCountedAllocations();
