// Whether a lock file that a program of ours holds for what it keeps on disk still belongs to a running program.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace mirvala {

/// True while another program holds the lock at `path`: one on this computer, or one on another computer that shares
/// this folder through a network share that carries locks. A lock that nobody on this computer holds any more is
/// removed as it is found, since the key it stands for is never given again; one written on another computer whose
/// share cannot say whether it is held is taken as free, lest what it keeps wait for good. Never asked of a lock that
/// this program holds: closing the file would let go of what a network share keeps for it.
bool heldByAnotherProgram(const QString& path);

/// The lock, beside the local store, that a program holds while it keeps something under `key` in the store's entry
/// `storeName`.
QString lockOf(const QString& storeName, const QString& key);
/// Takes the lock at `path` for this program, for its owner alone to read. None where the folder takes no lock: what
/// it stands for is kept all the same.
std::unique_ptr<QLockFile> takeLock(const QString& path);

} // namespace mirvala
