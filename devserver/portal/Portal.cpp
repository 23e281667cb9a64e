#include "devserver/portal/Portal.h"

#include "foundation/DateUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace mirvala {
namespace {

constexpr int STATUS_PLANNED = 1;
constexpr int STATUS_IN_PROGRESS = 2;

QList<PortalClass> demoClasses()
{
    const auto inHours = [](int hours) { return Clock::now().addSecs(hours * 3600).toString("yyyy-MM-dd HH:00"); };
    return {
        {"100003", "World History: The Silk Road", "Mr Okafor", inHours(26), false, "teach", ""},
        {Portal::DEMO_CLASS, "Geometry: Triangles", "Ms Rivera", inHours(-1), true, Portal::DEMO_HOST_KEY, ""},
        {"100002", "唐诗欣赏 Tang Poetry", "李老师", inHours(0), true, "teach", "1234"},
        {"100004", "Science Club: Light", "Dr Lindqvist", inHours(3), false, "teach", ""},
    };
}

} // namespace

Portal::Portal(const Ports& ports) : m_ports(ports), m_classes(demoClasses())
{
    m_http.route("/qz/get_app_version.do", [this](const HttpRequest&) { return versions(); });
    m_http.route("/qz/meeting/getLiveList.do", [this](const HttpRequest&) { return liveList(); });
    m_http.route("/qz/meeting/getMediaList.do", [](const HttpRequest&) { return HttpReply::xml("<resources/>"); });
    m_http.route("/qz/meeting/getMeetingJson.do", std::bind_front(&Portal::meeting, this));
    m_http.route("/qz/meeting/getMeetingParam.do", std::bind_front(&Portal::parameters, this));
}

PortalClass* Portal::find(const QString& number)
{
    const auto found = std::ranges::find(m_classes, number, &PortalClass::number);
    return found == m_classes.end() ? nullptr : &*found;
}

QString Portal::link(UserType type, const QString& userName, const QString& number)
{
    const PortalClass* known = find(number);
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
    const PortalClass* asked = find(request.field("meeting.meetingNumber"));
    if (!asked)
        return HttpReply::json(R"({"flag":"false"})");
    const QJsonObject reply{{"flag", "true"},     {"serverIp", LOOPBACK},      {"meetingName", asked->name},
                            {"meetingType", 2},   {"hostKey", asked->hostKey}, {"partcKey", asked->attendeeKey},
                            {"transport", "tcp"}, {"enableP2P", "false"},      {"maxMediaChannels", 5}};
    return HttpReply::json(QJsonDocument(reply).toJson());
}

HttpReply Portal::parameters(const HttpRequest& request)
{
    const PortalClass* asked = find(request.field("meetingNumber"));
    if (!asked)
        return {404};

    const auto number = [](int value) { return QString::number(value); };
    // The client blanks most of these when their element is missing.
    XmlElement root{"config"};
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
    };
    for (const XmlElement& parameter : asked->parameters) {
        std::erase_if(root.children, [&](const XmlElement& usual) { return usual.name == parameter.name; });
        root.children.push_back(parameter);
    }
    return HttpReply::xml(root.toString());
}

} // namespace mirvala
