/*
 * Probes OpenGL with a throwaway context and, where the result calls for it, switches Qt Quick to
 * its software renderer. chooseRenderer drives the rest: openGlRenderer supplies the name,
 * drawsOnTheCpu classifies it, and prefersSoftware weighs it against the monitors' scales. An
 * empty name means no usable OpenGL throughout.
 */
#include "app/Renderer.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>
#include <array>

namespace mirvala {
namespace {

/// The name of the OpenGL implementation that a window would get, or nothing if it gets none.
QByteArray openGlRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return {};
    // The name is copied while the context is still current, as the string belongs to OpenGL; a
    // null one becomes empty.
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    QByteArray renderer(name ? name : "");
    context.doneCurrent();
    return renderer;
}

} // namespace

bool drawsOnTheCpu(QByteArrayView openGlRenderer)
{
    // Mesa's three rasterizers, Google's and Microsoft's.
    static constexpr std::array<QByteArrayView, 6> NAMES = {"llvmpipe",    "softpipe",     "software rasterizer",
                                                            "swiftshader", "basic render", "swrast"};
    // The parts are lower case and contains() heeds case, so "llvmpipe (LLVM 15)" and
    // "SwiftShader" both match.
    const QByteArray name = openGlRenderer.toByteArray().toLower();
    return std::ranges::any_of(NAMES, [&](QByteArrayView part) { return name.contains(part); });
}

// With "llvmpipe", a least scale of 1 gives true and 0.75 gives false; an empty name gives true at
// either.
bool prefersSoftware(QByteArrayView openGlRenderer, qreal leastScreenScale)
{
    // Without OpenGL there is nothing else to draw with.
    return openGlRenderer.isEmpty() || (drawsOnTheCpu(openGlRenderer) && leastScreenScale >= 1);
}

QString chooseRenderer()
{
    // Returning here also spares the cost of making a context.
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND") ||
        QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        return {};
    const QByteArray renderer = openGlRenderer();
    if (!renderer.isEmpty() && !drawsOnTheCpu(renderer))
        return {};
    // Starting at 1 ignores enlarged monitors: scales 1.5 and 2 give 1, while 1.5 and 0.75 give
    // 0.75.
    qreal leastScale = 1;
    for (const QScreen* screen : QGuiApplication::screens())
        leastScale = std::min(leastScale, screen->devicePixelRatio());
    if (!prefersSoftware(renderer, leastScale))
        return QString("OpenGL is drawn on the CPU (%1), and kept on a monitor scaled to %2")
            .arg(QString::fromUtf8(renderer))
            .arg(leastScale);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return renderer.isEmpty() ? QString("No OpenGL to be had: the windows draw with the software renderer")
                              : QString("OpenGL is drawn on the CPU (%1): the windows draw with the software renderer")
                                    .arg(QString::fromUtf8(renderer));
}

} // namespace mirvala
