// Stand-in for the portal: lists a few classes, and hands out their keys and parameters.
#pragma once

#include <QJsonArray>

#include "devserver/Ports.h"
#include "devserver/http/HttpServer.h"
#include "devserver/portal/ChatArchive.h"
#include "devserver/portal/HostCheck.h"
#include "devserver/portal/MeetingDesk.h"
#include "runtime/Xml.h"

namespace mirvala {

struct PortalClass {
    QString number;
    QString name;
    QString teacher;
    QString beginTime;
    bool inProgress = true;
    QString hostKey;
    QString attendeeKey;
    /// Elements of the parameter XML that replace the usual ones or come in addition to them.
    std::vector<XmlElement> parameters;
    /// Whether the portal's list of classes shows it; a class that nobody may enter yet is reached by its link.
    bool listed = true;

    void setParameter(const QString& name, const QString& text) { parameters.push_back({name, text}); }
};

/// The user types of a launch link.
enum class UserType { Host = 1, Presenter = 2, Attendee = 8 };

/// Who opens a desktop classroom through a launch file.
struct DesktopLaunch {
    QString role = "normal"; ///< "host", "presenter", "assistant", "normal" or "invisible"
    QString userName;
    QString customer; ///< the edition, "" for the default one and "classic" for the plain classic frame
    bool english = false;
    bool passwordVerified = true;
    QString backUrl;
    QString number = "100001";
    QString userId;             ///< a new one when empty
    QString streamNameOfRecord; ///< the recording that a record player plays
};

class Portal {
public:
    /// The class that the printed links lead to. It has no attendee key.
    static constexpr char DEMO_CLASS[] = "100001";
    static constexpr char DEMO_HOST_KEY[] = "teach";
    /// A class of the two-person edition that begins three days from now, too early to enter.
    static constexpr char LATER_CLASS[] = "100005";

    /// Tells its clients the ports as they are at the time of asking.
    explicit Portal(const Ports& ports);

    HttpServer& http() { return m_http; }
    QList<PortalClass>& classes() { return m_classes; }
    QList<PortalRecording>& recordings() { return m_desk.recordings(); }
    void keepRecordingsIn(const QString& path) { m_desk.keepRecordingsIn(path); }
    const ChatArchive& chats() const { return m_chats; }
    PortalClass* find(const QString& number);
    /// Clients older than this are sent to the download.
    void setMustVersion(const QString& version) { m_mustVersion = version; }

    /// The documents prepared for a class, as the two-person edition's launch files list them.
    void setPreparedDocuments(const QJsonArray& documents) { m_preparedDocuments = documents; }

    QString link(UserType type, const QString& userName, const QString& number = DEMO_CLASS);
    /// The launch-parameter JSON of a desktop classroom. Only a host's carries the host key.
    QByteArray launch(const DesktopLaunch& launch);
    /// A launch file for each edition, role and language of the demo class, below `folder`.
    void writeLaunchFiles(const QString& folder);
    /// "player.json" and "player-en.json" beside the others play this recording of a class.
    void writeRecordPlayerLaunch(const QString& number, const QString& recording);

private:
    HttpReply versions() const;
    HttpReply liveList() const;
    HttpReply meeting(const HttpRequest& request);
    HttpReply parameters(const HttpRequest& request);
    HttpReply attend(const HttpRequest& request);
    static HttpReply logo(QSize size);

    const Ports& m_ports;
    HttpServer m_http;
    QList<PortalClass> m_classes;
    QString m_mustVersion = "2.0.0";
    QString m_launchFolder;
    int m_nextUserId = 1001;
    QJsonArray m_preparedDocuments;
    MeetingDesk m_desk{*this};
    ChatArchive m_chats{m_http};
    HostCheck m_hostCheck{m_http, [this](const QString& number) -> std::optional<QString> {
                              const PortalClass* known = find(number);
                              return known ? std::optional(known->hostKey) : std::nullopt;
                          }};
};

} // namespace mirvala
