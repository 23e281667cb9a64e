// The window of one media channel: whose it is, its picture and its bars. It knows nothing of streams.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "streaming/StreamInfo.h"
#include "toolkit/View.h"

#include <QPointer>

namespace mirvala {

class BottomInfoBar;
class TopInfoBar;
class VideoUIComponent;

class RCVideoWndCellBase : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString skin READ skin NOTIFY changed)
    Q_PROPERTY(QRectF pictureArea READ pictureArea NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QQuickItem* videoPlayer READ videoPlayerItem CONSTANT)
    Q_PROPERTY(QQuickItem* topInfoBar READ topInfoBarItem CONSTANT)
    Q_PROPERTY(QQuickItem* bottomInfoBar READ bottomInfoBarItem CONSTANT)

public:
    // The channel's owner, as the group has learnt it.
    int nodeId = 0;
    int deviceType = 0;      ///< see MobileValue
    int mobileDirection = 0; ///< likewise
    int liveType = 0;
    bool hasVideo = false;
    bool hasAudio = false;

    /// While it is set, showInfo() does nothing.
    bool disableInfo = false;

    int channel_id() const { return m_channelID; }
    QString userName() const { return m_userName; }
    void setUserName(const QString& name);

    VideoUIComponent& videoPlayer() const { return *m_videoPlayer; }
    QRectF pictureArea() const { return m_pictureArea; }
    virtual QString skin() const;
    /// Fits the picture into the window.
    virtual void autoFit();
    /// Takes the width and nine tenths of the height of the container, but no more than this.
    void setMaxVideoCellSize(QSizeF limit);

    /// Shows the bars after a moment, or hides them after a while.
    void showInfo(bool show);
    void hideInfoAtOnce();
    /// Runs or stops the refresh of the stream's rate, where the configuration asks for such details.
    void refreshDetails(bool on);
    /// Drops the picture and the bars of a cell that keeps its place, until putBackOnStage() brings them back.
    void removeFromStage();
    void putBackOnStage();

    bool fullScreen() const { return m_fullScreenCanvas && parentItem() == m_fullScreenCanvas; }
    /// In this mode, dragging the picture moves the floating window that holds the cell.
    void setMoveMode(bool on);

signals:
    void changed();

protected:
    RCVideoWndCellBase(int channelID, const QString& logName);

    /// The statistics that the top bar shows; none while there is no live stream.
    virtual std::optional<StreamInfo> streamInfo() const = 0;
    /// The size whose shape the picture keeps.
    QSize sourceSize() const;
    void setPictureArea(const QRectF& area);
    void setDoubleClickEnabled(bool enabled);
    void releaseWindow();

    void init() override;
    QString layoutFile() const override { return "Video/RCVideoWndCellLayout.qml"; }
    void addedToStage() override;
    void removedFromStage() override { m_infoRefreshTimer.stop(); }
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    Log m_log;

private:
    QQuickItem* videoPlayerItem() const;
    QQuickItem* topInfoBarItem() const;
    QQuickItem* bottomInfoBarItem() const;
    void animateBars();
    void setBarsVisible(bool visible);
    void refreshInfo();
    void acceptMouseIfNeeded();

    const int m_channelID;
    QString m_userName;
    VideoUIComponent* m_videoPlayer;
    TopInfoBar* m_topInfoBar = nullptr;
    BottomInfoBar* m_bottomInfoBar = nullptr;
    QRectF m_pictureArea;

    bool m_barsWanted = false;
    bool m_barsShown = true;
    bool m_offStage = false;
    Timer m_showInfoTimer{0ms, Timer::Once, [this] { animateBars(); }};
    Timer m_hideBarsTimer;
    Timer m_infoRefreshTimer{1s, Timer::Repeating, [this] { refreshInfo(); }};

    bool m_doubleClickEnabled = false;
    bool m_canMove = false;
    QPointF m_dragPosition;
    QPointer<QQuickItem> m_fullScreenCanvas;
};

} // namespace mirvala
