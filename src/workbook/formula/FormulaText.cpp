/*
 * Turns tokens in reverse Polish order back into text with a stack of finished pieces. Constants
 * and references push a piece, while calls and operators pop their operands and push the joined
 * text. What is on top at the end is the whole formula.
 */
#include "workbook/formula/FormulaText.h"

#include "workbook/formula/Functions.h"
#include "workbook/formula/Operands.h"

#include <QStringList>

namespace mirvala {
namespace {

QString cellName(CellAddress cell)
{
    constexpr int LETTERS = 26;
    QString name;
    // Column 27 gives 27 / 26 = 1, an A, and then 27 % 26 = 1, a B: "AB". Two letters reach column
    // 701, "ZZ".
    if (cell.col >= LETTERS)
        name += QChar('A' + cell.col / LETTERS - 1);
    name += QChar('A' + cell.col % LETTERS);
    return name + QString::number(cell.row + 1);
}

class TextStack {
public:
    void operator()(const Tokens::Constant& constant)
    {
        QString text = constant.value.toText();
        if (constant.value.as<QString>())
            push('"' + text.replace('"', "\"\"") + '"');
        else
            push(constant.value.as<bool>() ? text.toUpper() : text);
    }

    void operator()(const Tokens::Reference& reference)
    {
        const QString first = cellName(reference.range.first);
        push(reference.isArea ? QString(first + ':' + cellName(reference.range.last)) : first);
    }

    void operator()(const Tokens::Call& call)
    {
        QStringList arguments;
        // The last argument is on top, so each one popped goes in front of those before it.
        for (int i = 0; i < call.argumentCount; ++i)
            arguments.prepend(pop());
        push(Functions::name(call.function) + '(' + arguments.join(',') + ')');
    }

    void operator()(const UnaryOperator* unary) { push(unary->prefix + pop() + unary->suffix); }

    void operator()(const BinaryOperator* binary)
    {
        // The right operand was pushed last. Popping it in a statement of its own fixes the order.
        const QString right = pop();
        push(pop() + binary->symbol + right);
    }

    // Both branches of an IF are written, so nothing is jumped over.
    void operator()(const Tokens::JumpUnless&) {}
    void operator()(const Tokens::Jump&) {}

    // Too few operands leave a gap in the text instead of an error.
    QString pop() { return m_texts.isEmpty() ? QString() : m_texts.takeLast(); }

private:
    void push(const QString& text)
    {
        checkTextLength(double(text.size()));
        m_texts += text;
    }

    QStringList m_texts;
};

} // namespace

QString formulaText(TokenReader tokens)
{
    TextStack stack;
    while (const auto token = tokens.next())
        std::visit(stack, *token);
    return '=' + stack.pop();
}

} // namespace mirvala
