// Where tests and benchmarks find their files and programs, and the surroundings that they run in.
#pragma once

#include <QByteArray>
#include <QString>

namespace mirvala::test {

/// A path in the repository, such as "tests/rfb/fixtures/tight.bin" or "build/peers/usr/sbin/nginx".
QString sourcePath(const QString& relative);
/// A program of this build, such as "mirvala-devserver".
QString programPath(const QString& name);
/// A path in a temporary folder that goes with the process.
QString scratchPath(const QString& name);

QByteArray readFile(const QString& path);
/// Writes a file into the temporary folder and returns its path.
QString writeScratchFile(const QString& name, const QByteArray& content);

/// While it lives, no file that this process writes grows beyond `bytes`: a write past that fails as it does on a
/// full disk, also for root.
class FullDisk {
public:
    explicit FullDisk(qint64 bytes = 0);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    qint64 m_before = 0;
    void (*m_signal)(int) = nullptr;
};

/// Sets an environment variable, or clears it when `value` is null, for its own life.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value);
    ScopedVariable(const char* name, const char* value) : ScopedVariable(name, QByteArray(value)) {}
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    QByteArray m_before;
};

/// The locale that a test program takes in place of the neutral one, as `LC_ALL` gives it to a program; unset, none.
inline constexpr char MACHINE_LOCALE[] = "MIRVALA_TEST_MACHINE_LOCALE";
/// The X display of such a program, in place of none.
inline constexpr char MACHINE_DISPLAY[] = "MIRVALA_TEST_MACHINE_DISPLAY";

/// No display, no sound card, no proxy and nothing of the user's. Call it before the application object is made.
void prepareHeadlessEnvironment();

} // namespace mirvala::test
