// The schools' default classroom: the classic frame in the newer layout, with the host's class clock in the title.
#pragma once

#include "classroom/dialogs/prompts/ClassControl.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/webnew/RCJoinClassLoading.h"
#include "foundation/Config.h"

namespace mirvala {

/// Narrower side columns, the sharing buttons over the workspace, a slim bottom bar, and the class control: the host
/// starts, pauses, continues and closes the class from a drop-down under the timing button and sends the count every
/// second; everybody else shows it, and reads three repeats of one value as a pause.
///
/// Everything else is the classic frame's; this one replaces its components, panel builders and backgrounds only.
class RCMainFrameWebNew : public RCMainFrameZivOr {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(int sharingIndent READ sharingIndent NOTIFY arranged)
    Q_PROPERTY(bool quenby READ quenby CONSTANT)
    Q_PROPERTY(QString className READ className CONSTANT)
    Q_PROPERTY(bool classControlInBar READ classControlInBar CONSTANT)
    Q_PROPERTY(QString userCountText MEMBER m_userCountText NOTIFY memberNumChanged)
    Q_PROPERTY(bool leftRuleLong READ leftRuleLong NOTIFY arranged)
    Q_PROPERTY(bool rightRule READ rightRule NOTIFY arranged)
    Q_PROPERTY(int toolBarNewHeight READ toolBarNewHeight CONSTANT)
    Q_PROPERTY(RCJoinClassLoading* loading READ joinClassLoading NOTIFY loadingChanged)

public:
    static constexpr int BOTTOM_BAR_HEIGHT = 22;
    static constexpr int TALL_BOTTOM_BAR_HEIGHT = 40;

    bool classControlShown() const { return m_classControlDropButtonListOnStage; }
    bool pausingPromptShown() const { return m_classPausingPromptOnStage; }
    RCDropdownBorderContainer* classControl() const { return m_classControlDropButtonList; }
    RCJoinClassLoading* joinClassLoading() const { return loading; }

    void updateLayout() override;
    void online() override;
    void offline(const LinkFailure& failure) override;
    void prepareForQuit() override;
    void showShamLiveList() override;
    void updateUserNum(int count) override;

    /// The timing button, at this distance from the frame's left edge: opens or closes the class control.
    Q_INVOKABLE void onTimingButtonClickEventHandler(qreal buttonX);
    /// The timing button has moved to this distance (the window changed size): an open class control follows it.
    Q_INVOKABLE void placeClassControlDropButtonList(qreal buttonX);

signals:
    void loadingChanged();

protected:
    bool listsRecordings() const override { return true; }
    void init() override;
    QString layoutFile() const override { return "Desktop/RCMainFrameWebNewLayout.qml"; }

    RCUserListBase* createUserList() override;
    RCChat* createChat() override;
    RCVideoGroupBase* createVideoGroup() override;
    RCSharingGroupBase* createSharingGroup(const QString& type) override;
    void createLeftPanel() override;
    void setMainLayout() override;
    void initVideoViewBgForData() override;
    void initVideoViewBgForVideo() override;
    void initDataSharingViewBgForData() override;
    void createRecordHsliderPanel(bool recreate) override;
    void showSettingGuideView() override;
    /// The height of the bar under the columns, 0 for none.
    virtual int bottomBarHeight() const { return quenby() ? TALL_BOTTOM_BAR_HEIGHT : BOTTOM_BAR_HEIGHT; }
    void initDataSharingViewBgForVideo() override;
    void switchWindow() override;
    /// The empty document group offers its own new-file button.
    bool asksForFirstDocument() const override { return false; }

    void startClass();
    void pauseClass();
    void closeClass();
    void removeClassControlDropButtonList();
    /// The host's count is also kept on this computer, for a host who comes back.
    void updateTiming() override;
    /// While the count stands, the count kept here takes the moment of each send.
    void onTimerSync() override;
    /// Three counts in a row that leave the shown time as it was mean a pause.
    void followClassTime(int count) override;

    /// A connecting view that shows the loading bar makes a new one each time it is built; the old one goes.
    RCJoinClassLoading* makeJoinClassLoading();

    /// The join-class loading bar of the editions' connecting views; this frame shows none.
    QPointer<RCJoinClassLoading> loading;
    QPointer<RCDropdownBorderContainer> m_classControlDropButtonList;
    bool m_classControlDropButtonListOnStage = false;
    QPointer<RCClassPausingPrompt> m_classPausingPrompt;
    bool m_classPausingPromptOnStage = false;
    int m_classPauseTime = 0;
    /// A pause is read from the host's counts, which come every second while it holds one: once none has come for
    /// five seconds (a host who left, or one whose frame keeps no class clock), nobody holds the class paused. While
    /// this client's own link is down no count can come, and the notice stays as it was.
    Timer m_classTimeSilence{5000ms, Timer::Once, [this] {
                                 m_classPauseTime = 0;
                                 showPausingPrompt(false);
                             }};

private:
    void updateShamLiveList();
    void webNewSkins();
    void setWebNewSkin(const QString& control, const QString& skin) { skins()->insert(control, "webNew/" + skin); }
    int sharingIndent() const;
    bool quenby() const;
    QString className() const { return config().confName; }
    bool classControlInBar() const;
    bool leftRuleLong() const;
    bool rightRule() const { return config().maxVideoChannels != 1; }
    int toolBarNewHeight() const { return Config::ToolBarNewHeight(); }
    void showPausingPrompt(bool shown);
    void placePausingPrompt();

    QString m_userCountText;
    QPointer<QQuickItem> m_watchedGuide;
};

} // namespace mirvala
