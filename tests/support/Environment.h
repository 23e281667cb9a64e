// Where tests and benchmarks find their files and programs, and the surroundings that they run in.
#pragma once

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

/// No display, no sound card, no proxy and nothing of the user's. Call it before the application object is made.
void prepareHeadlessEnvironment();

} // namespace mirvala::test
