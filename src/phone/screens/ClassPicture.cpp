/*
 * Fetches a class's picture, shrinks it if it is large and paints its middle part over the whole
 * item. Until a usable picture arrives, the built-in one is painted.
 */
#include "phone/screens/ClassPicture.h"

#include "toolkit/PictureData.h"
#include "toolkit/skins/Pictures.h"

#include <QPainter>
#include <QRandomGenerator>

namespace mirvala {
namespace {

constexpr QSize LARGEST_SHOWN{640, 640};

} // namespace

void ClassPicture::load(const QString& imageUrl)
{
    m_imageUrl = imageUrl;
    if (m_request)
        m_request->cancel();
    m_request = http::get(this, QUrl(imageUrl), [this](const http::Response& response) {
        m_image = response.ok() ? decodePicture(response.body) : QImage();
        // A picture of 1280 by 720 is kept as 640 by 360; smaller ones are not enlarged.
        if (m_image.width() > LARGEST_SHOWN.width() || m_image.height() > LARGEST_SHOWN.height())
            m_image = m_image.scaled(LARGEST_SHOWN, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The upper bound is exclusive, so the number is 1, 2 or 3.
        m_builtIn = QString("main/class%1").arg(QRandomGenerator::global()->bounded(1, 4));
        update();
    });
}

void ClassPicture::paint(QPainter* painter)
{
    if (m_image.isNull())
        return Pictures::paint(*painter, m_builtIn, boundingRect());
    // The largest part of the picture with the item's proportions: a square item takes 360 by 360
    // from a picture of 640 by 360, from x 140 to 500.
    QRectF part({}, size().scaled(m_image.size(), Qt::KeepAspectRatio));
    part.moveCenter(QRectF(m_image.rect()).center());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), m_image, part);
}

} // namespace mirvala
