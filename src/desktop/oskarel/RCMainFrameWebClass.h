// The class edition's classroom: sharing buttons in a tall title bar, the host's stopwatch in the bottom bar.
#pragma once

#include "desktop/classic/RCMainFrameSidePanel.h"

namespace mirvala {

/// The title holds the logo, the sharing buttons and only the help, more and exit buttons; the more menu offers
/// the vote, feedback and about. The bottom bar holds the stopwatch, the volume buttons, the settings, the record
/// button and the edition's own background-music button. The stopwatch stays on the host's screen: this frame never
/// sends the class clock. Shared web pages open in the system's browser.
class RCMainFrameWebClass : public RCMainFrameSidePanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(int videoWindowHeight READ videoWindowHeight NOTIFY arranged)

public:
    RCMainFrameWebClass();

    /// As high as the video group's boxes for the class's number of channels, and never less than 270.
    int videoWindowHeight() const;

    RCBrowserBase* createBrowser() override;
    void updateLayout() override;

    /// Opens the background-music list just above the bottom bar, at this distance from the frame's left edge, or
    /// closes it.
    Q_INVOKABLE void backgroundMusicButtonClickEventHandler(qreal buttonX);
    bool backgroundMusicListShown() const { return m_backMusicOnStage; }

protected:
    void init() override;
    QString layoutFile() const override { return "Desktop/RCMainFrameWebClassLayout.qml"; }
    QString skinSet() const override { return "oskarel"; }

    RCUserListBase* createUserList() override;
    RCChat* createChat() override;
    RCVideoGroupBase* createVideoGroup() override;
    RCSharingGroupBase* createSharingGroup(const QString& type) override;
    void setPanelWidths() override;
    void placeBackgroundMusicList() override;

private:
    void applyEditionSkins();

    qreal m_musicListX = 0;
};

} // namespace mirvala
