// The one error that reading, evaluating or writing a workbook raises.
#pragma once

#include <QString>

#include <stdexcept>

namespace mirvala {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace mirvala
