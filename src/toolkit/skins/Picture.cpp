/*
 * Fills the item with the set image, stretched to its bounds, or else lets Pictures::paint draw
 * the named entry with the colour as tint; with neither it paints nothing.
 */
#include "toolkit/skins/Picture.h"

#include "toolkit/Theme.h"
#include "toolkit/skins/Pictures.h"

#include <QPainter>

namespace mirvala {

Picture::Picture(QQuickItem* parent) : SharpItem(parent)
{
    setSide(Theme::px(48));
    connect(this, &Picture::changed, this, &Picture::redraw);
}

void Picture::paint(QPainter* painter)
{
    if (!m_image.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth());
        painter->drawImage(boundingRect(), m_image);
    } else if (!m_name.isEmpty())
        Pictures::paint(*painter, m_name, boundingRect(), m_color);
}

} // namespace mirvala
