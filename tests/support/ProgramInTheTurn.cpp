/*
 * Forks a child that locks a folder, waits and then overwrites a file, so that a test can meet
 * another process in the middle of its save. The child reports the lock through a pipe, for which
 * the constructor waits, and the outcome of the write through its exit status.
 */
#include "support/ProgramInTheTurn.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mirvala::test {

ProgramInTheTurn::ProgramInTheTurn(const QString& folder, const QString& file, const QByteArray& content,
                                   std::chrono::milliseconds hold)
{
    // Encoded before the fork, because the child must not allocate memory: another thread may have
    // held the allocator's lock at that moment.
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray fileName = QFile::encodeName(file);
    int holding[2];
    if (::pipe(holding) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        const int turn = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY);
        if (turn < 0 || ::flock(turn, LOCK_EX) != 0)
            ::_exit(1);
        const char nothing = 0;
        if (::write(holding[1], &nothing, 1) != 1)
            ::_exit(1);
        ::usleep(useconds_t(hold.count()) * 1000);
        // The folder is still locked here; the lock ends with the child, after the write.
        const int written = ::open(fileName.constData(), O_WRONLY | O_TRUNC);
        const bool whole =
            written >= 0 && ::write(written, content.constData(), size_t(content.size())) == content.size();
        ::_exit(whole ? 0 : 1);
    }
    char nothing = 0;
    m_holds = m_pid > 0 && ::read(holding[0], &nothing, 1) == 1;
    ::close(holding[0]);
    ::close(holding[1]);
}

ProgramInTheTurn::~ProgramInTheTurn()
{
    wrote();
}

bool ProgramInTheTurn::wrote()
{
    // A child can be waited for only once, so the answer is kept for later calls, the destructor's
    // among them.
    if (!m_wrote) {
        int status = 0;
        m_wrote = m_pid > 0 && ::waitpid(m_pid, &status, 0) == m_pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return *m_wrote;
}

} // namespace mirvala::test
