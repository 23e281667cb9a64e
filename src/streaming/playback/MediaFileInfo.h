// What is known of a media file once it is opened, or why it cannot be played.
#pragma once

#include <QSize>
#include <QString>

namespace mirvala {

struct MediaFileInfo {
    double duration = 0;     ///< In seconds; 0 if the file does not say.
    QSize pictureSize{0, 0}; ///< Empty for sound alone.
    bool hasSound = false;
};

struct MediaFileError {
    enum Kind {
        NotFound, ///< It could not be fetched at all.
        Damaged,  ///< It is no playable mp4, flv or mp3.
        Broken,   ///< The download broke off.
    };

    Kind kind = NotFound;
    QString description{};
};

} // namespace mirvala
