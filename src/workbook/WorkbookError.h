// The one error that reading, evaluating or writing a workbook raises.
#pragma once

#include <QString>

#include <stdexcept>

namespace mirvala {

/// Its message is the detail, in English, for the log; its kind is what a person who chose the file can be told.
class WorkbookError : public std::runtime_error {
public:
    enum class Kind { Damaged, NotAWorkbook, Protected, TooLarge, Formula, CodePage };

    explicit WorkbookError(const QString& message, Kind kind = Kind::Damaged)
        : std::runtime_error(message.toStdString()), m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace mirvala
