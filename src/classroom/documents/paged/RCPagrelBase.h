// Holds the paged viewer kit, and adds what users do with any document: copying, printing and searching.
#pragma once

#include "classroom/documents/IRCDocView.h"
#include "classroom/documents/paged/Pagrel.h"

namespace mirvala {

class Popup;

class RCPagrelBase : public IRCDocView {
    Q_OBJECT

public:
    /// For navigation, view modes and search, which need nothing added.
    Pagrel& viewer() const { return *m_kit; }

    /// Stops printing and copying.
    bool ReadOnly = false;
    /// Whether printing asks for a range of pages first.
    bool PrintDialogEnabled = true;

    void printPaper();
    /// A range like "1-3, 7"; all pages for the empty text.
    void printPaperRange(const QString& range);
    /// "TextSelectorCursor" or "ArrowCursor".
    void setCurrentCursor(const QString& name);

protected:
    explicit RCPagrelBase(RCPalette* palette);

    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSearchWait();
    void showSearchFinished();

    Pagrel* m_kit;
    QPointer<Popup> m_searchWait;
    QPointer<Popup> m_searchResult;
};

} // namespace mirvala
