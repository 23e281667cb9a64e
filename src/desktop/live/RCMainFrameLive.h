// The live edition's classroom: one fixed box in the middle of the window, a large document pane and a column of
// video over chat, whose video and document the viewer swaps with one button.
#pragma once

#include "desktop/classic/RCMainFrameZivOr.h"

namespace mirvala {

/// The box is 986 × 500 whatever the window's size. There is no title bar, bottom bar, participant list, sharing
/// button or meeting control: what is shared is what the class chose, and the chat's own input and the change
/// button are the only controls. The swap is the viewer's own and is never announced; the host's swap command has
/// no effect here.
class RCMainFrameLive : public RCMainFrameZivOr {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(int panelHeight MEMBER _panelHeight CONSTANT)
    Q_PROPERTY(int rightPanelHeightUp MEMBER _rightPanelHeightUp CONSTANT)
    Q_PROPERTY(int rightPanelHeightDown MEMBER _rightPanelHeightDown CONSTANT)
    Q_PROPERTY(bool changed READ changed NOTIFY placesChanged)
    Q_PROPERTY(qreal docViewX READ docViewX NOTIFY placesChanged)
    Q_PROPERTY(QSizeF docViewSize READ docViewSize NOTIFY placesChanged)
    Q_PROPERTY(QSizeF shareContentAreaSize READ shareContentAreaSize NOTIFY placesChanged)
    Q_PROPERTY(qreal panelLeftX READ panelLeftX NOTIFY placesChanged)
    Q_PROPERTY(QSizeF panelLeftSize READ panelLeftSize NOTIFY placesChanged)
    Q_PROPERTY(QSizeF videoWindowSize READ videoWindowSize NOTIFY placesChanged)

public:
    static constexpr Millis SWAP_LENGTH = 500ms;

    /// True while the document is the large pane.
    bool changed() const { return _changed; }
    qreal docViewX() const { return m_docViewX; }
    QSizeF docViewSize() const { return m_docViewSize; }
    QSizeF shareContentAreaSize() const { return m_shareContentAreaSize; }
    qreal panelLeftX() const { return m_panelLeftX; }
    QSizeF panelLeftSize() const { return m_panelLeftSize; }
    QSizeF videoWindowSize() const { return m_videoWindowSize; }
    /// The box's place in the frame.
    QRectF mainBorderContainer() const;

    /// The change button: video and document change places, animated, on this node alone.
    Q_INVOKABLE void onExchangePlace();
    void moveShareToVideoWindow() override {}
    void moveVideoToVideoWindow() override {}
    /// There is no exit control here, nor a question: closing the window leaves the class and closes.
    void closeWindow() override { bubble(RCMainFrameEvent::CLOSE_DESKTOP); }

signals:
    void placesChanged();

protected:
    void init() override;
    QString layoutFile() const override { return "Desktop/RCMainFrameLiveLayout.qml"; }
    RCVideoGroupBase* createVideoGroup() override;
    RCChat* createChat() override;
    bool hasClassLogo() const override { return false; }
    /// The box holds no countdown and no device check.
    void startClassWatch() override {}
    void createAllPanels() override;
    void createLeftPanel() override;
    void createVotes() override;
    void createVideoView();
    void createDocView();
    void createChatView();
    /// Keeps the video cells laid out for the video window's size while it changes.
    void onResizeVideo();

private:
    void setVideoWindowSize(QSizeF size);

    int _panelHeight = 500;
    int _rightPanelHeightUp = 240;
    int _rightPanelHeightDown = 260;
    bool _changed = true;

    qreal m_docViewX = 0;
    QSizeF m_docViewSize;
    QSizeF m_shareContentAreaSize;
    qreal m_panelLeftX = 0;
    QSizeF m_panelLeftSize;
    QSizeF m_videoWindowSize;
};

} // namespace mirvala
