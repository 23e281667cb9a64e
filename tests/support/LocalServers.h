// The stand-in servers inside the test's own process, on free ports.
#pragma once

#include "devserver/DevServer.h"

namespace mirvala::test {

/// They answer only while the test waits through waitUntil() or settle().
class LocalServers : public DevServer {
public:
    LocalServers();

    /// Starts the plug-in programs on free ports and points the settings at them.
    void startPlugins();

    /// Writes a settings file that points a client at these servers, with further lines at its end.
    QString settingsFile(const QString& moreLines = {});

    /// Fills this process's Config as entering the class would.
    void configureFor(UserType type, const QString& userName, const QString& number = Portal::DEMO_CLASS);
};

} // namespace mirvala::test
