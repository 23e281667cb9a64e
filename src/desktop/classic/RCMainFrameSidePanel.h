// The classroom of the editions with one fixed side panel: what their frames share beside the classic frame.
#pragma once

#include "desktop/classic/RCChatPopWindow.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/classic/RCVSlider.h"

namespace mirvala {

class RCCalloutToggleButton;

/// The sharing area with a fixed right panel (video above the participants), a 33-high bottom bar and no left
/// column nor folding; speaker and microphone buttons whose callouts hold vertical volume sliders; the chat in a
/// floating window that a draggable unread-chat badge opens; and the host's stopwatch on the timing button.
///
/// An edition fixes the panel's width, its skin set and what its bars hold; the behaviour is the same in all.
class RCMainFrameSidePanel : public RCMainFrameZivOr {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(int bottomGroupHeight MEMBER m_bottomGroupHeight CONSTANT)
    Q_PROPERTY(int titlePaddingLeft MEMBER m_titlePaddingLeft CONSTANT)
    Q_PROPERTY(QString skinSet READ skinSet CONSTANT)
    Q_PROPERTY(QString userListTitleText MEMBER m_userListTitleText NOTIFY memberNumChanged)
    Q_PROPERTY(QQuickItem* speakerCalloutButton READ speakerItem CONSTANT)
    Q_PROPERTY(QQuickItem* micCalloutButton READ micItem CONSTANT)
    Q_PROPERTY(QPointF chatMsgPopPosition MEMBER m_chatMsgPopPosition NOTIFY chatMsgPopMoved)
    Q_PROPERTY(bool chatPopOpen READ chatPopOpen NOTIFY unreadChanged)
    Q_PROPERTY(QString className READ className NOTIFY arranged)

public:
    RCCalloutToggleButton* speakerCalloutButton() const { return m_speakerCalloutButton; }
    RCCalloutToggleButton* micCalloutButton() const { return m_micCalloutButton; }
    RCVSlider* speakerCalloutSlider() const { return m_speakerCalloutSlider; }
    RCVSlider* micCalloutSlider() const { return m_micCalloutSlider; }
    RCChatPopWindow* chatPopWindow() const { return m_chatPopWindow; }
    bool chatPopOpen() const;
    QString userListTitleText() const { return m_userListTitleText; }
    QString className() const;

    void updateUserNum(int count) override;
    void chatMessageReceived() override;

    // The volume buttons: a pointer over one opens its callout with a fresh slider and closes the other's.
    Q_INVOKABLE void speakerCalloutButtonMouseOverEventHandler();
    Q_INVOKABLE void micCalloutButtonMouseOverEventHandler();

    // The unread-chat badge: a press starts dragging it, the release ends the drag, and a click opens the chat.
    Q_INVOKABLE void onChatMsgPopMouseDown(QPointF framePosition);
    Q_INVOKABLE void onChatMsgPopMouseMove(QPointF framePosition);
    Q_INVOKABLE void onChatMsgPopMouseUp();
    Q_INVOKABLE void chatPopupClickEventHandler();

    /// Starts, pauses and resumes the stopwatch; the button's selection flips first.
    Q_INVOKABLE void timingButtonClickEventHandler() override;

signals:
    void chatMsgPopMoved();

protected:
    void init() override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

    /// "oskarel" or "P2P": the set of the volume buttons, their sliders and the bars' backgrounds.
    virtual QString skinSet() const = 0;
    /// The width of the slider's container in the callout, and its distance from the callout's bottom.
    virtual int sliderContainerWidth() const { return 30; }
    virtual int sliderBottomOffset() const { return 10; }

    /// The classic assembly with this arrangement: no left column, the fixed right panel, the floating chat.
    void createAllPanels() override;
    void createLeftPanel() override;
    void createRightPanel() override;
    void createDataSharingViews() override;
    /// The panel never folds: a double-click on the sharing area changes nothing.
    void dataShareGroupMax() override {}
    /// The playback bar stands on the bottom bar, whose volume buttons stay in reach while a recording plays.
    void createRecordHsliderPanel(bool recreate) override;
    /// A participant's answering bar slides up above the bottom bar, which stays in sight and in reach.
    void createVotes() override;
    /// The panels' widths, whatever the channel count.
    virtual void setPanelWidths() = 0;
    /// The key of the participant title's text before the count.
    virtual const char* userCountKey() const { return "UserTitle"; }
    /// Whether the timing button's skins have English twins.
    virtual bool hasEnglishTimingSkins() const { return false; }
    /// The chat's class mode at assembly.
    virtual QString chatMode() const;
    void createSpeakerCalloutButton();
    void closeVolumeCallouts();
    void createMicCalloutButton();
    RCVSlider* createSpeakerSlider();
    RCVSlider* createMicSlider();
    void createChatPopup();
    void onChatPopWindowHide();
    void speakerVolVSliderChangeEvnetHandler();
    void micVolVSliderChangeEvnetHandler();
    void speakerCalloutButtonClickEventHandler();
    void micCalloutButtonClickEventHandler();
    void followChosenVolumes() override;
    void setTimingSkin(const QString& chinese, const QString& english = {});
    void placeChatMsgPop();
    void keepChatPopWindowInside(const QSizeF& previous);

    int m_bottomGroupHeight = 33;
    int m_titlePaddingLeft = 18;
    QString m_userListTitleText;

private:
    QQuickItem* speakerItem() const;
    QQuickItem* micItem() const;
    RCCalloutToggleButton* createCalloutButton(const char* name, const char* skin, const char* tip,
                                               void (RCMainFrameSidePanel::*click)(),
                                               void (RCMainFrameSidePanel::*over)());
    RCVSlider* replaceSlider(QPointer<RCVSlider>& slider, double value, void (RCMainFrameSidePanel::*changed)());
    void stepByKey(RCCalloutToggleButton& button, const QPointer<RCVSlider>& slider, int steps);
    void muteClicked(RCCalloutToggleButton& button, RCVSlider* slider, double& lastVolume, const char* action,
                     const char* muteTip, const char* unmuteTip);
    void applyVolume(RCVSlider* slider, const char* action);
    void endMute(RCCalloutToggleButton& button, RCVSlider* slider, double volume, const char* muteTip);
    void muteAChosenLevel(RCCalloutToggleButton& button, RCVSlider* slider, double chosen);

    QPointer<RCVSlider> m_speakerCalloutSlider;
    QPointer<RCVSlider> m_micCalloutSlider;
    RCCalloutToggleButton* m_speakerCalloutButton = nullptr;
    RCCalloutToggleButton* m_micCalloutButton = nullptr;
    RCChatPopWindow* m_chatPopWindow = nullptr;
    QPointF m_chatMsgPopPosition;
    std::optional<QPointF> m_dragStart;
    QPointF m_dragFrom;
    double m_lastSpeakerVolume = 85;
    double m_lastMicVolume = 85;
};

} // namespace mirvala
