// What a document tab asks of the view inside it: the paged viewer, the presentation view or the picture viewer.
#pragma once

#include "classroom/documents/RCDocSharingEvent.h"
#include "toolkit/View.h"

#include <optional>

namespace mirvala {

/// Pages count from 1, and the zoom 1 is a page's natural size. A view ignores what it cannot do. Besides the topics
/// below its host hears RCDocSharingEvent's PROGRESS and PAGE_CHANGED.
class IRCDocView : public View {
    Q_OBJECT

public:
    static constexpr Topic<> DOCUMENT_LOADED{"onDocumentLoaded"};
    static constexpr Topic<> CURR_PAGE_CHANGED{"onCurrPageChanged"};
    /// Tells the user why nothing shows; the empty text takes that back.
    static constexpr Topic<QString> PROBLEM{"document.problem"};

    virtual void iPrintPaper() {}
    /// Saves the current page as a picture.
    virtual void iSavePaper() {}
    virtual void iSaveAllPaper() {}
    virtual void iAnnotationDisable(bool /*off*/) {}

    virtual void iScale(double /*zoom*/) {}
    virtual QString iScaleValue() const { return "1"; }
    virtual void iFitPage() {}
    virtual void iFitWidth() {}
    /// A finger drags the document. Whether it could move sideways.
    virtual bool iPan(QPointF /*distance*/) { return false; }

    virtual void iPreviousPage() {}
    virtual void iNextPage() {}
    /// "3", or "3-4" for two pages side by side.
    virtual QString iCurrPage() const { return "1"; }
    virtual void iGotoPage(int /*page*/) {}
    virtual QString iNumPages() const { return "1"; }

    virtual void iEditable(bool /*editable*/) {}
    /// A paged view may be told the page that the position counts from, which is its own current page otherwise.
    virtual void iSetLaserPenPosition(QPointF /*position*/, std::optional<int> /*fromPage*/ = std::nullopt,
                                      std::optional<int> /*holder*/ = std::nullopt)
    {
    }

    /// Whether clicks on it are meant for nobody, not even for the views around it.
    virtual bool swallowsClicks() const { return false; }
};

} // namespace mirvala
