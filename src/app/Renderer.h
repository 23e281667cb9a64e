// Which of Qt Quick's renderers draws the windows.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace mirvala {

/// Whether an OpenGL implementation of this name draws on the CPU.
bool drawsOnTheCpu(QByteArrayView openGlRenderer);

/// Whether the windows draw with the software renderer, given the OpenGL that they would get (empty where there is
/// none) and the least scale of the monitors. That renderer leaves parts of a window unpainted on a monitor scaled
/// below 1, and OpenGL drawn on the CPU, slow as it is, is kept there.
bool prefersSoftware(QByteArrayView openGlRenderer, qreal leastScreenScale);

/// Call it before the first window. Where OpenGL is drawn on the CPU (a machine without a graphics driver, a virtual or
/// remote display) or cannot be had, the windows draw with Qt Quick's software renderer, which repaints only what
/// changed: OpenGL on the CPU repaints the whole window at every frame, and a class with one camera took ten times the
/// CPU. A renderer that Qt's own variables name is used as it stands. Returns, for the log, why the software renderer
/// was chosen or OpenGL on the CPU kept; nothing where a graphics driver draws.
QString chooseRenderer();

} // namespace mirvala
