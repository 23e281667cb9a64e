// The document view of a single, possibly animated picture. It has no pages, zoom or annotations.
#pragma once

#include "classroom/documents/IRCDocView.h"
#include "runtime/Clock.h"
#include "runtime/Http.h"

namespace mirvala {

class PictureFile;
class RenderedItem;

/// Raises RCDocSharingEvent::IO_ERROR.
class RCGifViewer : public IRCDocView {
    Q_OBJECT

public:
    RCGifViewer();
    ~RCGifViewer() override;

    void load(const QString& url);

protected:
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    void showNextFrame();
    void placePlayer();

    RenderedItem* m_player;
    http::Handle m_download;
    QByteArray m_bytes;
    std::unique_ptr<PictureFile> m_frames;
    Timer m_frameTimer{0ms, Timer::Once, [this] { showNextFrame(); }};
};

} // namespace mirvala
