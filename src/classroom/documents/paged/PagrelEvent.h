// The events of the paged viewer.
#pragma once

#include "runtime/Events.h"

#include <QPointF>

namespace mirvala {

/// Besides these the kit raises IRCDocView's topics, RCDocSharingEvent::PROGRESS and RCToolBarEvent::LASER_PEN.
namespace PagrelEvent {

inline constexpr Topic<> DOCUMENT_LOADING{"onDocumentLoading"};
/// Carries the reason, for the log.
inline constexpr Topic<QString> DOCUMENT_LOADED_ERROR{"onDocumentLoadedError"};
// These carry the page.
inline constexpr Topic<int> PAGE_LOADING{"onPageLoading"};
inline constexpr Topic<int> PAGE_LOADED{"onPageLoaded"};
inline constexpr Topic<int> ERROR_LOADING_PAGE{"onErrorLoadingPage"};

inline constexpr Topic<> FIT_MODE_CHANGED{"onFitModeChanged"};
inline constexpr Topic<> VIEW_MODE_CHANGED{"onViewModeChanged"};
inline constexpr Topic<> CURSOR_MODE_CHANGED{"onCursorModeChanged"};
inline constexpr Topic<> DOCUMENT_PRINTED{"onDocumentPrinted"};
/// The user's drawing on a page is about to be read for the class; carries the page.
inline constexpr Topic<int> ANNOTATION_TO_BE_READ{"onAnnotationToBeRead"};

// The viewer does not pass these on.
inline constexpr Topic<> PAPER_POSITION_CHANGED{"onPaperPositionChanged"};
inline constexpr Topic<int> ANNOTATION_DRAWN{"onAnnotationDrawn"}; ///< carries the page
inline constexpr Topic<> SEARCH_STARTED{"onDownloadingSearchResult"};
inline constexpr Topic<> SEARCH_COMPLETED{"onDownloadSearchResultCompleted"};
inline constexpr Topic<> NO_MORE_SEARCH_RESULTS{"onNoMoreSearchResults"};

} // namespace PagrelEvent

namespace RCPagrelEvent {
/// Carries the horizontal and the vertical scroll position.
inline constexpr Topic<QPointF> POSITION_CHANGE{"RCPagrelEvent_Scroll_Change"};
} // namespace RCPagrelEvent

} // namespace mirvala
