// The chat of the two-person classroom: speech bubbles, the user's own on the left and the other's on the right.
#pragma once

#include "classroom/chat/RCChatEx.h"
#include "toolkit/RowModel.h"

namespace mirvala {

/// One element of the message list: a time line, a name line or a bubble, each on its own.
struct BubbleRow {
    enum Kind { TimeLine, OwnName, OtherName, OwnBubble, OtherBubble };
    Kind kind;
    QString text;
};

/// The classic web panel's queue, modes and sending, in another dress. Notices are not shown here; they only count
/// as the last message's time. A private message looks like a public one.
class RCChatZendry : public RCChatEx {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractItemModel* bubbles READ bubbles CONSTANT)
    Q_PROPERTY(QString backgroundSkin READ backgroundSkin NOTIFY backgroundChanged)
    Q_PROPERTY(bool writes READ writes CONSTANT)

public:
    /// The list never holds more elements than this.
    static constexpr int MAX_ELEMENTS = 99;

    RCChatZendry();

    QAbstractItemModel* bubbles() { return &m_bubbles; }
    const QList<BubbleRow>& rows() const { return m_bubbles.rows(); }
    QString backgroundSkin() const;
    /// Outside the record player and for everybody but an invisible observer.
    bool writes() const;

    void clearMessages() override;
    void sendchatClickHandler() override;
    void userListClickHandler(bool /*opens*/) override {}

signals:
    void backgroundChanged();

protected:
    QString layoutFile() const override { return "Desktop/RCChatZendryLayout.qml"; }
    void receiveMsg(const ChatEntry& entry) override;
    void insertMessage(const ChatParagraph& line) override;
    QString inputPageSource() const override { return "msgZendryIFrame.html"; }

    /// Makes room for n elements about to come.
    void controlMsgNumber(int n);

private:
    void addElement(BubbleRow::Kind kind, const QString& text);

    RowModel<BubbleRow> m_bubbles;
    bool m_firstMessageSeen = false;
    TimeLines m_timeLines;
};

} // namespace mirvala
