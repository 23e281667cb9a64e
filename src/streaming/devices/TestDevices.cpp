/*
 * Simulates cameras and microphones by drawing pictures and computing sine tones in callbacks run
 * by DeviceThread. The MediaDevices setters write state shared across the file: plug flags, names,
 * pitches, a clock ratio and a held-up picture. testCameras() and testMicrophones() read flags and
 * names on each call and return descriptions whose `open` function starts a capture. An open
 * camera keeps reading its flag and the picture, whereas an open microphone keeps the pitch and
 * clock it started with.
 */
#include "streaming/MediaDevices.h"
#include "streaming/MediaTime.h"
#include "streaming/TestSignals.h"
#include "streaming/codec/SpeechFrame.h"
#include "streaming/devices/DeviceInfo.h"
#include "streaming/devices/DeviceThread.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <numbers>
#include <optional>

namespace mirvala {
namespace {

constexpr double TONE_AMPLITUDE = 0.4;
constexpr int STEPPING_MICROPHONE = 2;

std::mutex heldUpMutex;
QImage heldUp;
std::atomic<bool> camerasPluggedIn[] = {true, true};
std::atomic<bool> microphonesPluggedIn[] = {true, true, true};
std::atomic<double> microphoneClock = 1;
std::atomic<double> microphonePitches[] = {testsignals::MICROPHONE_PITCHES[0], testsignals::MICROPHONE_PITCHES[1]};

/// Names given in place of the usual ones; the environment may give some before the first look-up.
struct GivenNames {
    std::optional<QString> cameras[2];
    std::optional<QString> microphones[3];
};

template <size_t N>
void takeNames(std::optional<QString> (&names)[N], const char* variable)
{
    if (!qEnvironmentVariableIsSet(variable))
        return;
    const QStringList lines = qEnvironmentVariable(variable).split('\n');
    for (size_t number = 0; number < N && number < size_t(lines.size()); ++number)
        names[number] = lines[qsizetype(number)];
}

GivenNames& givenNames()
{
    // The environment is read once, on the first call. The naming setters come through here too,
    // so a name set by them is never overwritten by the environment afterwards.
    static GivenNames names = [] {
        GivenNames fromEnvironment;
        takeNames(fromEnvironment.cameras, "MIRVALA_TEST_CAMERAS");
        takeNames(fromEnvironment.microphones, "MIRVALA_TEST_MICROPHONES");
        return fromEnvironment;
    }();
    return names;
}

QImage scene(QSize size, int camera, qint64 now)
{
    const std::lock_guard lock(heldUpMutex);
    // A held-up picture is returned at its own size; `size` matters only for drawn ones.
    return heldUp.isNull() ? testsignals::drawPicture(size, camera, now) : heldUp;
}

/// Known by number and name: a school's identical cameras share a name, and a camera renamed is another device.
CameraInfo testCamera(int number, const QString& usualName, CameraPosition position)
{
    const QString name = givenNames().cameras[number].value_or(usualName);
    // Pulled out, a real camera's stream ends for good: plugged in again, it has to be opened again.
    const auto open = [number](QSize size, int fps, const CameraInfo::Handler& handler) -> Capture {
        // Whole milliseconds: 30 fps gives an interval of 33. `fps` must not be 0. The outer
        // lambda builds the callback for each frame, which carries its own `ended`.
        return std::make_shared<DeviceThread>(1000 / fps, [=] {
            return [=, ended = false]() mutable {
                // The assignment inside the condition latches: once the flag has been seen false,
                // `ended` stays true and plugging in again does not revive this capture.
                if (ended || (ended = !camerasPluggedIn[number]))
                    return;
                // One reading of the clock serves both the drawing and the timestamp, so the two
                // agree.
                const qint64 now = mediaNowMs();
                handler(VideoFrame::fromImage(scene(size, number, now)), now);
            };
        });
    };
    return {"test camera " + QByteArray::number(number) + ':' + name.toUtf8(), name, position, number == 0, open};
}

/// A tone of the microphone's pitch; the stepping microphone's loudness follows the media clock.
MicrophoneInfo testMicrophone(int number)
{
    const bool stepping = number == STEPPING_MICROPHONE;
    const auto open = [number, stepping](const MicrophoneInfo::Handler& handler) -> Capture {
        // Read when the capture opens, so later tuning or clock changes reach only microphones
        // opened after them.
        const double hertz = stepping ? testsignals::STEPPING_MICROPHONE_PITCH : microphonePitches[number].load();
        // The phase step uses the nominal rate and the pacer the scaled one: a ratio of 1.01 asks
        // for 1% more samples a second but leaves the samples in each cycle unchanged.
        const double step = 2 * std::numbers::pi * hertz / SpeechFrame::RATE;
        const int rate = qRound(SpeechFrame::RATE * microphoneClock.load());
        return std::make_shared<DeviceThread>(SpeechFrame::DURATION_MS, [=] {
            // The phase lives on between calls, so the sine runs on smoothly from one block to the
            // next.
            return [=, pacer = SamplePacer(rate), phase = 0.0]() mutable {
                Samples samples(size_t(pacer.takeDue()));
                double amplitude = TONE_AMPLITUDE;
                if (stepping) {
                    constexpr auto& peaks = testsignals::STEPPING_MICROPHONE_PEAKS;
                    // The media time's step number, wrapped around the list of peaks. It doesn't
                    // depend on when the capture was opened, so simultaneous captures change
                    // loudness together.
                    amplitude = peaks[mediaNowMs() / testsignals::STEPPING_MICROPHONE_STEP_MS % std::size(peaks)];
                }
                for (float& sample : samples)
                    sample = float(amplitude * std::sin(phase += step));
                handler(samples);
            };
        });
    };
    const QString name =
        givenNames().microphones[number].value_or(QStringLiteral("Test microphone %1").arg(number + 1));
    return {"test microphone " + QByteArray::number(number) + ':' + name.toUtf8(), name, number == 0, false, open};
}

} // namespace

// A null picture brings the drawn ones back.
void MediaDevices::holdUpToTestCameras(const QImage& picture)
{
    const std::lock_guard lock(heldUpMutex);
    heldUp = picture;
}

void MediaDevices::plugInTestCameras(bool pluggedIn)
{
    for (std::atomic<bool>& each : camerasPluggedIn)
        each = pluggedIn;
}

void MediaDevices::plugInTestCamera(int number, bool pluggedIn)
{
    if (number >= 0 && number < int(std::size(camerasPluggedIn)))
        camerasPluggedIn[number] = pluggedIn;
}

// No name restores the usual one, even over a name from the environment. The name is part of the
// camera's identifier, so the next list shows a different device.
void MediaDevices::nameTestCamera(int number, const std::optional<QString>& name)
{
    if (number >= 0 && number < int(std::size(givenNames().cameras)))
        givenNames().cameras[number] = name;
}

void MediaDevices::nameTestMicrophone(int number, const std::optional<QString>& name)
{
    if (number >= 0 && number < int(std::size(givenNames().microphones)))
        givenNames().microphones[number] = name;
}

// This changes only what testMicrophones() lists; an open microphone's callback does not read the
// flags.
void MediaDevices::plugInTestMicrophones(bool pluggedIn)
{
    for (std::atomic<bool>& each : microphonesPluggedIn)
        each = pluggedIn;
}

void MediaDevices::plugInTestMicrophone(int number, bool pluggedIn)
{
    if (number >= 0 && number < int(std::size(microphonesPluggedIn)))
        microphonesPluggedIn[number] = pluggedIn;
}

void MediaDevices::tuneTestMicrophone(int number, double hertz)
{
    // There are two pitches for three microphones, so the stepping one, number 2, is out of range
    // here and keeps its fixed pitch.
    if (number >= 0 && number < int(std::size(microphonePitches)))
        microphonePitches[number] = hertz;
}

void MediaDevices::setTestMicrophoneClock(double ratio)
{
    // Zero, negative and NaN ratios all fail the comparison and fall back to the true rate.
    microphoneClock = ratio > 0 ? ratio : 1;
}

QList<CameraInfo> testCameras()
{
    QList<CameraInfo> cameras;
    if (camerasPluggedIn[0])
        cameras.append(testCamera(0, QStringLiteral("Test camera (front)"), CameraPosition::Front));
    if (camerasPluggedIn[1])
        cameras.append(testCamera(1, QStringLiteral("Test camera (back)"), CameraPosition::Back));
    return cameras;
}

QList<MicrophoneInfo> testMicrophones()
{
    QList<MicrophoneInfo> microphones;
    // An unplugged microphone is left out, but the others keep their numbers and thus their
    // identifiers.
    for (const int number : {0, 1, STEPPING_MICROPHONE}) {
        if (microphonesPluggedIn[number])
            microphones.append(testMicrophone(number));
    }
    return microphones;
}

} // namespace mirvala
