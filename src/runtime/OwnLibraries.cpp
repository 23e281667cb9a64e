/*
 * Opens a library lying beside the program and looks up one function in it, reporting failure
 * through a null result and a reason.
 */
#include "runtime/OwnLibraries.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace mirvala {

QString ownLibraryPath(const QString& fileName)
{
    return QCoreApplication::applicationDirPath() + '/' + fileName;
}

void* ownLibraryEntry(const QString& path, const char* entry, QString& error)
{
    // RTLD_NOW makes an unresolved function fail here, with a reason, not at its first call.
    void* const handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    void* const function = dlsym(handle, entry);
    if (!function)
        error = path + " is not the library that was looked for: it has no " + entry;
    return function;
}

} // namespace mirvala
