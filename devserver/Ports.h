// Where the local servers listen, all on the loopback address.
#pragma once

#include <QtGlobal>

namespace mirvala {

inline constexpr char LOOPBACK[] = "127.0.0.1";

struct Ports {
    quint16 portal = 8080;
    quint16 conference = 3428;
    quint16 media = 3035;
    quint16 documents = 8081;

    /// Lets the system choose free ones.
    static Ports any() { return {0, 0, 0, 0}; }
};

} // namespace mirvala
