// What the layer knows of a camera or a microphone before opening it, and the two sources of such lists.
#pragma once

#include "streaming/codec/Resampler.h"
#include "streaming/codec/VideoFrame.h"

#include <QList>
#include <QString>

#include <functional>

namespace mirvala {

/// A running capture; dropping it closes the device and ends the calls to its handler.
using Capture = std::shared_ptr<void>;

enum class CameraPosition { Unknown, Front, Back };

struct CameraInfo {
    /// Called on a worker with an upright picture of any size and format.
    using Handler = std::function<void(const VideoFrame& frame, qint64 capturedAtMs)>;

    QByteArray id;
    QString name;
    CameraPosition position = CameraPosition::Unknown;
    bool isDefault = false;
    std::function<Capture(QSize size, int fps, Handler handler)> open;
};

struct MicrophoneInfo {
    /// Called on a worker with mono samples at the speech rate; with none when the device has stopped giving sound.
    using Handler = std::function<void(const Samples& samples)>;

    QByteArray id;
    QString name;
    bool isDefault = false;
    bool hearsRoom = true; ///< False for a generated tone, which has no echo or noise to remove.
    std::function<Capture(Handler handler)> open;
};

/// The first call of either starts Qt Multimedia.
QList<CameraInfo> systemCameras();
QList<MicrophoneInfo> systemMicrophones();

QList<CameraInfo> testCameras();
QList<MicrophoneInfo> testMicrophones();

} // namespace mirvala
