#include "toolkit/popups/FileChooser.h"

#include <QDir>

namespace mirvala {

void FileChooser::ask(QObject* owner, const FileRequest& request, Chosen chosen)
{
    auto* chooser = makeView<FileChooser>(owner, request, std::move(chosen));
    chooser->deleteOnClose();
    chooser->open();
}

QUrl FileChooser::folder() const
{
    return QUrl::fromLocalFile(QDir::homePath());
}

void FileChooser::finish(const QUrl& file)
{
    const Chosen chosen = std::exchange(m_chosen, {});
    // The answer may end the chooser's owner, and with it the chooser, while its dialog's handler still runs: a
    // chooser that goes when it closes leaves its owner first and goes later.
    if (deletesOnClose())
        setParent(nullptr);
    close();
    // A name typed into the dialog comes back as a bare path, without the file scheme of a picked one.
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.isRelative() ? file.path() : QString();
    if (chosen)
        chosen(path);
}

} // namespace mirvala
