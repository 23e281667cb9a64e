// The events of the rich-text editor and of the bridge to its page.
#pragma once

#include "runtime/Events.h"

namespace mirvala::ScrivelEvent {

/// The page's editor can take and give content.
inline constexpr Topic<> INSTANCE_READY{"instanceReady"};
inline constexpr Topic<> HTML_TEXT_CHANGED{"htmlTextChanged"};

} // namespace mirvala::ScrivelEvent
