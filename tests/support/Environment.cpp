#include "support/Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace mirvala::test {

QString sourcePath(const QString& relative)
{
    return MIRVALA_SOURCE_DIR "/" + relative;
}

QString programPath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + '/' + name;
}

QString scratchPath(const QString& name)
{
    // A test run again in a process of its own ends that process with _Exit, past every destructor, so such a process
    // keeps its files in a folder inside the one of the test that started it, which goes when that test ends.
    static const QTemporaryDir folder([] {
        const QString outer = qEnvironmentVariable("MIRVALA_TEST_SCRATCH");
        return outer.isEmpty() || !QDir(outer).exists() ? QDir::temp().filePath("mirvala-XXXXXX")
                                                        : outer + "/inner-XXXXXX";
    }());
    static const bool inherited = qputenv("MIRVALA_TEST_SCRATCH", folder.path().toLocal8Bit());
    Q_UNUSED(inherited);
    return folder.filePath(name);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

QString writeScratchFile(const QString& name, const QByteArray& content)
{
    QFile file(scratchPath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    return file.fileName();
}

ScopedVariable::ScopedVariable(const char* name, const QByteArray& value) : m_name(name), m_before(qgetenv(name))
{
    value.isNull() ? qunsetenv(name) : qputenv(name, value);
}

ScopedVariable::~ScopedVariable()
{
    m_before.isNull() ? qunsetenv(m_name) : qputenv(m_name, m_before);
}

FullDisk::FullDisk(qint64 bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_before = qint64(limit.rlim_cur);
    // Past the limit the kernel also sends SIGXFSZ, which would end the process instead of failing the write.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot limit the size of files");
}

FullDisk::~FullDisk()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_before);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_signal);
}

void prepareHeadlessEnvironment()
{
    // Only an X display's programs take the direction of their typing from the locale, as a desktop does.
    const QByteArray display = qgetenv(MACHINE_DISPLAY);
    qputenv("QT_QPA_PLATFORM", display.isEmpty() ? "offscreen" : "xcb");
    qputenv("QT_QUICK_BACKEND", "software");
    // A test's finger is faster than any frame, and Qt Quick would merge its whole stroke into one move.
    qputenv("QML_NO_TOUCH_COMPRESSION", "1");
    // A test of how the program meets a computer set up in another language starts a copy of itself in that locale,
    // on a display of its own.
    const QByteArray locale = qgetenv(MACHINE_LOCALE);
    qputenv("LC_ALL", locale.isEmpty() ? QByteArray("C.UTF-8") : locale);
    qputenv("no_proxy", "127.0.0.1,localhost");
    display.isEmpty() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", display);
    qunsetenv("WAYLAND_DISPLAY");
    for (const char* variable : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = scratchPath(QString(variable).toLower());
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, folder.toLocal8Bit());
    }
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace mirvala::test
