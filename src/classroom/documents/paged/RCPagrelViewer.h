// The document view of paged documents. What it is told while the document loads takes effect once that has loaded.
#pragma once

#include "classroom/documents/paged/RCPagrelBase.h"
#include "foundation/Log.h"
#include "runtime/Clock.h"

namespace mirvala {

/// Passes on the kit's events, and raises RCPagrelEvent::POSITION_CHANGE.
class RCPagrelViewer : public RCPagrelBase {
    Q_OBJECT

public:
    /// Carries the page.
    static constexpr Topic<int> ANNOTATION_DRAWN{"document.annotation.drawn"};

    explicit RCPagrelViewer(RCPalette* palette);

    /// The document's name, which names saved files.
    QString title;

    void loadSwf(const QString& url) { viewer().load(url); }
    void prepareForQuit();

    /// -1 once it has been used.
    int StartAtPage() const { return viewer()._startPage; }
    // Counts from 1. A page named during loading, or within the second after it, is still reached
    // through confirmStartPage().
    void setStartAtPage(int page) { viewer()._startPage = page; }
    int getCurrPage() const { return viewer().currPage(); }

    double curHorizonScrollPosition() const { return viewer().scrollPosition().x(); }
    double curVerticalScrollPosition() const { return viewer().scrollPosition().y(); }
    // In widths and heights of the current row, so a vertical 0.5 is half a row down. While
    // loading, the latest call wins.
    void iSyncScollPosition(double horizontal, double vertical);

    PageAnnotations& annotations() const { return viewer().annotations(); }

    void iPrintPaper() override { printPaper(); }
    void iSavePaper() override;
    void iSaveAllPaper() override;
    void iAnnotationDisable(bool off) override;
    // Ignored in the live edition, and for a zoom that is not above 0 or exceeds
    // Pagrel::MaxZoomSize.
    void iScale(double zoom) override;
    QString iScaleValue() const override;
    // Holds through page changes and resizes until a zoom is set.
    void iFitPage() override;
    void iFitWidth() override;
    bool iPan(QPointF distance) override { return viewer().pan(distance); }
    void iPreviousPage() override { viewer().mvPrev(); }
    void iNextPage() override { viewer().mvNext(); }
    // With two pages side by side it is a pair such as "3-4".
    QString iCurrPage() const override;
    void iGotoPage(int page) override { viewer().gotoPage(page); }
    QString iNumPages() const override { return QString::number(viewer().numPages()); }
    void iSetLaserPenPosition(QPointF position, std::optional<int> fromPage = std::nullopt,
                              std::optional<int> holder = std::nullopt) override
    {
        annotations().setLaserPenPosition(position, fromPage, holder);
    }

protected:
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    void documentLoadedHandler();
    // Run by the timer; uses the start page up, so it is not applied twice.
    void confirmStartPage();
    void keepFit(bool wholePage);
    void refit();

    Log m_log{"RCPagrelViewer"};
    // 0 means that no zoom was given; choosing a fit sets it back to that.
    double m_startScale = 0;
    // Stays at the top left corner unless a position arrives during loading.
    QPointF m_startScrollPosition;
    // Restarted by each loaded document and stopped by prepareForQuit().
    Timer m_startPageTimer{1000ms, Timer::Once, [this] { confirmStartPage(); }};
};

} // namespace mirvala
