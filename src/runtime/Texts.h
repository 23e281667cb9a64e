// The text bundle "meeting": every shown text, looked up by key. tools/texts adds to it.
#pragma once

#include <QString>
#include <QStringView>

namespace mirvala {

/// Chooses "zh_CN" or "en_US": for the texts, and for the dates and numbers that Qt writes out.
void setTextLocale(const QString& locale);

/// The text of a key; fill its %1, %2 with QString::arg(). QML uses qsTrId(). A key in a table is marked with
/// QT_TRID_NOOP so that the tests can find it. An unknown key warns and is returned as it is.
QString localized(const QString& key);

/// A person's name to set among the program's own words. A name written right to left, or holding direction controls,
/// is set apart from them, and led by a left-to-right mark, so that the line still reads in its language's order and
/// from the left: "محمد to me", never "to me محمد". Any other name comes back as it is.
QString nameAmongWords(const QString& name);

/// The last place at or before `at` where a text may be cut without parting what a reader takes for one character: a
/// flag, a family, a face and its colour, a letter and its accents. 0 where the first character already reaches past
/// it.
qsizetype characterBoundaryBefore(QStringView text, qsizetype at);

/// A paragraph of words written by a person, to show in a text editor. Such an editor lays out a paragraph with no
/// letter of either direction, such as "12:30 - 3,5", in the direction of the computer's own language, and on an Arabic
/// or a Persian computer it read "3,5 - 12:30": that paragraph is led by a left-to-right mark, as the program's
/// languages write. Any other paragraph follows its first letter, and comes back as it is.
QString paragraphAsWritten(const QString& text);
/// The words that paragraphAsWritten() gave a paragraph for, without the mark that it led them with: what a reader
/// copies out of the paragraph is what was written. Any other text comes back as it is.
QString writtenParagraph(const QString& shown);

/// A name that a peer wrote, such as a member's or a document's, as every list, bar and title shows it: on one line.
/// A break or another control character in it becomes a blank, so that it neither spills over the rows below nor sets
/// lines of its own under the program's words, where they would pass for them.
QString onOneLine(QString name);

} // namespace mirvala
