// The chat, command, web page and queue records that protocol events carry.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace mirvala {

struct RCChatData_T {
    qint32 _initiator = 0;
    qint32 _peer = 0; ///< The addressee; 0 for everyone.
    bool _is_public = false;
    qint32 _userRole = 0;                  ///< 1 for the host, else 0.
    QString _type = QStringLiteral("msg"); ///< Used only in the chat-mode row.
    qint32 _chatType = 0;                  ///< Used only in the chat-mode row.
    QByteArray _data;                      ///< The text, with a 16-bit length in front.
    QByteArray _userName;                  ///< With a 16-bit length in front.
    /// Played back from a recording: `_userName` is the name the class saw then, since the node ids of that class
    /// mean nothing now.
    bool _replayed = false;
    /// Played back in the record player: when the class saw the message.
    std::optional<QDateTime> _sentAt;
};

/// A conference command.
struct RCConferenceNotify_T {
    qint32 _initiator = 0;
    qint32 _peer = 0; ///< The addressee; 0 for everyone.
    bool _is_public = false;
    QByteArray _data; ///< The command code and its argument.
};

/// A shared web page.
struct RCWebData_T {
    qint32 id = 0;
    QString tab;
    QString uri;
    qint32 owner = 0;
    QByteArray status;
};

struct RCQueueNode_T {
    qint32 _id = 0;
    qint32 _owner = 0;
    qint32 _idx = 0; ///< The position in the queue, or II_INVALID.
    QByteArray _data;
};

} // namespace mirvala
