// The Quobel edition's student classroom: the sharing area beside one fixed column of video over chat, and a bottom
// bar with the class's number, the head count and a short control bar.
#pragma once

#include "classroom/chat/RCChatHistory.h"
#include "desktop/webnew/RCMainFrameWebNew.h"

namespace mirvala {

/// For everybody who is neither host nor presenter when the class is opened, assistants too, and for as long as
/// the window lasts: a pupil promoted later keeps this frame. It has no title bar, no participant list and no hand;
/// the column never hides by itself, and every published vote brings the answering card, to a host as well.
class RCMainFrameWebQuobelStd : public RCMainFrameWebNew {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString userNumText MEMBER m_userNumText NOTIFY memberNumChanged)
    Q_PROPERTY(qreal titleAlpha READ titleAlpha CONSTANT)

public:
    void showConnectingServerView() override;
    void updateLayout() override;
    /// "UserNum", a full-width colon and the count.
    void updateUserNum(int count) override;
    /// There is no exit control here, nor a question: closing the window leaves the class and closes.
    void closeWindow() override { bubble(RCMainFrameEvent::CLOSE_DESKTOP); }

    /// A colour of the edition, for the layout.
    Q_INVOKABLE QColor edition(const QString& name) const;

protected:
    void init() override;
    QString layoutFile() const override { return "Desktop/RCMainFrameWebQuobelStdLayout.qml"; }
    void setMainStyle() override;
    bool hasClassLogo() const override { return false; }
    int bottomBarHeight() const override { return TALL_BOTTOM_BAR_HEIGHT; }
    void createAllPanels() override;
    void createRightPanel() override;
    void createVotes() override;
    /// The double click on the sharing area folds or unfolds the column, unless the video fills the area.
    void dataShareGroupMax() override;
    void initVideoViewBgForVideo() override;
    void initDataSharingViewBgForData() override;
    void initDataSharingViewBgForVideo() override;
    /// In the record player too the playback bar stands on the bottom bar, which holds the more button there.
    void createRecordHsliderPanel(bool recreate) override;

private:
    /// The history slides in from the right edge, over the column.
    void chatHistoryButtonClickEventHandler() override;
    qreal titleAlpha() const;

    QString m_userNumText;
};

} // namespace mirvala
