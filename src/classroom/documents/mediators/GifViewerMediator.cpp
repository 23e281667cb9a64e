/*
 * The address is kept in docData.uri, so a load error only has to start the one-second, one-shot
 * timer, whose callback loads the same address again while the view still exists.
 */
#include "classroom/documents/mediators/GifViewerMediator.h"

#include "classroom/documents/picture/RCGifViewer.h"

namespace mirvala {

GifViewerMediator::GifViewerMediator(int tabID, RCGifViewer& view)
    : DocViewerMediator(preName, tabID, DocType::DOC_TYPE_GIF, "GifViewerMediator"), m_view(&view)
{
    view.listen(RCDocSharingEvent::IO_ERROR, this, [this](const QString& reason) {
        m_log.error("onIoError, " + reason);
        m_reloadTimer.start();
    });
}

void GifViewerMediator::load(const QString& url)
{
    docData.uri = url;
    m_view->load(url);
}

void GifViewerMediator::reLoad()
{
    if (m_view && !docData.uri.isEmpty())
        m_view->load(docData.uri);
}

} // namespace mirvala
