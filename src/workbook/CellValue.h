// What a cell or a formula can hold, and how one kind of value turns into another.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

namespace mirvala {

class CellValue {
public:
    /// The missing value, such as an absent argument. An empty cell holds the empty text instead.
    CellValue() = default;
    CellValue(double number) : m_value(number) {}
    CellValue(int number) : m_value(double(number)) {}
    CellValue(bool truth) : m_value(truth) {}
    CellValue(QString text) : m_value(std::move(text)) {}
    CellValue(const char* text) : m_value(QString::fromUtf8(text)) {}
    CellValue(QDateTime date) : m_value(std::move(date)) {}

    /// The value if it is a `double`, `bool`, `QString` or `QDateTime` as asked, else null.
    template <typename Kind>
    const Kind* as() const
    {
        return std::get_if<Kind>(&m_value);
    }
    bool isMissing() const { return as<std::monostate>(); }

    /// A blank text gives 0; a missing value and a text that is no decimal number give NaN.
    double toNumber() const;
    QString toText() const;
    bool toTruth() const;

    /// Like toNumber(), but a blank text is no number either.
    std::optional<double> number() const;

    /// Same kind and same content. Formulas compare more loosely.
    bool operator==(const CellValue&) const = default;

private:
    std::variant<std::monostate, double, bool, QString, QDateTime> m_value;
};

} // namespace mirvala
