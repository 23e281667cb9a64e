// The file dialogs that the host's and the presenter's controls open.
#pragma once

#include "toolkit/Platform.h"

#include <functional>

class QObject;

namespace mirvala {

/// Asks as Platform::chooseFile does, for a user who shares as host or presenter. The dialog goes with the role: once
/// the user holds neither, closeFileDialogsOfLostRole() closes it and it answers as cancelled.
void choosePresentersFile(QObject* owner, const FileRequest& request, std::function<void(const QString& path)> chosen);

/// Closes, each with a cancel, the dialogs of choosePresentersFile() while the user is neither host nor presenter.
void closeFileDialogsOfLostRole();

} // namespace mirvala
