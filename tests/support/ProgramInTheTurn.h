// Another program of the same user, saving in the folder where this one saves.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>
#include <sys/types.h>

namespace mirvala::test {

/// A second program of the user, forked: it takes the turn of the saves in `folder`, as the program's saves take it,
/// holds it for `hold` and writes `content` over the existing `file` before it ends, as one that read the file and
/// saves its change. Made once the other holds the turn. The child makes only calls that are safe in the child of a
/// program with threads.
class ProgramInTheTurn {
public:
    ProgramInTheTurn(const QString& folder, const QString& file, const QByteArray& content,
                     std::chrono::milliseconds hold);
    ~ProgramInTheTurn();
    ProgramInTheTurn(const ProgramInTheTurn&) = delete;
    ProgramInTheTurn& operator=(const ProgramInTheTurn&) = delete;

    /// Whether the other program took the turn.
    bool holds() const { return m_holds; }
    /// Waits for the other program to end: whether it wrote the file.
    bool wrote();

private:
    pid_t m_pid = -1;
    bool m_holds = false;
    std::optional<bool> m_wrote;
};

} // namespace mirvala::test
