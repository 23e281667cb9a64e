// The portal's store of class chats, which the hosts' clients fill.
#pragma once

#include "devserver/http/HttpServer.h"

namespace mirvala {

struct ChatRecord {
    QString meetingNumber;
    QString userName;
    QString context;    ///< the message
    QString recordTime; ///< "2026-03-01 09:30:00"
};

/// It refuses a batch that is not signed with the secret of this process's settings.
class ChatArchive {
public:
    static constexpr char PATH[] = "/qz/meeting/addChatRecord.do";

    /// Adds its route to the portal's server.
    explicit ChatArchive(HttpServer& server);

    const QList<ChatRecord>& records() const { return m_records; }
    /// The message of each record.
    QStringList messages() const;

private:
    HttpReply add(const HttpRequest& request);

    QList<ChatRecord> m_records;
};

} // namespace mirvala
