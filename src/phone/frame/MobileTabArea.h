// The lower part of the phone classroom: the discussion, the participants and the video, one at a time.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

/// Counts the messages that arrive while the discussion is out of sight.
class MobileTabArea : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* chat MEMBER m_chat CONSTANT)
    Q_PROPERTY(QQuickItem* userList MEMBER m_userList CONSTANT)
    Q_PROPERTY(QQuickItem* video MEMBER m_video NOTIFY changed)
    Q_PROPERTY(Tab current MEMBER m_current NOTIFY changed)
    Q_PROPERTY(int unread MEMBER m_messageNum NOTIFY changed)
    Q_PROPERTY(QString userTitle MEMBER m_userTitle NOTIFY userTitleChanged)
    Q_PROPERTY(bool showsTitles MEMBER m_showsTitles NOTIFY changed)

public:
    enum Tab { Discussion, Participants, Video };
    Q_ENUM(Tab)

    Q_INVOKABLE void select(Tab tab);
    void chatMessageReceived();
    void setUserCount(int count);
    void setShowsTitles(bool shows);
    /// For a class whose video is switched off.
    void removeVideo();

signals:
    void changed();
    void userTitleChanged();

protected:
    /// The three pages keep their owner.
    MobileTabArea(QQuickItem* chat, QQuickItem* userList, QQuickItem* video);
    QString layoutFile() const override { return "Phone/MobileTabAreaLayout.qml"; }

private:
    QQuickItem* m_chat;
    QQuickItem* m_userList;
    QQuickItem* m_video;
    Tab m_current = Discussion;
    int m_messageNum = 0;
    QString m_userTitle;
    bool m_showsTitles = true;
    bool m_hasShownVideo = false;
};

} // namespace mirvala
