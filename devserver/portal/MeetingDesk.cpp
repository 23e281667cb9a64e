/*
 * Answers a classroom's requests to the portal: it hands out meeting numbers, creates classes,
 * accepts mails and keeps the list of recordings. New classes go into the Portal's own list, where
 * its other routes find them. Recordings live in m_recordings, with configFile as their key; if
 * keepRecordingsIn() has named a file, each new report rewrites it whole.
 */
#include "devserver/portal/MeetingDesk.h"

#include "devserver/portal/Portal.h"
#include "foundation/DateUtil.h"
#include "foundation/PortalSignature.h"
#include "runtime/SavedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace mirvala {
namespace {

/// Clients cut the reply at its quotes and count the pieces, so the order is fixed and no value may hold a quote.
QByteArray orderedJson(const http::Form& members)
{
    QStringList texts;
    for (auto [key, value] : members)
        texts << QString(R"("%1":"%2")").arg(key, value.replace('\\', "\\\\").replace('"', "\\u0022"));
    return '{' + texts.join(',').toUtf8() + '}';
}

} // namespace

MeetingDesk::MeetingDesk(Portal& portal) : m_portal(portal)
{
    const auto acceptMail = [](const HttpRequest&) { return HttpReply{200, "success"}; };
    HttpServer& http = portal.http();
    http.route("/qz/meeting/getMeetingNumber.do", [this](const HttpRequest&) { return drawNumber(); });
    http.route("/qz/meeting/saveIMeeting.do", std::bind_front(&MeetingDesk::saveMeeting, this));
    http.route("/qz/meeting/saveInviteUser.do", acceptMail);
    http.route("/qz/meeting/sendFeedbackMail.do", acceptMail);
    http.route("/qz/meeting/findMeetingDescById.do", std::bind_front(&MeetingDesk::listRecordings, this));
    http.route(RECORD_REPORT, std::bind_front(&MeetingDesk::takeRecordReport, this));
}

// The recordings themselves outlive the servers in their data folder, and so does the portal's list of them.
void MeetingDesk::keepRecordingsIn(const QString& path)
{
    // Set before the file is opened: on a first run there is nothing to read, but later reports
    // still need the path.
    m_recordingsFile = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error{};
    const QJsonDocument stored = QJsonDocument::fromJson(file.readAll(), &error);
    // Windows does not rename a file that is still open.
    file.close();
    if (!stored.isArray()) {
        // Written over by the next report, the list would be gone for good.
        const QString aside = path + ".damaged";
        const QString reason = error.error != QJsonParseError::NoError ? error.errorString() : "not a list";
        // QFile::rename() never overwrites. If an earlier damaged file already has that name, the
        // call fails and the branch below turns saving off.
        if (QFile::rename(path, aside)) {
            qInfo("mirvala-devserver: cannot read %s (%s); it is kept as %s", qPrintable(path), qPrintable(reason),
                  qPrintable(aside));
        } else {
            qWarning("mirvala-devserver: cannot read %s (%s); it is left as it is and new recordings are not kept",
                     qPrintable(path), qPrintable(reason));
            m_recordingsFile.clear();
        }
        return;
    }
    for (const QJsonValue entry : stored.array()) {
        const PortalRecording recording{entry["meetingNumber"].toString(), entry["name"].toString(),
                                        entry["configFile"].toString(), entry["startTime"].toString()};
        if (recording.configFile.isEmpty()) {
            qInfo("mirvala-devserver: %s: dropped an entry that names no recording", qPrintable(path));
            continue;
        }
        // Of entries with the same configFile the first wins, as it does for reports.
        if (std::ranges::find(m_recordings, recording.configFile, &PortalRecording::configFile) == m_recordings.end())
            m_recordings << recording;
    }
}

void MeetingDesk::saveRecordings() const
{
    // An empty path means that the list is kept in memory only.
    if (m_recordingsFile.isEmpty())
        return;
    QJsonArray list;
    for (const PortalRecording& recording : m_recordings) {
        list.append(QJsonObject{{"meetingNumber", recording.meetingNumber},
                                {"name", recording.name},
                                {"configFile", recording.configFile},
                                {"startTime", recording.startTime}});
    }
    QDir().mkpath(QFileInfo(m_recordingsFile).path());
    // A failed write is only logged; the recording stays in memory and the next new report writes
    // the full list again.
    if (const auto failure = saveWhole(m_recordingsFile, QJsonDocument(list).toJson()))
        qWarning("mirvala-devserver: cannot write %s: %s", qPrintable(m_recordingsFile), qPrintable(*failure));
}

HttpReply MeetingDesk::takeRecordReport(const HttpRequest& request)
{
    // The signature depends on the order of these values.
    const QStringList signedValues{request.field("siteID"), request.field("meetingID"), request.field("timestamp")};
    if (request.field("authId").toLower() != portalSignature(signedValues))
        return {403, "bad signature"};
    const QString configFile = request.field("configFile");
    // A configFile of just ".xml" has nothing before its ending, so it names no recording.
    if (request.field("meetingID").isEmpty() || configFile == ".xml")
        return {400, "no recording"};
    const auto known = std::ranges::find(m_recordings, configFile, &PortalRecording::configFile);
    // A repeated report gets the same success but changes neither the list nor the player's launch
    // files, so a client may send it again.
    if (known == m_recordings.end()) {
        m_recordings << PortalRecording{request.field("meetingID"), request.field("meetingName"), configFile,
                                        request.field("startTime")};
        saveRecordings();
        // The player wants the name up to the first dot: "lesson7.xml" gives "lesson7".
        m_portal.writeRecordPlayerLaunch(request.field("meetingID"), configFile.section('.', 0, 0));
    }
    return HttpReply::json(R"({"flag":"true"})");
}

HttpReply MeetingDesk::drawNumber()
{
    // The first call gives 200001, the next 200002, and a new run begins again at 200001. Drawing
    // a number reserves nothing; saveMeeting() checks that it is free.
    return {200, QByteArray::number(m_nextNumber++)};
}

HttpReply MeetingDesk::saveMeeting(const HttpRequest& request)
{
    const PortalClass created{.number = request.field("meeting.meetingNumber"),
                              .name = request.field("meeting.meetingName"),
                              .teacher = request.field("meeting.createUser"),
                              .beginTime = DateUtil::getTime(),
                              .hostKey = Portal::DEMO_HOST_KEY};
    // The refusal is a page with status 200 instead of JSON, so a client has to tell the two apart
    // by the content.
    if (created.number.isEmpty() || m_portal.find(created.number))
        return {200, "<html><body>This meeting number is not free.</body></html>", "text/html; charset=utf-8"};

    // Added before the reply is built, because link() looks the class up for its key and the id is
    // the new length of the list. After the five demo classes, the first one created gets "6".
    m_portal.classes() << created;
    return HttpReply::json(orderedJson({
        {"flag", "true"},
        {"userId", "0"},
        {"serverIp", LOOPBACK},
        {"meetingUrl", m_portal.link(UserType::Host, created.teacher, created.number)},
        {"id", QString::number(m_portal.classes().size())},
        {"meetingStatus", "2"},
        {"meetingName", created.name},
        {"meetingNumber", created.number},
        {"meetingContent", ""},
        {"beginTime", created.beginTime},
        {"endTime", ""},
        {"meetingKey", created.hostKey},
        {"param", ""},
    }));
}

HttpReply MeetingDesk::listRecordings(const HttpRequest& request) const
{
    XmlElement root{"result"};
    XmlElement& list = root.add("recordingMeetingList");
    for (const PortalRecording& recording : m_recordings) {
        if (recording.meetingNumber != request.field("meetingNumber"))
            continue;
        // Counts within this answer, not within m_recordings: a class's second recording gets "2"
        // even when it is the fifth overall. It is taken before add(), which makes the list
        // longer.
        const QString id = QString::number(list.children.size() + 1);
        list.add("recordingMeeting").children = {{"id", id},
                                                 {"meetingName", recording.name},
                                                 {"configFile", recording.configFile},
                                                 {"recordType", "0"},
                                                 {"startTime", recording.startTime}};
    }
    return HttpReply::xml(root.toString());
}

} // namespace mirvala
