// The sharing list: a panel below the title bar from which a host or presenter switches, adds and deletes tabs.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

class RCPopupNoticeAlert;
class SharingList;

/// It only asks: SWITCH_SHARING, NEW_WHITEBOARD_PAGE, HIDE_SHARING_CONTROL and, bubbling, SHOW_USER_CONTROL and
/// CALLOUT_LIST_ITEM_CLOSE.
class RCPopupUploadSharingWindow : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractItemModel* sharingList MEMBER m_sharingList CONSTANT)
    Q_PROPERTY(int currentSharingID MEMBER m_currentSharingID NOTIFY changed)
    /// How much of the panel, from the top, the wipe has uncovered: 0 to 1.
    Q_PROPERTY(qreal uncovered MEMBER m_uncovered NOTIFY changed)

public:
    bool isShown() const { return m_isShown; }
    void setShown(bool shown);
    void setCurrentSharingID(int tabID);

    Q_INVOKABLE void choose(const QString& type, int tabID);
    Q_INVOKABLE void askToDelete(int tabID);
    Q_INVOKABLE void addWhiteboard();
    Q_INVOKABLE void addPicture();

signals:
    void changed();

protected:
    explicit RCPopupUploadSharingWindow(SharingList& list);
    QString layoutFile() const override { return "Phone/RCPopupUploadSharingWindowLayout.qml"; }

private:
    void closeAlert();

    QAbstractItemModel* m_sharingList;
    int m_currentSharingID = 0;
    bool m_isShown = false;
    qreal m_uncovered = 0;
    RCPopupNoticeAlert* m_alert = nullptr;
};

} // namespace mirvala
