// What the program asks of the machine's cameras, microphones and speaker, answered by a library of our own that is
// opened at the first use of a real device.
//
// That library alone links Qt Multimedia, which brings a dozen sound and codec libraries of its own. Linked into the
// program they were mapped and relocated at every start, though most starts never touch a device and those that do
// come to it long after the first screen. The library uses nothing of this layer: what it hands over are Qt's value
// types and the plain records below, and the threads, pacing, resampling and frame copies stay on this side.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace mirvala {

/// Changes with every change of the declarations below, which the program and the library must share.
inline constexpr int SYSTEM_DEVICE_INTERFACE = 1;

/// A camera's picture as the camera left it, valid only during the call that hands it over.
struct CameraPicture {
    int format = -1;   ///< An AVPixelFormat, or -1 (none) for a picture in a format that cannot be read.
    bool jpeg = false; ///< The bytes of one JPEG file in `data[0]`, `bytes` long, instead of planes.
    int width = 0;
    int height = 0;
    const uint8_t* data[4] = {};
    int linesize[4] = {};
    qsizetype bytes = 0;
};

/// A camera that runs; dropping it closes the camera.
class SystemCameraStream {
public:
    using Use = std::function<void(const CameraPicture& picture, qint64 capturedAtMs)>;

    virtual ~SystemCameraStream() = default;
    /// Hands the newest picture since the last call to `use`, if there was one. May be called on any thread.
    virtual void takeNewest(const Use& use) = 0;
};

/// A microphone that records 16-bit samples; made, used and dropped on one thread, which runs an event loop.
class SystemMicrophoneStream {
public:
    virtual ~SystemMicrophoneStream() = default;
    virtual int rate() const = 0;
    virtual int channels() const = 0;
    virtual bool stopped() const = 0;
    /// Appends what was recorded since the last call.
    virtual void readInto(QByteArray& bytes) = 0;
};

/// A speaker that plays interleaved 16-bit samples; made, used and dropped on one thread, which runs an event loop.
class SystemSpeakerStream {
public:
    virtual ~SystemSpeakerStream() = default;
    /// Also once the system has made another speaker its default: the sound goes where the system sends it.
    virtual bool stopped() const = 0;
    /// How many frames it takes now without blocking.
    virtual int framesFree() const = 0;
    virtual void write(const qint16* samples, int frames) = 0;
};

class SystemDeviceLibrary {
public:
    enum class Position { Unknown, Front, Back };

    /// A device as the system lists it; `device` stands for it when it is opened.
    struct Entry {
        QByteArray id;
        QString name;
        Position position = Position::Unknown;
        bool isDefault = false;
        std::shared_ptr<const void> device;
    };

    virtual ~SystemDeviceLibrary() = default;

    /// For the application's thread.
    virtual QList<Entry> cameras() = 0;
    virtual QList<Entry> microphones() = 0;
    /// Null if the system has no speaker.
    virtual std::shared_ptr<const void> defaultSpeaker() = 0;

    /// Opens the camera of that name, in the next pass of the calling thread's event loop; `error` is called on
    /// that thread. The camera goes on at its own rate and keeps only its newest picture.
    virtual std::unique_ptr<SystemCameraStream> openCamera(const QString& name, QSize size, int fps,
                                                           std::function<void(const QString&)> error) = 0;
    virtual std::unique_ptr<SystemMicrophoneStream> openMicrophone(const std::shared_ptr<const void>& device,
                                                                   int bufferMs) = 0;
    virtual std::unique_ptr<SystemSpeakerStream> openSpeaker(const std::shared_ptr<const void>& device, int rate,
                                                             int channels, int bufferMs) = 0;
};

/// The library beside the program, opened by the first call; null, once an error is logged, if it cannot be
/// opened. For the application's thread.
SystemDeviceLibrary* systemDeviceLibrary();

/// Opens the library at `path`; null, with the reason in `error`, if it cannot be opened.
SystemDeviceLibrary* openSystemDeviceLibrary(const QString& path, QString& error);

} // namespace mirvala

/// The one function that the library exports; null if the library was built from another version of this header.
extern "C" mirvala::SystemDeviceLibrary* mirvala_system_devices(int interfaceVersion);
