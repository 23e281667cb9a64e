// Holds the RFB client of normal sharing and shows its remote screen.
#pragma once

#include "classroom/screen/ScrollAxis.h"
#include "classroom/screen/VNCSettings.h"
#include "rfb/VNCClient.h"
#include "toolkit/View.h"

namespace mirvala {

class RemoteScreenItem;

/// Raises the client's SS_UPDATE and SS_REQUEST_KEYFRAME. The screen is fitted into the view, but never made smaller
/// than MIN_SCALE; beyond that it scrolls, and follows the remote pointer.
class ScreenViewer : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* imageArea READ imageArea CONSTANT)
    /// The part of the screen that shows, in fractions of it.
    Q_PROPERTY(QRectF shownPart READ shownPart NOTIFY scrolled)

public:
    static constexpr qreal MIN_SCALE = 0.25;

    explicit ScreenViewer(const VNCSettings& viewerSettings = {}) : m_settings(viewerSettings) {}
    ~ScreenViewer() override;

    void initViewer(const QRect& rectangle) { vncClient.initViewer(rectangle); }
    void setStreamName(const QString& name) { vncClient.streamName = name; }
    void connectAs(RFBRole role) { vncClient.connect(role); }
    void disconnectClient() { vncClient.disconnect(); }
    bool connected() const { return vncClient.status() != VNCConst::STATUS_NOT_CONNECTED; }
    /// The screen comes through: the handshake is done, or the stream has brought its first key frame.
    bool onAir() const { return vncClient.status() == VNCConst::STATUS_CONNECTED; }
    VNCClient::Failure failure() const { return vncClient.failure(); }
    void requestKeyframe() { vncClient.requestKeyframe(); }
    void pause() { vncClient.pause(); }
    void resume() { vncClient.resume(); }
    /// Stops listening to the client, without disconnecting it.
    void release();

    QQuickItem* imageArea() const { return m_imageArea; }
    QRectF shownPart() const;
    Q_INVOKABLE void scrollToFraction(qreal x, qreal y);

signals:
    void scrolled();
    /// onAir() or failure() may have changed.
    void clientChanged();

protected:
    void init() override;
    QString layoutFile() const override { return "Screen/ScreenViewerLayout.qml"; }
    /// Reaches here when the screen does not take it: it is only watched.
    void wheelEvent(QWheelEvent* event) override;

private:
    void applySettings();
    void arrange();
    void scrollTo(QPointF position);
    void onRemoteCursorMove(QPoint pixel);
    void onHover(QPointF position);
    void onLeave();
    void onFrameEnter();

    Log log{"ScreenViewer"};
    const VNCSettings m_settings;
    VNCClient vncClient;
    QQuickItem* m_imageArea = nullptr;
    RemoteScreenItem* m_screen = nullptr;
    ScrollAxis m_across{Qt::Horizontal};
    ScrollAxis m_down{Qt::Vertical};
    std::optional<QPointF> m_mouseOnViewer; ///< in the image area
    Timer m_frames{16ms, Timer::Repeating, [this] { onFrameEnter(); }};
};

} // namespace mirvala
