#include "phone/scan/ScanView.h"

#include "phone/scan/QrCodeCamera.h"

namespace mirvala {

ScanView::ScanView() : PhoneScreen("ScanView"), m_reader(makeView<QrCodeCamera>(this))
{
    m_reader->listen(QrCodeCamera::DECODE_COMPLETE, this, &ScanView::onDecoded);
}

QQuickItem* ScanView::reader() const
{
    return m_reader;
}

// The text is not logged: a foreign code may be a launch link with its key, or a Wi-Fi password.
void ScanView::onDecoded(const QString& text)
{
    const QString marker = "id=";
    const qsizetype position = text.lastIndexOf(marker);
    if (position < 1)
        return;
    m_log.info("Scanned a class number");
    m_returnObj = ScanResult{text.mid(position + marker.size())};
    m_reader->onClose();
    navigator().pop();
}

void ScanView::destroy()
{
    PhoneScreen::destroy();
    m_reader->onClose();
}

} // namespace mirvala
