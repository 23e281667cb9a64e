// Where a paged document stands, as the status of its record tells the class.
#pragma once

#include <QByteArray>

namespace mirvala {

struct PageState {
    int page = 0; ///< from 1; 0 for none
    double horizontal = 0;
    double vertical = 0;
    double zoom = 1;
    int scaleMode = -1; ///< one of RCDocSharing's, or -1 for none

    /// Older clients send fewer fields, and the rest keep their defaults.
    static PageState read(const QByteArray& status);
    QByteArray write() const;

    bool operator==(const PageState&) const = default;
};

/// The row of the whiteboard table that holds the annotations of a page.
struct AnnotationKey {
    static constexpr int PAGE_BITS = 10;
    static constexpr int LAST_PAGE = (1 << PAGE_BITS) - 1;

    int tabID = 0;
    int page = 0; ///< from 1

    static AnnotationKey of(int rowId) { return {rowId >> PAGE_BITS, rowId & LAST_PAGE}; }
    /// One that does not fit would be taken for another page's.
    bool fits() const { return page >= 1 && page <= LAST_PAGE && tabID >= 0 && tabID < 1 << (31 - PAGE_BITS); }
    int rowId() const { return (tabID << PAGE_BITS) + page; }
};

} // namespace mirvala
