// For the targets whose objects lay out text or read pictures: fonts need a GUI application, here without a screen.
#pragma once

#include <QGuiApplication>

namespace mirvala::fuzzing {

/// Made on the first input and kept for the whole run.
inline void needGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
}

} // namespace mirvala::fuzzing
