// The formula of a cell: its tokens, which give a value and a readable text.
#pragma once

#include "workbook/CellAddress.h"
#include "workbook/CellValue.h"
#include "workbook/WorkbookError.h"
#include "workbook/file/CodePage.h"
#include "workbook/file/Type.h"

namespace mirvala {

class Sheet;
class TokenReader;

class Formula {
public:
    /// The code page is that of the string tokens before BIFF8.
    Formula(int row, int col, QByteArray tokens, BIFFVersion version, const Sheet& sheet,
            CodePage codePage = CodePage());

    const int myRow;
    const int myCol;

    /// Calculated once, and again only after the sheet was edited. Throws WorkbookError.
    CellValue result() const;

    /// In A1 style, such as "=SUM(A1:B2)"; empty while a shared formula's tokens are missing. Throws WorkbookError.
    QString formula() const;

private:
    struct Running {};
    using Outcome = std::variant<Running, CellValue, WorkbookError>;

    void updateResult() const;
    void setOutcome(Outcome outcome) const;
    bool hasOutcome() const;

    /// The formula's own tokens or the shared ones that they name; nothing if those are missing.
    std::optional<TokenReader> tokens() const;

    QByteArray m_tokens;
    BIFFVersion m_version;
    const Sheet& m_sheet;
    CodePage m_codePage;

    mutable Outcome m_outcome;
    mutable std::optional<quint64> m_outcomeRevision;
};

} // namespace mirvala
