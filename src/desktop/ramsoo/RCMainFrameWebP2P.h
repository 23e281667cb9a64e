// The one-to-one edition's classroom: two cameras above the participants, and the host's clock for everyone.
#pragma once

#include "desktop/classic/RCMainFrameSidePanel.h"

namespace mirvala {

/// No sharing buttons: the host starts documents with the new-document button. The title bar is the desktop's
/// only. The host's stopwatch is sent to everybody every second, and everybody else sees it on the class clock. An
/// arrival sound plays whenever somebody comes in.
class RCMainFrameWebP2P : public RCMainFrameSidePanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCMainFrameWebP2P();

    void updateLayout() override;
    void userComeINAlert() override;

    /// Asks for a new document, shows the documents and leaves screen sharing; a click also tells the class.
    Q_INVOKABLE void onNewDocumentClickEventHandler(bool byClick = true);

protected:
    void init() override;
    QString layoutFile() const override { return "Desktop/RCMainFrameWebP2PLayout.qml"; }
    QString skinSet() const override { return "P2P"; }
    int sliderContainerWidth() const override { return 0; }
    int sliderBottomOffset() const override { return 0; }
    const char* userCountKey() const override { return "User"; }
    bool hasEnglishTimingSkins() const override { return true; }
    QString chatMode() const override;
    /// The new-document button asks for every document itself.
    bool asksForFirstDocument() const override { return false; }

    RCUserListBase* createUserList() override;
    RCChat* createChat() override;
    RCVideoGroupBase* createVideoGroup() override;
    RCSharingGroupBase* createSharingGroup(const QString& type) override;
    void setPanelWidths() override;
    void updateTiming() override;
    void onTimerSync() override;
    void switchWindow() override;

private:
    void wearVideoTitle();
};

} // namespace mirvala
