// The file of an animated presentation: slides with a picture for each step, and no code. See docs/documents.md.
#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace mirvala {

struct PresentationPackage {
    struct Slide {
        QString title;
        bool hidden = false;     ///< stepping passes over it
        QList<QByteArray> steps; ///< picture files; at least one

        bool operator==(const Slide&) const = default;
    };

    int version = 6; ///< of the player that it was made for: 5 or 6
    QSize slideSize;
    QList<Slide> slides; ///< at least one

    /// Nothing for a file that is no package.
    static std::optional<int> versionOf(const QByteArray& bytes);
    /// Throws DecodeError.
    static PresentationPackage read(const QByteArray& bytes);
    QByteArray write() const;

    bool operator==(const PresentationPackage&) const = default;
};

} // namespace mirvala
