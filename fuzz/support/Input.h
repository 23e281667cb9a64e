// What the fuzz targets share: a quiet log, an event loop for the objects that need one, and the input as bytes.
#pragma once

#include "foundation/Log.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace mirvala::fuzzing {

/// Log lines would only slow the run down and fill the disk.
inline void quietLog()
{
    Log::configure({.level = "suppress", .filter = ""});
}

/// For targets whose objects post events or start timers: made on the first input and kept for the whole run.
inline void needEventLoop()
{
    static int argc = 0;
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, nullptr);
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace mirvala::fuzzing
