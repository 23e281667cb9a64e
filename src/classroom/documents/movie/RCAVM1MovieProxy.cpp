/*
 * Downloads a movie, rewrites and decodes it in the background, and shows its frames through one
 * child item. Until instantiate sets m_movie, numberOf answers 0 and no frame is shown. Afterwards
 * a requested frame passes through numberOf, which checks it, to show, while the timer calls show
 * directly and wraps from the last frame to 1.
 */
#include "classroom/documents/movie/RCAVM1MovieProxy.h"

#include "classroom/documents/Background.h"
#include "classroom/documents/RCDocSharingEvent.h"
#include "classroom/documents/RenderedItem.h"
#include "classroom/documents/formats/BitmapMovie.h"
#include "classroom/documents/formats/MovieFile.h"
#include "runtime/Http.h"

namespace mirvala {

using namespace RCDocSharingEvent;

RCAVM1MovieProxy::RCAVM1MovieProxy() : m_picture(new RenderedItem(this))
{
    m_picture->setObjectName("movieFrame");
    m_picture->listen(RenderedItem::RENDERED, this, [this] { send(CONTENT_ERROR, {}); });
    m_picture->listen(RenderedItem::FAILED, this, [this](const QString& reason) {
        // The timer would otherwise go on through the frames after one could not be drawn.
        stop();
        send(CONTENT_ERROR, reason);
    });
}

void RCAVM1MovieProxy::load(const QString& url)
{
    http::get(this, QUrl(url), [this](const http::Response& response) {
        if (!response.ok()) {
            send(IO_ERROR, response.error);
            return;
        }
        inBackground(
            this, [bytes = response.body] { return BitmapMovie::read(MovieFile::rewrite(bytes)); },
            std::bind_front(&RCAVM1MovieProxy::instantiate, this),
            [this](const QString& reason) { send(CONTENT_ERROR, reason); });
    });
}

void RCAVM1MovieProxy::instantiate(BitmapMovie movie)
{
    m_movie = std::make_shared<BitmapMovie>(std::move(movie));
    m_picture->setSize(m_movie->size);
    // The first frame is chosen before COMPLETE goes out, so listeners already find it in
    // currentFrame.
    autoPlay ? playFromFrame(1) : stopAtFrame(1);
    send(COMPLETE);
}

int RCAVM1MovieProxy::totalFrames() const
{
    return m_movie ? int(m_movie->frames.size()) : 0;
}

void RCAVM1MovieProxy::nextScene()
{
    if (!m_movie)
        return;
    // Scenes are keyed by their first frame. With scenes at 1, 10 and 20, frame 12 leads to 20.
    if (const auto next = m_movie->scenes.upperBound(m_frame); next != m_movie->scenes.end())
        stopAtFrame(next.key());
}

void RCAVM1MovieProxy::prevScene()
{
    if (!m_movie)
        return;
    const auto next = m_movie->scenes.upperBound(m_frame);
    // The scene before next is the current one, so the previous is two back: from frame 12 that is
    // 1, and within the first scene nothing happens.
    if (std::distance(m_movie->scenes.begin(), next) >= 2)
        stopAtFrame(std::prev(next, 2).key());
}

void RCAVM1MovieProxy::play()
{
    // A rate of 24 gives 42 ms, and the clamp keeps the interval from 17 ms to 100 seconds. Movies
    // with one frame or none never start the timer.
    if (totalFrames() > 1)
        m_frameTimer.restart(Millis(qRound(1000 / std::clamp(m_movie->frameRate, 0.01, 60.0))));
}

void RCAVM1MovieProxy::playFromFrame(const Frame& frame, const QString& scene)
{
    if (const int number = numberOf(frame, scene)) {
        // Started before show, because a frame that stops the movie must be able to stop this
        // timer.
        play();
        show(number);
    }
}

void RCAVM1MovieProxy::stopAtFrame(const Frame& frame, const QString& scene)
{
    stop();
    if (const int number = numberOf(frame, scene))
        show(number);
}

int RCAVM1MovieProxy::numberOf(const Frame& frame, const QString& scene) const
{
    if (!m_movie)
        return 0;
    const int sceneStart = scene.isEmpty() ? 1 : m_movie->scenes.key(scene, 1);
    const auto* label = std::get_if<QString>(&frame);
    // Frame 3 of a scene that starts at 10 is 12; a label ignores the scene. The sum is 64 bits
    // wide so that a huge number fails the range check instead of overflowing.
    const qint64 number = label ? m_movie->labels.value(*label) : qint64(std::get<int>(frame)) + sceneStart - 1;
    return number >= 1 && number <= totalFrames() ? int(number) : 0;
}

void RCAVM1MovieProxy::show(int frame)
{
    m_frame = frame;
    m_picture->setSource([movie = m_movie, frame](QSize pixels) { return movie->render(frame, pixels); });
    if (m_movie->frames.at(frame - 1).stops)
        stop();
}

} // namespace mirvala
