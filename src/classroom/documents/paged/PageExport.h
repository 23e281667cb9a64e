// Takes pages out of the paged viewer, annotations included: as a picture, as a PDF file, or to the printer.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace mirvala {

class Pagrel;

namespace PageExport {

/// Asks where to save the current page, and proposes "TITLE_PAGE.png".
void savePicture(Pagrel& kit, const QString& title);
/// Asks where to save all pages, at the present zoom, and proposes "TITLE.pdf".
void savePdf(Pagrel& kit, const QString& title);

/// The pages that a text like "1-3, 7" names, or all for the empty text. Nothing if it names one that does not exist.
std::optional<QList<int>> parseRange(const QString& range, int pageCount);
/// Hands the pages to the system's default printer, and raises PagrelEvent::DOCUMENT_PRINTED once it has taken them.
void print(Pagrel& kit, const QList<int>& pages);

} // namespace PageExport
} // namespace mirvala
