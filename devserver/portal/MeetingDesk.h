// The part of the portal that a running classroom talks to: new meetings, mails and the list of recordings.
#pragma once

#include "devserver/http/HttpServer.h"

namespace mirvala {

class Portal;

struct PortalRecording {
    QString meetingNumber;
    QString name;
    QString configFile; ///< the description's file name on the document server
    QString startTime;  ///< "2026-03-01 09:30:00"
};

/// Mails are accepted and not sent; HttpServer::requests() shows them.
class MeetingDesk {
public:
    static constexpr char RECORD_REPORT[] = "/qz/recordingMeeting/insertRecordingMeeting.do";

    /// Adds its routes to the portal's server.
    explicit MeetingDesk(Portal& portal);

    QList<PortalRecording>& recordings() { return m_recordings; }
    /// Takes the recordings reported in earlier runs from the file at `path`, and writes every new report there.
    void keepRecordingsIn(const QString& path);

private:
    HttpReply drawNumber();
    HttpReply saveMeeting(const HttpRequest& request);
    HttpReply listRecordings(const HttpRequest& request) const;
    /// A recording is reported at its start and at its end: the second report completes the first.
    HttpReply takeRecordReport(const HttpRequest& request);
    void saveRecordings() const;

    Portal& m_portal;
    QList<PortalRecording> m_recordings;
    QString m_recordingsFile;
    int m_nextNumber = 200001;
};

} // namespace mirvala
