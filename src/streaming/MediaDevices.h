// Lists and hands out the machine's cameras and microphones. Qt Multimedia starts at the first look-up.
#pragma once

#include <QStringList>

#include <optional>

class QImage;

namespace mirvala {

class Camera;
class Microphone;

/// For the application's thread. The same device is always the same object. Qt 6.4 knows of no
/// access permission, so no device is ever muted by the user and there is no privacy panel.
namespace MediaDevices {

/// Replaces the real devices by two cameras and three microphones that make the signals of
/// `TestSignals.h`, and the speaker by one that nobody hears.
void useTestDevices(bool on = true);
bool usesTestDevices();

/// The test cameras film this picture in place of their own, until a null one is held up.
void holdUpToTestCameras(const QImage& picture);
/// Whether the test cameras are there, as if they were plugged in or pulled out; seen in the lists from the next
/// rescan(). As a real one, a test camera that is pulled out stops giving pictures at once.
void plugInTestCameras(bool pluggedIn);
/// The same for one of them: 0 the front one, 1 the back one.
void plugInTestCamera(int number, bool pluggedIn);
/// The same for the test microphones; where none was there, they are seen at the next look-up.
void plugInTestMicrophones(bool pluggedIn);
/// The same for one of them: 0 and 1 the steady ones, 2 the stepping one.
void plugInTestMicrophone(int number, bool pluggedIn);
/// Gives a test camera another name from the next rescan() on, the same as the other's for a school's pair of identical
/// cameras; none gives back its usual one. The variable MIRVALA_TEST_CAMERAS may name them before the first look-up,
/// one name a line, and MIRVALA_TEST_MICROPHONES the microphones.
void nameTestCamera(int number, const std::optional<QString>& name);
void nameTestMicrophone(int number, const std::optional<QString>& name);
/// The pitch of a test microphone from its next opening on. Tones of one pitch from several senders can cancel out
/// at a listener, so a class in which everyone must be heard gives everyone a pitch of their own; avoid multiples of
/// 50 Hz, which a Speex decoder that joins late turns into a clipped roar.
void tuneTestMicrophone(int number, double hertz);
/// How much faster than the computer's clock the test microphones' sample clock runs, from their next opening on, as
/// a real device's crystal is off by a little; 1, the default, keeps them exact.
void setTestMicrophoneClock(double ratio);

/// Makes the next look-up see devices that were plugged in or removed. Without a camera or without a microphone, every
/// look-up of that kind sees them.
void rescan();

QStringList cameraNames();
QStringList microphoneNames();

/// By index into the names, -1 for the system's default; null if there is no such device.
Camera* camera(int index = -1);
Microphone* microphone(int index = -1);
Microphone* enhancedMicrophone(int index = -1);

/// Whether the system lists a microphone named "Default".
bool getMicDefault();

/// As above, by index into the names without "Default".
Microphone* getMicrophone(int index = -1);
Microphone* getEnhancedMicrophone(int index = -1);

} // namespace MediaDevices

} // namespace mirvala
