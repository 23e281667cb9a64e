// Keeps the drawing of every page of a document, and lends it to the drawing area of a page that comes into view.
#pragma once

#include "runtime/Events.h"

#include <QHash>
#include <QPointF>

class QImage;

namespace mirvala {

class PageArea;
class RCPalette;

/// Raises PagrelEvent::ANNOTATION_DRAWN and RCToolBarEvent::LASER_PEN.
class PageAnnotations : public QObject, public Dispatcher {
public:
    PageAnnotations(PageArea& area, RCPalette* palette);

    /// Drawing XML. It is empty for a page that was never drawn on, but not for one that was cleared.
    QString getAnnotationData(int page) const { return m_drawings.value(page); }
    void setAnnotationData(int page, const QString& drawing);
    void clearAnnotationData(int page);
    /// Clears the current page as the user's own doing.
    void clearAll();

    void disableAnnotation(bool off);
    void onActivateMobileTool(const QString& name);
    /// In percent of the current page, or of the page that was current for the one who points; each further 100 in y
    /// is another page further on. Nothing shows when that page is out of view.
    void setLaserPenPosition(QPointF position, std::optional<int> fromPage = std::nullopt,
                             std::optional<int> holder = std::nullopt);

    /// Paints a page's drawing over its picture.
    void paint(int page, QImage& picture) const;

    /// While the pen that has just touched a page makes it the current one.
    bool choosesPage() const { return m_choosesPage; }

private:
    void equip(int page);
    void makeCurrent(int page);
    void sendLaser(int page, const QString& message);

    PageArea& m_area;
    QPointer<RCPalette> m_palette;
    QHash<int, QString> m_drawings;
    bool m_isDisabled = true;
    bool m_choosesPage = false;
    QString m_mobileTool;
};

} // namespace mirvala
