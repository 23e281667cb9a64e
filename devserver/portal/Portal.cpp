/*
 * Plays the school's portal: it holds the list of classes, answers the clients' HTTP requests
 * about them and writes the launch files that desktop clients open with. The routes look a class
 * up with find(), and both attend() and the file writers build their parameters with launch().
 * writeLaunchFiles() also sets the folder in which writeRecordPlayerLaunch() later renews the
 * player's files, for instance when a new recording is reported. User ids that a caller does not
 * give come from one counter, shared by launch() and link().
 */
#include "devserver/portal/Portal.h"

#include "foundation/DateUtil.h"
#include "runtime/SavedFile.h"

#include <algorithm>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

namespace mirvala {
namespace {

// The values of `status` in liveList().
constexpr int STATUS_PLANNED = 1;
constexpr int STATUS_IN_PROGRESS = 2;

/// A launch file holds the class's keys, so only its owner reads it. A run that ends while it writes, or on a full
/// disk, leaves the file that was there: the recording that player.json names is known from nothing else.
std::optional<QString> writeLaunchFile(const QString& path, const QByteArray& content)
{
    return saveWhole(path, content, QFile::ReadOwner | QFile::WriteOwner);
}

void writeLaunchFileOrStop(const QString& path, const QByteArray& content)
{
    // Throws, so that nobody goes on with launch files that are missing or name an earlier run's
    // ports. writeRecordPlayerLaunch() only warns, as it also runs inside a client's request.
    if (const auto failure = writeLaunchFile(path, content))
        throw std::runtime_error(("cannot write the launch file " + path + ": " + *failure).toStdString());
}

QList<PortalClass> demoClasses()
{
    // The format drops the minutes instead of rounding: at 10:45, inHours(-1) gives 09:00 and
    // inHours(0) gives 10:00.
    const auto inHours = [](int hours) { return Clock::now().addSecs(hours * 3600).toString("yyyy-MM-dd HH:00"); };
    // Begin times are fixed when the portal is built and do not move on while it runs. The last
    // class is kept out of liveList() but can still be found by its number.
    return {
        {"100003", "World History: The Silk Road", "Mr Okafor", inHours(26), false, "teach", ""},
        {Portal::DEMO_CLASS, "Geometry: Triangles", "Ms Rivera", inHours(-1), true, Portal::DEMO_HOST_KEY, ""},
        {"100002", "唐诗欣赏 Tang Poetry", "李老师", inHours(0), true, "teach", "1234"},
        {"100004", "Science Club: Light", "Dr Lindqvist", inHours(3), false, "teach", ""},
        {Portal::LATER_CLASS, "Spoken English", "Ms Rivera", inHours(72), false, Portal::DEMO_HOST_KEY, "", {}, false},
    };
}

} // namespace

Portal::Portal(const Ports& ports) : m_ports(ports), m_classes(demoClasses())
{
    // The handlers hold `this`, so a Portal must stay at its address once it is built.
    m_http.route("/qz/get_app_version.do", [this](const HttpRequest&) { return versions(); });
    m_http.route("/qz/meeting/getLiveList.do", [this](const HttpRequest&) { return liveList(); });
    m_http.route("/qz/meeting/getMediaList.do", [](const HttpRequest&) { return HttpReply::xml("<resources/>"); });
    m_http.route("/qz/meeting/getMeetingJson.do", std::bind_front(&Portal::meeting, this));
    m_http.route("/qz/meeting/getMeetingParam.do", std::bind_front(&Portal::parameters, this));
    m_http.route("/help", [](const HttpRequest&) {
        return HttpReply{200, "<html><body><p>Help for the demo school.</p></body></html>", "text/html; charset=utf-8"};
    });
    m_http.route("/qz/attend.do", std::bind_front(&Portal::attend, this));
    m_http.route("/plugin", [](const HttpRequest&) {
        return HttpReply{200,
                         "<html><body><p>The local plug-in of the demo school is not offered here.</p></body></html>",
                         "text/html; charset=utf-8"};
    });
    m_http.route("/qz/live/leftTopLogo.png", [](const HttpRequest&) { return logo({142, 23}); });
    m_http.route("/qz/live/loginTopLogo.png", [](const HttpRequest&) { return logo({220, 40}); });
}

// A school's logo is its own; this one is a plain mark in the client's colours.
HttpReply Portal::logo(QSize size)
{
    // Everything is derived from the height. At 142 by 23, the disc is 21 pixels wide, its letter
    // 14 pixels high and the name 12; the plate starts at 27 and may be 114 wide at most.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds arbitrary pixels, which would show around the disc and the plate.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3498DB));
    const QRectF mark(1, 1, size.height() - 2, size.height() - 2);
    painter.drawEllipse(mark);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(qRound(size.height() * 0.6));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(mark, Qt::AlignCenter, "M");
    // White on a dark plate: readable on the light title bars, the dark ones and the blue ones alike.
    font.setPixelSize(qRound(size.height() * 0.5));
    painter.setFont(font);
    const QString name = QStringLiteral("Demo school");
    const qreal left = size.height() + 4;
    // As wide as the name plus 10 pixels, but never past the right edge, where one pixel stays
    // free.
    const qreal width = std::min<qreal>(QFontMetricsF(font).horizontalAdvance(name) + 10, size.width() - left - 1);
    const QRectF plate(left, 1, width, size.height() - 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1B4F72));
    painter.drawRoundedRect(plate, plate.height() / 4, plate.height() / 4);
    painter.setPen(Qt::white);
    painter.drawText(plate, Qt::AlignCenter, name);
    // The painter must be done with the picture before it is saved.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return {200, png, "image/png"};
}

QByteArray Portal::launch(const DesktopLaunch& launch)
{
    // Null for an unknown class; the launch is still written, with empty keys.
    const PortalClass* known = find(launch.number);
    QJsonObject json{
        {"meetingid", launch.number},
        {"userrole", launch.role},
        {"userId", launch.userId.isEmpty() ? QString::number(m_nextUserId++) : launch.userId},
        {"userName", launch.userName},
        {"timestamp", QString::number(Clock::epochMillis())},
        {"portalIP", LOOPBACK},
        {"portalPort", QString::number(m_ports.portal)},
        {"userKey", known ? known->attendeeKey : ""},
        {"presenterKey", known ? known->attendeeKey : ""},
        {"assistantKey", known ? known->attendeeKey : ""},
        {"pwVerify", launch.passwordVerified ? "true" : "false"},
        {"customer", launch.customer},
        {"language", launch.english ? "1" : "0"},
        {"docList", launch.customer == "zendry" ? m_preparedDocuments : QJsonArray()},
        {"flashCopyright", "Mirvala demo school"},
    };
    // The members from here on are left out altogether when they do not apply, instead of being
    // sent empty.
    if (!launch.streamNameOfRecord.isEmpty())
        json["streamNameOfRecord"] = launch.streamNameOfRecord;
    // Only a host's launch carries this key; the three keys above hold the attendee key whatever
    // the role.
    if (launch.role == "host")
        json["hostKey"] = known ? known->hostKey : "";
    if (!launch.backUrl.isEmpty())
        json["backUrl"] = launch.backUrl;
    return QJsonDocument(json).toJson();
}

void Portal::writeRecordPlayerLaunch(const QString& number, const QString& recording)
{
    // Until writeLaunchFiles() has set the folder, a reported recording changes no file.
    if (m_launchFolder.isEmpty())
        return;
    for (const bool english : {false, true}) {
        const QString path = m_launchFolder + (english ? "/player-en.json" : "/player.json");
        // No user id is given, so the two languages get different ones.
        const QByteArray content =
            launch({.userName = "Viewer", .english = english, .number = number, .streamNameOfRecord = recording});
        // A failure with one language does not keep the other from being written.
        if (const auto failure = writeLaunchFile(path, content))
            qWarning("mirvala-devserver: cannot write the launch file %s: %s", qPrintable(path), qPrintable(*failure));
    }
}

void Portal::writeLaunchFiles(const QString& folder)
{
    // Has to come first, since writeRecordPlayerLaunch() does nothing without a folder.
    m_launchFolder = folder;
    // A recording made in an earlier run stays playable, but its files named that run's ports. Either file names it,
    // as one that an earlier build left half-written names nothing.
    for (const char* name : {"/player.json", "/player-en.json"}) {
        QFile earlier(folder + name);
        // A file that is missing or does not parse becomes an empty object, which the test below
        // passes over.
        const QJsonObject player =
            earlier.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(earlier.readAll()).object() : QJsonObject();
        // The class and the recording are both needed to build the launch again; a file with only
        // one of them is no use.
        if (!player["meetingid"].toString().isEmpty() && !player["streamNameOfRecord"].toString().isEmpty()) {
            writeRecordPlayerLaunch(player["meetingid"].toString(), player["streamNameOfRecord"].toString());
            // The call has just written both languages, so the second file needs no look.
            break;
        }
    }
    static const std::pair<const char*, const char*> editions[] = {
        {"classic", "classic"}, {"webnew", ""},       {"kestrin", "kestrin"}, {"quobel", "quobel"},
        {"oskarel", "oskarel"}, {"ramsoo", "ramsoo"}, {"live", "live"},       {"zendry", "zendry"},
    };
    static const std::pair<const char*, const char*> roles[] = {
        {"host", "Teacher"},   {"presenter", "Presenter"}, {"assistant", "Assistant"},
        {"normal", "Pupil A"}, {"normal2", "Pupil B"},     {"invisible", "Observer"},
    };
    QUrl back = m_http.url("/qz/attend.do");
    // No userRole is given, so attend() answers this address with its goodbye page.
    back.setQuery("meetingNumber=" + QString(DEMO_CLASS));
    QDir().mkpath(folder);
    // Their own range of user ids, so that they stay apart from the links' and the same in every run.
    int userId = 5001;
    // Eight editions with six roles take the ids 5001 to 5048, clear of 5101 and 5102 below. With
    // two languages that makes 96 files. The ids follow the order of the tables, so an entry put
    // in the middle shifts all those after it.
    for (const auto& [stem, customer] : editions) {
        for (const auto& [role, name] : roles) {
            // Taken outside the language loop, so that both languages of a file stand for the same
            // user.
            const QString id = QString::number(userId++);
            for (const bool english : {false, true}) {
                const QString file = QString("%1/%2-%3%4.json").arg(folder, stem, role, english ? "-en" : "");
                // The digit only keeps the file names apart: "normal2" launches with the role
                // "normal", under another name and id.
                const QString plainRole = QString(role).remove('2');
                writeLaunchFileOrStop(file, launch({.role = plainRole,
                                                    .userName = name,
                                                    .customer = customer,
                                                    .english = english,
                                                    .backUrl = back.toString(),
                                                    .userId = id}));
            }
        }
    }
    // The two-person edition's refusals: a class three days ahead, and a recording that is still being converted
    // (the demo class ends within the hour). Its host's file in the record player has no recording at all.
    for (const bool english : {false, true}) {
        const QString ending = english ? "-en.json" : ".json";
        const std::pair<QString, DesktopLaunch> refusals[] = {
            {"zendry-later-host",
             {.role = "host",
              .userName = "Teacher",
              .customer = "zendry",
              .english = english,
              .number = LATER_CLASS,
              .userId = "5101"}},
            {"zendry-recording",
             {.role = "host",
              .userName = "Teacher",
              .customer = "zendry",
              .english = english,
              .userId = "5102",
              .streamNameOfRecord = "demo-recording"}},
        };
        for (const auto& [stem, refused] : refusals) {
            // Each of the two refusals is written once per language, for example
            // zendry-later-host-en.json.
            writeLaunchFileOrStop(folder + '/' + stem + ending, launch(refused));
        }
    }
}

PortalClass* Portal::find(const QString& number)
{
    const auto found = std::ranges::find(m_classes, number, &PortalClass::number);
    // Points into m_classes, so it holds only until the list changes; saveMeeting() adding a class
    // may move them all. Look the class up again instead of keeping the pointer.
    return found == m_classes.end() ? nullptr : &*found;
}

QString Portal::link(UserType type, const QString& userName, const QString& number)
{
    const PortalClass* known = find(number);
    // The client's fields go by position, so an unknown class leaves its key empty but keeps the
    // place. The name is percent-encoded because a comma in it would otherwise start a new field:
    // "Lee, Ann" becomes "Lee%2C%20Ann".
    const QStringList fields{number,
                             known ? known->attendeeKey : "",
                             QUrl::toPercentEncoding(userName),
                             QString::number(m_nextUserId++),
                             QString::number(int(type)),
                             QString("%1:%2").arg(LOOPBACK).arg(m_ports.portal),
                             "demo"};
    return "mirvala://" + fields.join(',');
}

HttpReply Portal::versions() const
{
    XmlElement root{"version"};
    for (const QString platform : {"windows_desktop", "ios_app", "android_app"}) {
        // The newest and the required version are the same value, so a client older than one is
        // older than the other as well.
        root.add(platform + "_new_version", m_mustVersion);
        root.add(platform + "_must_version", m_mustVersion);
        root.add(platform + "_download_url", m_http.url("/download/" + platform).toString());
    }
    return HttpReply::xml(root.toString());
}

HttpReply Portal::liveList() const
{
    QJsonArray list;
    for (const PortalClass& each : m_classes) {
        // Unlisted classes are hidden here only; the routes that ask by number still answer for
        // them.
        if (!each.listed)
            continue;
        list.append(QJsonObject{{"meetingName", each.name},
                                {"createUser", each.teacher},
                                {"meetingNumber", each.number},
                                {"status", each.inProgress ? STATUS_IN_PROGRESS : STATUS_PLANNED},
                                {"beginTime", each.beginTime}});
    }
    return HttpReply::json(QJsonDocument(list).toJson());
}

HttpReply Portal::meeting(const HttpRequest& request)
{
    // This route's field has the prefix "meeting.", which attend() and parameters() do not use.
    const PortalClass* asked = find(request.field("meeting.meetingNumber"));
    if (!asked)
        return HttpReply::json(R"({"flag":"false"})");
    const QJsonObject reply{{"flag", "true"},     {"serverIp", LOOPBACK},      {"meetingName", asked->name},
                            {"meetingType", 2},   {"hostKey", asked->hostKey}, {"partcKey", asked->attendeeKey},
                            {"transport", "tcp"}, {"enableP2P", "false"},      {"maxMediaChannels", 5}};
    return HttpReply::json(QJsonDocument(reply).toJson());
}

// A join address of the host's invitation. With a role and the class's key for that role it hands out the launch
// parameters that a desktop classroom opens with; the visitor may add a `userName`. Without a role it is the page
// that a class's back address leads to.
HttpReply Portal::attend(const HttpRequest& request)
{
    const QString role = request.field("userRole");
    if (role.isEmpty())
        return {200, "<html><body><p>The class has ended. Goodbye.</p></body></html>", "text/html; charset=utf-8"};
    const PortalClass* asked = find(request.field("meetingNumber"));
    // The role is checked before the password, so any role but these two gets a 404 whatever the
    // password is.
    if (!asked || (role != "host" && role != "normal"))
        return {404, "There is no such class.\n"};
    // Each role has its own key: the host key does not open the class for a pupil unless the two
    // are equal.
    if (request.field("password") != (role == "host" ? asked->hostKey : asked->attendeeKey))
        return {403, "The password does not open this class.\n"};
    // A name of spaces only is trimmed to nothing and becomes "Guest" too.
    const QString name = request.field("userName").trimmed();
    return HttpReply::json(
        launch({.role = role, .userName = name.isEmpty() ? "Guest" : name, .number = asked->number}));
}

HttpReply Portal::parameters(const HttpRequest& request)
{
    const PortalClass* asked = find(request.field("meetingNumber"));
    if (!asked)
        return {404};

    // The elements hold text, so each port is turned into a string.
    const auto number = [](int value) { return QString::number(value); };
    // The client blanks most of these when their element is missing.
    XmlElement root{"config"};
    // The order of work matters from here: first the usual values, then the class's own, and last
    // the server lists, which are built from the result.
    root.children = {
        {"meetingName", asked->name},
        {"siteID", "demo"},
        {"classroomNumber", asked->number},
        {"serverTime", DateUtil::getTime()},
        {"portalIP", LOOPBACK},
        {"portalPort", number(m_ports.portal)},
        {"serverIp", LOOPBACK},
        {"serverPort", number(m_ports.conference)},
        {"mediaServerAddr", LOOPBACK},
        {"mediaServerPort", number(m_ports.media)},
        {"recordServerAddr", LOOPBACK},
        {"recordServerPort", number(m_ports.media)},
        {"documentServerIp", LOOPBACK},
        {"documentServerPort", number(m_ports.documents)},
        {"mediaType", "media_cs"},
        {"enableVideo", "true"},
        {"maxVideoChannels", "5"},
        {"maxAudioChannels", "5"},
        {"videoQuality", "1"},
        {"screenShareEncoder", "7"},
        {"enableUploadLog", "true"},
        {"recordVisible", "true"},
        {"localRecordVisible", "true"},
        {"supportRecord", "true"},
        {"enableStartClassButton", "1"},
        {"beginTime", asked->beginTime},
        {"endTime", Clock::now().addSecs(3600).toString("yyyy-MM-dd HH:mm:ss")},
        {"helpsite", m_http.url("/help").toString()},
        {"ssTunnelAppURL", m_http.url("/plugin").toString()},
        {"qqSupport", "10000"},
        {"mobileSupport", "+1 555 0100"},
    };
    for (const XmlElement& parameter : asked->parameters) {
        // Removing the usual element first keeps each name single. A class that sets
        // maxVideoChannels to 3 has the 5 taken out and its own element put at the end; if it
        // names one parameter twice, the later one stays.
        std::erase_if(root.children, [&](const XmlElement& usual) { return usual.name == parameter.name; });
        root.children.push_back(parameter);
    }
    // The same servers as lists of one: replay as live finds its server in the record servers' list.
    for (const auto& [list, entry, prefix] :
         {std::tuple{"msList", "ms", "mediaServer"}, std::tuple{"rsList", "rs", "recordServer"}}) {
        // A class that brings its own list keeps it untouched.
        if (root.child(list))
            continue;
        XmlElement& server = root.add(list).add(entry);
        // Read back from root instead of m_ports, so a class that replaces mediaServerAddr gets
        // the same address in its msList.
        server.add("ip", root.value(QString(prefix) + "Addr"));
        server.add("port", root.value(QString(prefix) + "Port"));
    }
    return HttpReply::xml(root.toString());
}

} // namespace mirvala
