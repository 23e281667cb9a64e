// What the client asks of the system around it. Tests replace the members that they care about.
#pragma once

#include <QStringList>
#include <QUrl>

#include <functional>

class QObject;

namespace mirvala {

struct FileRequest {
    QString title;
    QStringList filters; ///< such as "Pictures (*.png *.jpg)"
    QString saveAs;      ///< the suggested name of a file to write; empty asks for a file to read
};

struct NetworkInterface {
    QString name;
    bool active = false;
};

struct Platform {
    /// Calls back with the chosen path, or with "" when the user cancels; not at all once the owner has died.
    std::function<void(QObject* owner, const FileRequest&, std::function<void(const QString& path)>)> chooseFile;
    /// Hands any address to the system; false when it has nothing to open it with. For one from outside use openLink().
    std::function<bool(const QUrl&)> openUrl;
    std::function<QList<NetworkInterface>()> networkInterfaces;
    /// Keeps the screen from locking for the rest of the process.
    std::function<void()> keepAwake;
    /// Ends the application once the current event has been handled.
    std::function<void()> quit;

    /// The real thing.
    static Platform system();
};

Platform& platform();

/// Opens an address in the browser if it may be opened at all; false when it may not. A system without a browser opens
/// nothing: the user who asked for the page is told so over `asker`, when there is one.
bool openLink(const QUrl& address, QObject* asker = nullptr);

} // namespace mirvala
