/*
 * Calculates the value of a cell's formula on demand and writes its text. A caller's result()
 * finds either a stored outcome of the sheet's current revision or starts updateResult(), which
 * runs evaluations on its own stack and stores a value or an error for each formula it finishes.
 * Both the value and the text start from tokens(), which follows a pointer to shared tokens.
 */
#include "workbook/formula/Formula.h"

#include "workbook/Sheet.h"
#include "workbook/formula/Evaluation.h"
#include "workbook/formula/FormulaText.h"

namespace mirvala {

Formula::Formula(int row, int col, QByteArray tokens, BIFFVersion version, const Sheet& sheet, CodePage codePage)
    : myRow(row), myCol(col), m_tokens(std::move(tokens)), m_version(version), m_sheet(sheet),
      m_codePage(std::move(codePage))
{
}

CellValue Formula::result() const
{
    if (!hasOutcome())
        updateResult();

    if (const auto* error = std::get_if<WorkbookError>(&m_outcome))
        throw *error;
    // Only a formula still on the pending stack has this outcome, so asking for it means a circle.
    if (std::holds_alternative<Running>(m_outcome))
        throw WorkbookError("A formula refers to its own result", WorkbookError::Kind::Formula);
    return std::get<CellValue>(m_outcome);
}

QString Formula::formula() const
{
    const auto reader = tokens();
    return reader ? formulaText(*reader) : QString();
}

// A running total can chain tens of thousands of cells, more than the call stack holds. So an evaluation pauses at
// a reference to a formula without an outcome, and that one goes on top of a stack of our own.
void Formula::updateResult() const
{
    struct Pending {
        const Formula* formula;
        std::optional<Evaluation> evaluation = std::nullopt;
    };
    std::vector<Pending> pending;
    pending.push_back({this});

    while (!pending.empty()) {
        // These references die when push_back moves the entries, so the loop goes straight back
        // here after a push.
        auto& [formula, evaluation] = pending.back();
        try {
            if (!evaluation) {
                // Running counts as an outcome, so a formula that is needed again while it runs is
                // not pushed a second time.
                formula->setOutcome(Running{});
                evaluation.emplace(formula->tokens(), formula->m_sheet, CellAddress{formula->myRow, formula->myCol});
            }
            if (const Formula* needed = evaluation->runToNextFormula()) {
                if (!needed->hasOutcome())
                    pending.push_back({needed});
                continue;
            }
            formula->setOutcome(evaluation->result());
        } catch (const WorkbookError& error) {
            // An error is kept like a value, and result() throws it again for each caller until
            // the sheet changes.
            formula->setOutcome(error);
        }
        pending.pop_back();
    }
}

void Formula::setOutcome(Outcome outcome) const
{
    m_outcome = std::move(outcome);
    m_outcomeRevision = m_sheet.revision();
}

bool Formula::hasOutcome() const
{
    // Before the first calculation the revision is empty, which equals no number.
    return m_outcomeRevision == m_sheet.revision();
}

std::optional<TokenReader> Formula::tokens() const
{
    const auto readerOf = [this](const QByteArray& bytes) {
        return TokenReader(bytes, m_version, {myRow, myCol}, m_codePage);
    };

    const auto base = readerOf(m_tokens).sharedFormulaBase();
    if (!base)
        return readerOf(m_tokens);

    const auto cell = m_sheet.values().find(*base);
    if (cell == m_sheet.values().end() || cell->second.sharedTokens.isEmpty())
        return std::nullopt;
    // Shared tokens are read with this cell's own position, so their relative references shift
    // with it.
    return readerOf(cell->second.sharedTokens);
}

} // namespace mirvala
