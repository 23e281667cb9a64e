// Shows the video that a sharer's plug-in streams, and to the sharer a small control bar.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

class RCWebSocket;
class VideoItem;

/// It holds no playback logic: the bar binds to the plug-in client.
class RCVideoDisplayer : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* videoDisplay READ videoDisplay CONSTANT)
    Q_PROPERTY(QObject* client READ client CONSTANT)
    Q_PROPERTY(int barHeight READ barHeight CONSTANT)

public:
    /// The size, bar included, that shows a video of this shape as large as a tab allows.
    static QSizeF fittedSize(QSizeF video, QSizeF tab);

    /// Shows the client's present stream, which is a new one after every seek.
    void showStream();
    /// Takes the fitted size for its parent item. Nothing happens while the video's size is unknown.
    void fit();
    void centre();

    QQuickItem* videoDisplay() const;
    QObject* client() const;
    static constexpr int barHeight() { return 30; }

protected:
    explicit RCVideoDisplayer(RCWebSocket& client);

    QString layoutFile() const override { return "Media/RCVideoDisplayerLayout.qml"; }
    void removedFromStage() override;

private:
    QPointer<RCWebSocket> m_client;
    VideoItem* m_videoDisplay;
};

} // namespace mirvala
