/*
 * Writes the given bytes to a file, has a headless soffice process convert it into an output
 * folder and returns the bytes of the result. The source and the profile stay in the object's
 * folder from one call to the next, while the output folder lasts for one call. Failures are told
 * by std::runtime_error.
 */
#include "support/LibreOffice.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <stdexcept>

namespace mirvala::test {

QByteArray LibreOffice::convert(const QString& fileName, const QByteArray& content, const QString& target,
                                const QString& inputFilter) const
{
    constexpr int TIME_LIMIT_MS = 300'000;

    QFile source(m_folder.filePath(fileName));
    if (!source.open(QIODevice::WriteOnly) || source.write(content) != content.size())
        throw std::runtime_error("cannot write " + source.fileName().toStdString());
    // Flushes what QFile still buffers, so that soffice reads the whole content.
    source.close();

    const QTemporaryDir output;
    const QString profile = QUrl::fromLocalFile(m_folder.filePath("profile")).toString(QUrl::FullyEncoded);

    // Numbers and dates are shown in the way of the locale.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");

    QStringList arguments = {"-env:UserInstallation=" + profile, "--headless"};
    if (!inputFilter.isEmpty())
        arguments += "--infilter=" + inputFilter;
    arguments += {"--convert-to", target, "--outdir", output.path(), source.fileName()};

    QProcess office;
    office.setProcessEnvironment(environment);
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start("soffice", arguments);
    // False when soffice cannot be started as well as when five minutes have passed; in the second
    // case the destructor of `office` kills it.
    if (!office.waitForFinished(TIME_LIMIT_MS))
        throw std::runtime_error("soffice: " + office.errorString().toStdString());

    // It exits with 0 even when it could not load the file.
    QFile result(output.filePath(QFileInfo(fileName).completeBaseName() + '.' + target.section(':', 0, 0)));
    // For "marks.old.xlsx" and the target CSV this is "marks.old.csv": only the last extension
    // goes, and the target counts up to its first colon.
    if (!result.open(QIODevice::ReadOnly))
        throw std::runtime_error("soffice converted nothing: " + office.readAll().toStdString());
    return result.readAll();
}

} // namespace mirvala::test
