/*
 * Draws test pictures that carry their camera and time of capture, reads both back from a picture
 * that was scaled or turned, and measures tones in sound. drawPicture() and readPicture() share
 * one layout in fractions of the picture, so a change to a place, a colour or the check bits
 * concerns both. The sound functions rest on amplitudeAt(), which measures one frequency at a
 * time.
 */
#include "streaming/TestSignals.h"

#include "streaming/MediaTime.h"
#include "streaming/SoundMixer.h"

#include <QPainter>

#include <cmath>
#include <numbers>
#include <span>

namespace mirvala::testsignals {
namespace {

constexpr int TIME_BITS = 20;
constexpr quint32 TIME_MASK = (1u << TIME_BITS) - 1;
constexpr int COLUMNS = 8;
// Twenty bits of time and four check bits, in three rows of eight.
constexpr int CELLS = 24;
constexpr double AUDIBLE = 0.01;
// The reader tells the cameras apart by whether green exceeds blue, so the colours must keep that
// difference.
constexpr QRgb CAMERA_COLOURS[CAMERA_COUNT] = {0x2060d0, 0x20b040};

// All places are fractions of the picture.
constexpr QRectF TOP_BAND(0, 0, 1, 0.15);
// Below the cells, which end at 0.59, and the moving square, which ends at 0.85, so nothing is
// painted over it.
constexpr QPointF BACKGROUND_SPOT(0.5, 0.93);

QRectF cell(int index)
{
    return {0.1 + 0.1 * (index % COLUMNS), 0.2 + 0.13 * int(index / COLUMNS), 0.1, 0.13};
}

/// The time with four check bits, so that a smeared picture is refused rather than misread.
quint32 withCheckBits(quint32 time)
{
    // Starting from 5 refuses an all-black picture, whose check bits would have to be 5, and an
    // all-white one, which would need 0. A time of 0x12 sums to 8 and gives 0x800012.
    quint32 sum = 5;
    for (int shift = 0; shift < TIME_BITS; shift += 4)
        sum += time >> shift & 0xf;
    return time | (sum & 0xf) << TIME_BITS;
}

// Each quarter turn takes a place of the upright picture clockwise: the band's centre (0.5, 0.075)
// is found at (0.925, 0.5) after one.
QColor colourAt(const QImage& image, QPointF upright, int turnedBy)
{
    for (int turned = 0; turned < turnedBy; turned += 90)
        upright = {1 - upright.y(), upright.x()};
    return image.pixelColor(int(upright.x() * image.width()), int(upright.y() * image.height()));
}

/// The mean amplitude at one frequency. Short windows keep a gap in the sound from cancelling it.
double amplitudeAt(const Samples& samples, int rate, double hertz)
{
    // A twentieth of a second, or all the samples if there are fewer. No samples give no window
    // and the result 0; a remainder shorter than a window is left out.
    const size_t window = std::min(samples.size(), size_t(rate / 20));
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hertz / rate);
    double sum = 0;
    int windows = 0;
    for (size_t start = 0; window > 0 && start + window <= samples.size(); start += window, ++windows) {
        double last = 0;
        double beforeLast = 0;
        // Goertzel's recurrence: a resonator tuned to the frequency, whose last two values give
        // the power there without a whole transform.
        for (const float sample : std::span(samples).subspan(start, window))
            beforeLast = std::exchange(last, sample + coefficient * last - beforeLast);
        // Rounding can bring this slightly below zero, hence the maximum before the root.
        const double power = last * last + beforeLast * beforeLast - coefficient * last * beforeLast;
        sum += 2 * std::sqrt(std::max(0.0, power)) / double(window);
    }
    return windows > 0 ? sum / windows : 0;
}

} // namespace

QImage drawPicture(QSize size, int camera, qint64 timeMs)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(CAMERA_COLOURS[camera]));

    QPainter painter(&image);
    painter.scale(size.width(), size.height());
    painter.fillRect(TOP_BAND, QColor(0xe02020));

    const quint32 bits = withCheckBits(quint32(timeMs) & TIME_MASK);
    for (int index = 0; index < CELLS; ++index)
        painter.fillRect(cell(index), bits >> index & 1 ? Qt::white : Qt::black);

    // Runs from 1 down to 0 and back in four seconds: the square is at the right edge at 0 ms, at
    // the left at 2000 and halfway at 3000.
    const double sweep = std::abs(double(timeMs % 4000) / 2000 - 1);
    painter.fillRect(QRectF(0.85 * sweep, 0.65, 0.15, 0.2), QColor(0xf0e030));
    return image;
}

// Tries the four turns until the red band is on top and the check bits agree.
std::optional<Reading> readPicture(const QImage& image)
{
    for (int turnedBy = 0; turnedBy < 360 && !image.isNull(); turnedBy += 90) {
        const QColor band = colourAt(image, TOP_BAND.center(), turnedBy);
        if (band.red() < 160 || band.green() > 100 || band.blue() > 100)
            continue;

        quint32 bits = 0;
        for (int index = 0; index < CELLS; ++index)
            bits |= quint32(colourAt(image, cell(index).center(), turnedBy).lightness() > 127) << index;
        if (bits != withCheckBits(bits & TIME_MASK))
            continue;

        const QColor background = colourAt(image, BACKGROUND_SPOT, turnedBy);
        const qint64 now = mediaNowMs();
        // The picture holds just the low 20 bits of its time, so the age is taken modulo 2^20 ms
        // and subtracted from now: at 2000000 a picture of 1999900 has the age 100. The mask also
        // removes the check bits.
        return Reading{background.green() > background.blue() ? 1 : 0, turnedBy, now - ((now - bits) & TIME_MASK)};
    }
    return std::nullopt;
}

double loudness(const Samples& samples)
{
    double sum = 0;
    for (const float sample : samples)
        sum += sample * sample;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

double pitch(const Samples& samples, int rate)
{
    double best = 0;
    // Starting at the threshold rather than at 0 makes silence and faint noise return 0.
    double strongest = AUDIBLE;
    for (double hertz = 100; hertz <= 2000; hertz += 5) {
        if (const double amplitude = amplitudeAt(samples, rate, hertz); amplitude > strongest) {
            strongest = amplitude;
            best = hertz;
        }
    }
    return best;
}

bool mixerPlays(double hertz)
{
    const Samples output = SoundMixer::instance().recentOutput();
    // Half the loudness sets the bar in proportion to the whole output: a lone tone of amplitude
    // 0.4 has a loudness of 0.28 and needs 0.14.
    return amplitudeAt(output, SoundMixer::RATE, hertz) > std::max(AUDIBLE, loudness(output) / 2);
}

} // namespace mirvala::testsignals
