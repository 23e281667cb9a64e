// Whether a lock file that a program of ours holds for what it keeps on disk still belongs to a running program.
#pragma once

#include <QString>

namespace mirvala {

/// True while another program on this computer holds the lock at `path`. A lock that nobody holds any more is removed
/// as it is found, since the key it stands for is never given again; one written on another computer that shares this
/// folder cannot be told from one left there, and is taken as free, lest what it keeps wait for good. Never asked of
/// a lock that this program holds: closing the file would let go of what a network share keeps for it.
bool heldByAnotherProgram(const QString& path);

} // namespace mirvala
