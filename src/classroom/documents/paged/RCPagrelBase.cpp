/*
 * Keeps the kit at this view's size and puts printing, copying and the search popups around it.
 * printPaper() prints all pages at once or first asks for a range, whose pages are printed after a
 * delay. The kit's search events drive the popups, whose QPointers turn null once a popup is
 * deleted.
 */
#include "classroom/documents/paged/RCPagrelBase.h"

#include "classroom/documents/controls/ChoiceDialog.h"
#include "classroom/documents/paged/PageExport.h"
#include "classroom/documents/paged/PagrelEvent.h"
#include "classroom/documents/paged/PrintRangeDialog.h"
#include "runtime/Texts.h"
#include "toolkit/popups/Alert.h"

#include <QClipboard>
#include <QGuiApplication>

namespace mirvala {
namespace {

constexpr Millis PRINT_DELAY = 1000ms;

} // namespace

RCPagrelBase::RCPagrelBase(RCPalette* palette) : m_kit(makeView<Pagrel>(this, palette))
{
    m_kit->setParentItem(this);
    m_kit->listen(PagrelEvent::SEARCH_STARTED, this, &RCPagrelBase::showSearchWait);
    m_kit->listen(PagrelEvent::NO_MORE_SEARCH_RESULTS, this, &RCPagrelBase::showSearchFinished);
    m_kit->listen(PagrelEvent::SEARCH_COMPLETED, this, [this] {
        if (m_searchWait)
            m_searchWait->close();
    });
}

void RCPagrelBase::printPaper()
{
    if (ReadOnly || m_kit->numPages() == 0)
        return;
    if (!PrintDialogEnabled)
        return printPaperRange({});

    auto* dialog = makeView<PrintRangeDialog>(this, m_kit->numPages());
    dialog->listen(PrintRangeDialog::PRINT, this, [this](const QString& range) {
        // The range is copied, since the dialog closes right after sending it.
        callLater(this, PRINT_DELAY, [this, range] { printPaperRange(range); });
    });
    dialog->center(this);
    dialog->open(Popup::Modal);
}

void RCPagrelBase::printPaperRange(const QString& range)
{
    // Parsed again against the pages there are now, as the document may have changed during the
    // delay. A range that does not parse prints nothing.
    if (const auto pages = PageExport::parseRange(range, m_kit->numPages()))
        PageExport::print(*m_kit, *pages);
}

void RCPagrelBase::setCurrentCursor(const QString& name)
{
    // Other names leave the mode as it is.
    if (name == "TextSelectorCursor" || name == "ArrowCursor")
        m_kit->setTextSelectEnabled(name == "TextSelectorCursor");
}

void RCPagrelBase::showSearchWait()
{
    // A repeated SEARCH_STARTED keeps the popup that is open instead of stacking another on it.
    if (m_searchWait && m_searchWait->isOpen())
        return;
    m_searchWait = ChoiceDialog::ask(this, localized("PerformingSearchPleaseWait"), localized("docSearch"),
                                     {{"bttnCancel", localized("Cancel")}}, [this](int) { m_kit->search().cancel(); });
    m_searchWait->center(this);
}

void RCPagrelBase::showSearchFinished()
{
    if (m_searchResult && m_searchResult->isOpen())
        return;
    m_searchResult = Alert::show(this, localized("Finishedsearching"), localized("Searchfinished"));
    m_searchResult->center(this);
}

void RCPagrelBase::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    IRCDocView::geometryChange(geometry, previous);
    m_kit->setSize(size());
}

void RCPagrelBase::keyPressEvent(QKeyEvent* event)
{
    // A key that is not accepted here travels on to the parent item, so other shortcuts keep
    // working.
    event->setAccepted(event->matches(QKeySequence::Copy) && !ReadOnly && !m_kit->CurrentlySelectedText().isEmpty());
    if (event->isAccepted())
        QGuiApplication::clipboard()->setText(m_kit->CurrentlySelectedText());
}

} // namespace mirvala
