// The paged viewer kit: it fetches a PDF or a picture, and pages, scrolls, zooms, searches and annotates it.
#pragma once

#include "classroom/documents/paged/PageAnnotations.h"
#include "classroom/documents/paged/PageArea.h"
#include "classroom/documents/paged/PageSearch.h"
#include "runtime/Http.h"
#include "toolkit/View.h"

namespace mirvala {

/// Raises the topics of PagrelEvent.h, its parts' included. Pages count from 1.
class Pagrel : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* pages READ pagesItem CONSTANT)
    Q_PROPERTY(int currPage READ currPage NOTIFY moved)
    Q_PROPERTY(int numPages READ numPages NOTIFY moved)
    /// What is in view, in fractions of the whole document's height.
    Q_PROPERTY(QRectF visibleShare READ visibleShare NOTIFY moved)

public:
    static constexpr double MinZoomSize = 0.1;
    static constexpr double MaxZoomSize = 5;
    static constexpr char SINGLE_PAGE[] = "Portrait";
    static constexpr char TWO_PAGE[] = "TwoPage";

    explicit Pagrel(RCPalette* palette);

    // The fit that is kept through loading and resizing. Zoom() ends it.
    bool FitPageOnLoad = false;
    bool FitWidthOnLoad = false;
    int _startPage = 1;

    void load(const QString& address);
    void loadFromBytes(const QByteArray& bytes);
    bool BusyLoading() const { return m_load != nullptr; }
    /// Ends loading, searching and drawing for good.
    void release();

    int numPages() const { return viewport().layout.pageCount(); }
    int currPage() const { return viewport().currentPage(); }
    /// Does nothing for the current page, or for one that does not exist.
    void gotoPage(int page);
    void mvNext();
    void mvPrev();

    /// See PageViewport::scrollPosition().
    QPointF scrollPosition() const { return viewport().scrollPosition(); }
    void setScrollPosition(QPointF position);
    /// Drags the pages by a distance on the screen, and says whether they could move sideways.
    bool pan(QPointF distance);
    /// For the scroll bar: a fraction of the document's height.
    Q_INVOKABLE void scrollToShare(double top);

    double Scale() const { return viewport().zoom(); }
    void Zoom(double factor);
    void fitWidth();
    /// Fits the whole page.
    void fitHeight();
    /// Fits as the flags say. Without one a phone, which has no fit buttons, takes what suits the page.
    void autoFit();
    enum class Fit { None, WholePage, Width };
    /// The fit that autoFit() keeps for the current page, if any.
    Fit keptFit() const;

    bool isTwoPage() const { return viewport().layout.columns() == 2; }
    /// Without a name it takes the other mode.
    void switchMode(const QString& mode = {});
    /// Turns the current page clockwise, on this screen only.
    void rotate();

    /// Whether the pointer shows that it scrolls or selects.
    void setCursorsEnabled(bool enabled);
    bool CursorsEnabled() const { return m_cursorsEnabled; }
    void setTextSelectEnabled(bool enabled);
    QString CurrentlySelectedText() const { return m_area->selectedText(); }
    void setPaperFocus() { m_area->forceActiveFocus(); }

    PageAnnotations& annotations() { return m_annotations; }
    PageSearch& search() { return m_search; }

    /// Of a page at zoom 1, as it is turned.
    QSizeF pageSize(int page) const { return viewport().layout.pageRect(page).size(); }
    /// The page with its annotations. Throws DecodeError.
    QImage capture(int page, double scale) const;

signals:
    void moved();

protected:
    QString layoutFile() const override { return "Documents/PagrelLayout.qml"; }

private:
    const PageViewport& viewport() const { return m_area->viewport(); }
    QQuickItem* pagesItem() const { return m_area; }
    QRectF visibleShare() const;

    void beginLoad();
    void open(const QByteArray& bytes);
    void measureAllPages();
    void failLoad(const QString& reason, const QString& message);
    void fitTo(double zoom, bool fromPageTop);

    PageArea* m_area;
    PageAnnotations m_annotations;
    PageSearch m_search;
    /// Owns the download and the opening that are under way.
    std::unique_ptr<QObject> m_load;
    bool m_hasGuessedSizes = false;
    /// A phone fits each document it opens until its user zooms; after that the zoom outlasts the phone's turns.
    bool m_fitsOnPhone = true;
    bool m_cursorsEnabled = true;
};

} // namespace mirvala
