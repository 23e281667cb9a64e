// The class entry screen: turns an entry into a joined class, holds the classroom's frame, and leaves with it.
#pragma once

#include "phone/screens/MeetingFetch.h"
#include "phone/screens/PhoneScreen.h"

namespace mirvala {

class MbLoading;
class RCMainFrameMobile;
struct Logout;

/// Its screen data is a ClassEntry and its result an EntryFailure. In the kestrin edition it is the only screen: it
/// starts without an entry and waits for launch links.
class MainFrameView : public PhoneScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* frame READ frame NOTIFY changed)
    /// The text below the kestrin edition's full-screen picture; empty while there is none.
    Q_PROPERTY(QString placard MEMBER m_placard NOTIFY changed)

public:
    bool hasEntry() const { return screenData<ClassEntry>(); }

signals:
    void changed();

protected:
    MainFrameView() : PhoneScreen("MainFrameView") {}
    QString layoutFile() const override { return "Phone/MainFrameViewLayout.qml"; }
    void creationComplete() override;
    void destroy() override;
    std::any createReturnObject() override;

private:
    QQuickItem* frame() const;
    void initMain();
    void join();
    void showLoading();
    void onLoadingClose();
    void onClassroomShown();
    void onLogout(const Logout& logout);
    void onRefused(EntryFailure failure);
    Reply onBackKey();
    void logout_clickHandler();
    void dropFrame();
    void leaveScreen();

    void onLaunch();
    void switchTo(const ClassEntry& entry);
    void showPlacard(const QString& text);

    std::unique_ptr<MeetingFetch> m_fetch;
    QPointer<MbLoading> m_loading;
    RCMainFrameMobile* m_frame = nullptr;
    std::optional<EntryFailure> m_failure;
    bool m_wasInClass = false;

    QString m_placard;
    bool m_leavesForNewLink = false;
    bool m_isIOSEnd = false;
    QStringList m_launchArguments;
    Timer m_launchTimer{500ms, Timer::Once, [this] { onLaunch(); }};
};

} // namespace mirvala
