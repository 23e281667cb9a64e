// Has a picture loaded, and loaded again for as long as that fails. Nothing of a picture is synchronised.
#pragma once

#include "classroom/documents/mediators/DocViewerMediator.h"
#include "runtime/Clock.h"

namespace mirvala {

class RCGifViewer;

class GifViewerMediator : public DocViewerMediator {
public:
    static constexpr char preName[] = "GIF_";

    GifViewerMediator(int tabID, RCGifViewer& view);

    void load(const QString& url);

private:
    void reLoad();
    void Release() override { m_reloadTimer.stop(); }

    QPointer<RCGifViewer> m_view;
    Timer m_reloadTimer{1000ms, Timer::Once, [this] { reLoad(); }};
};

} // namespace mirvala
