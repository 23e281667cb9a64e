// DES (FIPS 46-3) as VNC authentication uses it: the bits of each key byte are mirrored.
#pragma once

#include <QByteArray>

#include <array>

namespace mirvala {

/// It only ever sees two blocks for each connection, so it follows the standard's tables bit by bit.
class DesCipher {
public:
    /// The first 8 bytes count; missing ones are 0.
    explicit DesCipher(const QByteArray& key);

    /// Whole blocks of 8 bytes, each by itself.
    QByteArray encrypt(const QByteArray& blocks) const;

private:
    quint64 encryptBlock(quint64 block) const;

    std::array<quint64, 16> encryptKeys;
};

} // namespace mirvala
