// Shows chosen views alone on a full-screen canvas and puts them back afterwards.
#pragma once

#include <QQuickItem>

namespace mirvala::FullScreenUtil {

/// Where a view lies on the canvas. Centring wins over anchors, right over left and bottom over top.
struct Anchors {
    static constexpr qreal NONE = -1;

    bool centerHorizontally = false;
    bool centerVertically = false;
    bool stretchProportional = false;
    qreal anchorLeft = NONE;
    qreal anchorRight = NONE;
    qreal anchorTop = NONE;
    qreal anchorBottom = NONE;
};

bool isFullScreen();
void goFullScreen(QRgb backgroundColour = 0);
/// Also happens on a double click, on the back key, and when the window leaves full screen.
void exitFullScreen();

/// Does nothing unless full screen is shown.
void addChild(QQuickItem* view, const Anchors& anchors = {});
void removeChild(QQuickItem* view);

} // namespace mirvala::FullScreenUtil
