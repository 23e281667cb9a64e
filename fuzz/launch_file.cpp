// The launch file, which the hosting page or the user hands over: any bytes give the class's settings or the shell's
// clear refusal, and the edition's switches and colours follow from whatever settings they give.
#include "desktop/shell/DesktopShell.h"
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "support/Input.h"

using namespace mirvala;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::quietLog();
    config() = {};
    const QString json = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        DesktopShell::applyLaunch(json, size % 2 == 1);
    } catch (const std::runtime_error&) {
        return 0;
    }
    // The file may name a log level, which would otherwise keep every later line for an upload.
    fuzzing::quietLog();

    ColorConfig::setColorStyle();
    return 0;
}
