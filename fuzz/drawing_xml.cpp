// The drawing XML: whatever can be read can be painted and hit, and is written as a drawing that reads again.
#include "drawing/canvas/SkretchCanvas.h"
#include "support/GuiApplication.h"

using namespace mirvala;

// The application below lives as long as the program and is never taken down, so the fontconfig records that Qt's
// font statics point to are left unfreed at exit. That says nothing about a drawing.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Text boxes need fonts, and fonts an application.
    fuzzing::needGuiApplication();

    const auto document = XmlElement::parse(QByteArray(reinterpret_cast<const char*>(data), size));
    if (!document)
        return 0;

    SkretchCanvas canvas({200, 100});
    canvas.setObjectData(*document);
    canvas.drawing();
    canvas.objectManager().objectAt({50, 50});
    if (!XmlElement::parse(canvas.getObjectData()))
        abort();
    return 0;
}
