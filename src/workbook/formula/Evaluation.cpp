/*
 * Runs a formula's tokens on a stack and pauses at each referenced cell that has a formula of its
 * own. runToNextFormula() hands that formula to the caller and resumes when called again; null
 * means that the tokens are used up and result() can be taken. Work is charged to the sheet's
 * formula budget along the way.
 */
#include "workbook/formula/Evaluation.h"

#include "workbook/formula/Functions.h"

namespace mirvala {

Evaluation::Evaluation(std::optional<TokenReader> tokens, const Sheet& sheet, CellAddress origin)
    : m_tokens(std::move(tokens)), m_sheet(sheet), m_origin(origin)
{
    // Paid in advance, and dearly: every token may sit on the stack while other formulas are calculated.
    constexpr int STEPS_PER_BYTE = 2;
    if (m_tokens)
        sheet.formulaBudget().spend(STEPS_PER_BYTE * m_tokens->remaining());
}

const Formula* Evaluation::runToNextFormula()
{
    while (m_tokens) {
        // The cells of a reference are searched before the next token runs, as that token may use
        // their values. m_referredCells keeps its place across calls, so the search resumes behind
        // the formula last returned.
        while (const Cell* cell = m_referredCells ? m_referredCells->next() : nullptr) {
            if (cell->formula)
                return cell->formula.get();
        }

        const auto token = m_tokens->next();
        if (!token)
            break;
        std::visit([this](const auto& kind) { run(kind); }, *token);
    }
    return nullptr;
}

CellValue Evaluation::result()
{
    return popValue();
}

void Evaluation::run(const Tokens::Constant& constant)
{
    push(constant.value);
}

void Evaluation::run(const Tokens::Reference& reference)
{
    m_stack.emplace_back(reference.range);
    m_referredCells.emplace(m_sheet, reference.range);
}

void Evaluation::run(const Tokens::Call& call)
{
    const auto operands = pop(call.argumentCount);
    push(Functions::call(call.function, Arguments(operands, m_sheet, m_origin)));
}

void Evaluation::run(const Tokens::JumpUnless& jump)
{
    if (!looselyEqual(popValue(), false))
        return;
    m_tokens->jump(jump.distance);

    // An IF without a second branch lands on its own call, whose two arguments are not on the stack.
    TokenReader ahead = *m_tokens;
    // Read from a copy. For IF(A1, 5) with A1 false, the copy finds the IF call; adopting it skips
    // the call, and the pushed false is its result. Otherwise m_tokens still stands before this
    // token, and the main loop runs it.
    const auto token = ahead.next();
    const auto* call = token ? std::get_if<Tokens::Call>(&*token) : nullptr;
    if (call && call->function == Functions::IF) {
        m_tokens = ahead;
        push(false);
    }
}

void Evaluation::run(const Tokens::Jump& jump)
{
    m_tokens->jump(jump.distance);
}

void Evaluation::run(const UnaryOperator* unary)
{
    // Without a function the operand stays on the stack untouched, even as a reference.
    if (unary->apply)
        push(unary->apply(popValue().toNumber()));
}

void Evaluation::run(const BinaryOperator* binary)
{
    // The right operand was pushed last: for 7-2, the 2 comes off first.
    const CellValue right = popValue();
    const CellValue left = popValue();
    push(binary->apply(left, right));
}

void Evaluation::push(CellValue value)
{
    if (const auto* text = value.as<QString>()) {
        checkTextLength(double(text->size()));
        m_sheet.formulaBudget().spend(text->size());
    }
    m_stack.emplace_back(std::move(value));
}

CellValue Evaluation::popValue()
{
    // Arguments turns an operand that is a reference into a value.
    return Arguments(pop(1), m_sheet, m_origin).value(0);
}

/// In formula order. What the stack lacks is missing, from the first on.
std::vector<Operand> Evaluation::pop(size_t count)
{
    m_sheet.formulaBudget().spend(qint64(count));
    std::vector<Operand> operands(count);
    // With 3 wanted and 2 on the stack, the last two places are filled and the first keeps its
    // default.
    for (auto operand = operands.rbegin(); operand != operands.rend() && !m_stack.empty(); ++operand) {
        *operand = std::move(m_stack.back());
        m_stack.pop_back();
    }
    return operands;
}

} // namespace mirvala
