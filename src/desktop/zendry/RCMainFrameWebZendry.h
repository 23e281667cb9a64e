// The two-person classroom of the Zendry schools: a teacher and one pupil, their videos beside a chat.
#pragma once

#include "desktop/webnew/RCMainFrameWebNew.h"
#include "desktop/zendry/RCFullPagePrompts.h"
#include "desktop/zendry/RCMicLevelLine.h"

namespace mirvala {

class RCDocument;

/// A 40 px title strip with only the full-screen toggle, a 485 px middle row (tool column, sharing area, video
/// column, chat column) and an empty bottom strip. None of the classic controls is placed: the document picker,
/// the host's default whiteboard and the class decide what is shared.
///
/// Everything else is the newer frame's. What the user may do is fixed when the classroom is built; a later change
/// of role does not rebuild it.
class RCMainFrameWebZendry : public RCMainFrameWebNew {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool leads READ leads NOTIFY arranged)
    Q_PROPERTY(bool teacherBelow READ teacherBelow NOTIFY arranged)
    Q_PROPERTY(bool invisible READ invisible NOTIFY arranged)
    Q_PROPERTY(bool camOpen READ isCamOpen NOTIFY videoControlsChanged)
    Q_PROPERTY(bool videoControlsShown MEMBER m_videoControlsShown NOTIFY videoControlsChanged)
    Q_PROPERTY(bool fullScreenSelected MEMBER m_fullScreenSelected NOTIFY fullScreenChanged)
    Q_PROPERTY(QString myName MEMBER m_myName NOTIFY namesChanged)
    Q_PROPERTY(bool myNameShown READ myNameShown NOTIFY namesChanged)
    Q_PROPERTY(QString otherName MEMBER m_otherName NOTIFY namesChanged)
    Q_PROPERTY(bool otherNameShown READ otherNameShown NOTIFY namesChanged)
    Q_PROPERTY(QQuickItem* micLevel READ micLevelItem NOTIFY arranged)
    Q_PROPERTY(QQuickItem* fullPagePrompt READ fullPagePromptItem NOTIFY screenChanged)

public:
    static constexpr int MIDDLE_HEIGHT = 485;
    static constexpr auto SHARING_DEFAULT_DELAY = 2000ms;

    void showConnectingServerView() override;
    void showMainframeView() override;
    void addWorkspaceItem(Topic<> page, RCSharingBase* view) override;
    // The video stands in its own column: the host's switch finds no video window to swap with.
    void moveShareToVideoWindow() override {}
    void moveVideoToVideoWindow() override {}

    // Name labels
    void setUserNameLabel(int nodeID, const QString& name, bool visible) override;
    void cleanUserNameLabel(int nodeID) override;
    /// A label keeps out of a box that shows a picture: the picture carries its sender's name, and the label may name
    /// another member of a class of more than two.
    bool myNameShown() const;
    bool otherNameShown() const;
    void offline(const LinkFailure& failure) override;

    // Camera and microphone, together
    Q_INVOKABLE void openMicCam();
    Q_INVOKABLE void showVideoControlButton();
    Q_INVOKABLE void hideVideoControlButton();
    void selfCameraOpened() override;
    void selfCameraClosed() override;
    void selfMicOpened() override;
    void selfMicClosed() override;
    bool isCamOpen() const { return _isCamOpen; }
    RCMicLevelLine* micLevel() const { return _micLevel; }

    // The tool column and the title strip
    Q_INVOKABLE void onCleanButtonClick();
    Q_INVOKABLE void onFullScreenButtonClick();
    /// The page reports each change of its full screen once.
    void h5_fullscreenStateCallBack();
    bool isFullScreen() const { return _isFullScreen; }

    // The document picker
    Q_INVOKABLE void showDocumentControlView();
    void addDocument(RCSharingBase* document, const QString& type) override;
    void showDocUploadProcess(const UploadProgress& info) override;
    void hideDocProcess() override;
    /// Sharing ends with the role: the picker, which would go on sharing, closes.
    void disableSharing(bool disable) override;
    /// Null until first wanted.
    RCDocument* documentControlView() const { return _documentControlView; }
    void prepareForQuit() override;

    // The no-voice prompt
    RCNoVoicePrompt* noVoicePrompt() const { return _noVoicePrompt; }

    // Why the class is not joined
    void showClassTimePrompt() override;
    void showRecordTranscodingPrompt() override;
    void showRecordInexistencePrompt() override;

signals:
    void videoControlsChanged();
    void fullScreenChanged();
    void namesChanged();

protected:
    void init() override;
    QString layoutFile() const override { return "Desktop/RCMainFrameWebZendryLayout.qml"; }
    void addedToStage() override;
    /// The classroom has no place for the class's logo.
    bool hasClassLogo() const override { return false; }
    /// Nor for the host's list of recordings to replay as live, so a playback bar in a live class would play nothing.
    bool listsRecordings() const override { return false; }

    RCChat* createChat() override;
    RCVideoGroupBase* createVideoGroup() override;
    RCSharingGroupBase* createSharingGroup(const QString& type) override;
    void createLeftPanel() override;
    void createRightPanel() override;
    void createDataSharingViews() override;
    void initDataSharingViewBgForData() override;
    void setMainLayout() override;
    void setMainStyle();

    /// The host's whiteboard, when nothing else is shared by then.
    void setSharingDefault();

    void uploadDocument();
    void openDocument(RCSharingBase* document);
    RCDocument& documentPicker();

    void showNoVoicePrompt();
    void placeNoVoicePrompt();
    void settingButtonClick();
    void doNotShowPrompt();

private:
    bool leads() const;
    bool teacherBelow() const;
    bool invisible() const { return config().isInvisible(); }
    QQuickItem* micLevelItem() const { return _micLevel; }
    QQuickItem* fullPagePromptItem() const { return m_fullPagePrompt; }
    void setCamOpen(bool open);
    void followOwnDevices();
    void showFullPagePrompt(View* prompt);
    void onWindowStateChanged(Qt::WindowState state);

    bool _isCamOpen = false;
    /// What the class has confirmed of the user's own devices.
    bool m_cameraOn = false, m_micOn = false;
    bool _isFullScreen = false;
    bool _isShowNoVoicePrompt = true;
    bool m_fullScreenSelected = false;
    bool m_videoControlsShown = true;
    bool m_followsPointer = false;
    bool m_isBuilt = false;
    bool m_windowFull = false;
    QString m_myName, m_otherName;
    bool m_myNameShown = true, m_otherNameShown = true;
    /// Whose name each label shows, so that only a leaving member's own label is cleared.
    std::optional<int> m_myNameNode, m_otherNameNode;
    struct ReportedName {
        int nodeID;
        QString name;
        bool shown;
    };
    /// The others in the class as they were last reported, the latest last: when the one that the upper label names
    /// leaves, it names the latest of those still there.
    QList<ReportedName> m_others;
    void showOtherName(const ReportedName& other);
    RCMicLevelLine* _micLevel = nullptr;
    RCDocument* _documentControlView = nullptr;
    QPointer<RCNoVoicePrompt> _noVoicePrompt;
    QPointer<View> m_fullPagePrompt;
    QMetaObject::Connection m_windowWatch;
    Timer m_sharingDefault{SHARING_DEFAULT_DELAY, Timer::Once, [this] { setSharingDefault(); }};
};

} // namespace mirvala
