// The picture and the tones of the synthetic devices, and how to recognise them after any journey.
#pragma once

#include "streaming/codec/Resampler.h"

#include <QImage>

#include <optional>

namespace mirvala::testsignals {

/// The pitch of each synthetic microphone, in hertz.
inline constexpr double MICROPHONE_PITCHES[] = {440, 660};
/// A third synthetic microphone speaks at this pitch, at a loudness that steps through these peaks (of full scale),
/// each held for the span given, round and round: a speaker whose level meter passes every band. It grows quieter
/// step by step, so that the silence comes after the softest tone: a meter that falls slowly from a loud one would
/// show it for only a moment.
inline constexpr double STEPPING_MICROPHONE_PITCH = 530;
inline constexpr double STEPPING_MICROPHONE_PEAKS[] = {0.9, 0.72, 0.57, 0.42, 0.27, 0.1, 0};
inline constexpr int STEPPING_MICROPHONE_STEP_MS = 800;
inline constexpr int CAMERA_COUNT = 2;

struct Reading {
    int camera = 0;          ///< Which synthetic camera took the picture.
    int turnedBy = 0;        ///< 0 when upright, else 90, 180 or 270 degrees clockwise.
    qint64 capturedAtMs = 0; ///< On the scale of `mediaNowMs()`; right for pictures of the last 17 minutes.
};

/// A red band on top, the time as black and white cells, and a square that moves over the camera's colour.
QImage drawPicture(QSize size, int camera, qint64 timeMs);

/// Reads a picture that fills `image`, stretched or not. None if it is no test picture.
std::optional<Reading> readPicture(const QImage& image);

/// The root mean square of mono samples: 0 for silence, about 0.28 for a synthetic microphone.
double loudness(const Samples& samples);

/// The strongest frequency from 100 to 2000 Hz in mono samples, to about 5 Hz; 0 for silence.
double pitch(const Samples& samples, int rate);

/// Whether the mixer has been playing a tone of this pitch for the last moment, alone or among others.
bool mixerPlays(double hertz);

} // namespace mirvala::testsignals
