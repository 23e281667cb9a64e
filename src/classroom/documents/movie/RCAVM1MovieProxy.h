// Fetches a movie and drives its root timeline frame by frame, showing it at its own size from the top left corner.
#pragma once

#include "runtime/Clock.h"
#include "runtime/Events.h"

#include <QQuickItem>

#include <variant>

namespace mirvala {

struct BitmapMovie;
class RenderedItem;

/// Raises RCDocSharingEvent's IO_ERROR and CONTENT_ERROR. Until it is ready it does nothing and has no frames.
class RCAVM1MovieProxy : public QQuickItem, public Dispatcher {
public:
    static constexpr Topic<> COMPLETE{"complete"};

    /// A label, or a number that counts from 1 within the scene, if one is named, and else within the movie.
    using Frame = std::variant<int, QString>;

    RCAVM1MovieProxy();

    void load(const QString& url);
    bool isReady() const { return m_movie != nullptr; }
    bool autoPlay = false;

    int currentFrame() const { return m_frame; }
    int totalFrames() const;

    // These four hold the frame that they reach.
    void nextFrame() { stopAtFrame(m_frame + 1); }
    void prevFrame() { stopAtFrame(m_frame - 1); }
    void nextScene();
    void prevScene();

    void play();
    void stop() { m_frameTimer.stop(); }
    // A frame that does not exist is ignored.
    void playFromFrame(const Frame& frame, const QString& scene = {});
    void stopAtFrame(const Frame& frame, const QString& scene = {});

private:
    void instantiate(BitmapMovie movie);
    /// 0 for a frame that does not exist.
    int numberOf(const Frame& frame, const QString& scene) const;
    void show(int frame);

    std::shared_ptr<const BitmapMovie> m_movie;
    int m_frame = 0;
    RenderedItem* m_picture;
    Timer m_frameTimer{0ms, Timer::Repeating, [this] { show(m_frame % totalFrames() + 1); }};
};

} // namespace mirvala
