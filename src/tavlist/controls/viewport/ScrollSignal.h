#pragma once
#include "platform/display/Point.h"
#include "platform/signals/Signal.h"

namespace tavlist {

/// A viewport's scroll signals carry the strategy's live position point.
using ScrollSignal = platform::Signal<const platform::Point&>;

}  // namespace tavlist
