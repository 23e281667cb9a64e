// Servers that are known by made-up names, some of whose addresses never answer.
#pragma once

#include "runtime/Dialer.h"

#include <QHash>

namespace mirvala::test {

/// Listens on a loopback address and never takes a call, with its queue full: the system then drops every further
/// call's packets, as a route that leads nowhere does.
class SilentListener {
public:
    SilentListener(const char* address, quint16 port);
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

private:
    int m_listener = -1;
    int m_fillers[3] = {};
};

/// Tells the sockets the addresses of made-up names for as long as it lives.
class Names {
public:
    explicit Names(QHash<QString, QList<QHostAddress>> known);
    ~Names();
    Names(const Names&) = delete;
    Names& operator=(const Names&) = delete;
};

} // namespace mirvala::test
