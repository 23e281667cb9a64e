/*
 * Builds the joining overlay with a font size from MobileAdapter.
 */
#include "phone/loading/Loading.h"

#include "phone/MobileAdapter.h"

namespace mirvala {

MbLoading::MbLoading() : LoadingOverlay(MobileAdapter::FontSize28In320Dpi()) {}

} // namespace mirvala
