// Converts files with LibreOffice, in a profile of its own so that any number of tests can do so at once.
#pragma once

#include <QTemporaryDir>

namespace mirvala::test {

class LibreOffice {
public:
    /// The extension of `fileName` says what `content` is. `target` is the result's extension, optionally followed
    /// by a filter and its options: "xls", "pdf", or CSV. Throws std::runtime_error if nothing comes of it.
    QByteArray convert(const QString& fileName, const QByteArray& content, const QString& target,
                       const QString& inputFilter = {}) const;

    /// The first sheet as it is shown: UTF-8, with commas between the cells.
    static constexpr const char* CSV = "csv:Text - txt - csv (StarCalc):44,34,76";

private:
    QTemporaryDir m_folder;
};

} // namespace mirvala::test
