// The phone's participant list: the first thirty of the class, below the user's name and the head count.
#pragma once

#include "classroom/participants/RCUserListBase.h"
#include "phone/RCMobileEvent.h"
#include "toolkit/RowModel.h"

#include <QColor>

namespace mirvala {

/// A tap on a row asks for the operations panel: on any row for the host, and on the own row for everybody else.
class RCUserListMobile : public RCUserListBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString userNum MEMBER m_userNum NOTIFY changed)

public:
    RCUserListMobile();

    void updateUserNum(int count) override;
    void prepareForQuit() override;
    void updateUI() override;

    QAbstractItemModel* rows() { return &m_rows; }
    QString userName() const;
    Q_INVOKABLE void tapRow(int nodeId);
    Q_INVOKABLE void logout();

signals:
    void changed();

protected:
    void init() override;
    QString layoutFile() const override { return "Phone/RCUserListMobileLayout.qml"; }

private:
    struct Row {
        int nodeId = 0;
        QString caption;
        QColor color;
        int status = 0;
        bool isTeacher = false;
        bool endsStaff = false; ///< a gap sets it apart from the ordinary participants below

        bool operator==(const Row&) const = default;
    };

    static Row rowOf(const RCNodeInfoRecordPdu& record);
    void showUserControl(const MobileParticipant& participant);
    void publishOwnGifts();

    RowModel<Row> m_rows;
    QString m_userNum;
    /// The node, flowers and eggs that the class last heard of: a new link is a new node, which tells them again.
    std::optional<std::tuple<int, int, int>> m_sentGifts;
    bool m_resendOwnGifts = false;         ///< someone came in since the own counts were last sent
    std::pair<int, int> m_seenGifts{0, 0}; ///< the own counts at the last pass
    bool m_givenAsNonHost = false;         ///< a gift came while this user was not the host
    Timer m_timerUpdateGift{1000ms, Timer::Repeating, [this] { publishOwnGifts(); }};
};

} // namespace mirvala
