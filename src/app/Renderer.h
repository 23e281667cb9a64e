// Which of Qt Quick's renderers draws the windows.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace mirvala {

/// Whether an OpenGL implementation of this name draws on the CPU.
bool drawsOnTheCpu(QByteArrayView openGlRenderer);

/// Call it before the first window. Where OpenGL is drawn on the CPU (a machine without a graphics driver, a virtual or
/// remote display) or cannot be had, the windows draw with Qt Quick's software renderer, which repaints only what
/// changed: OpenGL on the CPU repaints the whole window at every frame, and a class with one camera took ten times the
/// CPU. A renderer that Qt's own variables name is used as it stands. Returns, for the log, why the software renderer
/// was chosen; nothing if it was not.
QString chooseRenderer();

} // namespace mirvala
