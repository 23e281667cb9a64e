/*
 * Two portal requests in a row turn a class entry into a filled Config. getMeetingInfo() clears
 * the class state and asks for the class; takeMeetingInfo() refuses it, or sets defaults and asks
 * for the parameters; takeMeetingParam() reads the parameters over those defaults, then the entry
 * over both, and sends READY. Until READY the values in Config are provisional. A network failure
 * at either step goes through retryLater() and starts again from the first request, while a
 * refusal sets no timer.
 */
#include "phone/screens/MeetingFetch.h"

#include "foundation/Config.h"
#include "foundation/Util.h"
#include "phone/resources/ResourceList.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Json.h"

#include <QJsonDocument>

namespace mirvala {
namespace {

constexpr int LIVE_MEETING = 2;

struct MeetingReply {
    QJsonDocument json;

    // A value without text reads as an empty string, so a reply without a flag fails the test for
    // "true", and one without a partcKey asks for no key.
    QString operator[](const char* key) const { return textOf(json[key]).value_or(""); }
};

/// What holds until the class's parameters say otherwise.
void applyMeeting(const MeetingReply& reply)
{
    Config& state = config();
    if (toInt32(reply["meetingType"]) == LIVE_MEETING) {
        state.clientType = Config::CT_LIVEEDUCATION;
        // A count of 0 leaves the three limits as they are; a count of 16 sets all three to 16.
        if (const int channels = toInt32(reply["maxMediaChannels"]))
            state.maxMediaChannels = state.maxAudioChannels = state.maxVideoChannels = channels;
        state.publishPeerID =
            reply["enableP2P"] == "true" ? PublishMode::DirectConnections : PublishMode::ThroughMediaServer;
    } else {
        state.clientType = Config::CT_P2PMEETING;
        state.maxMediaChannels = 5;
        state.mediaType = Config::MEDIA_NONE;
        state.publishPeerID = PublishMode::DirectConnections;
    }
    // All of these servers start out at mcuServerAddr. This has to run before parseConfigXML(), or
    // the defaults would overwrite what the parameters name.
    state.mediaServerAddr = state.recordServerAddr = state.docServerAddr = state.mcuServerAddr;
    state.mediaServerPort = state.recordServerPort = 3035;
    state.docServerPort = 80;
    state.bufferTime = 0;
    state.videoReliable = false;
    state.audioReliable = true;
}

} // namespace

void MeetingFetch::getMeetingInfo()
{
    config().resetClassState();
    config().userName = m_entry.userName.value_or("");
    send(ASKING);

    const QUrl address = config().portalUrl("/qz/meeting/getMeetingJson.do");
    const http::Form form{{"meeting.status", "true"},
                          {"meeting.meetingNumber", textOrNull(m_entry.meetingid)},
                          {"userName", "mobile"},
                          {"userRole", "normal"}};
    http::post(this, address, form, std::bind_front(&MeetingFetch::takeMeetingInfo, this));
    m_log.info("getMeetingInfo, " + address.toString() + '?' + http::encodeForm(form));
    // Built along with the first request, so the second one goes to the same portal even if Config
    // changes in between.
    m_parameterAddress = config().portalUrl("/qz/meeting/getMeetingParam.do");
}

void MeetingFetch::takeMeetingInfo(const http::Response& response)
{
    if (!response.ok())
        return retryLater("getMeetingInfo_ioErrorHandler: " + response.error);
    const MeetingReply reply{QJsonDocument::fromJson(response.body)};
    // A school's filter answers with a page of its own: the network failed, not the class number.
    if (!reply.json.isObject() && response.text().contains("<html", Qt::CaseInsensitive))
        return retryLater("getMeetingInfo_ioErrorHandler: the reply is a web page");
    config().mobileEnterMainFrame = 0;

    if (!response.body.contains("flag") || !reply.json.isObject()) {
        // A body that mentions a key is kept out of the log; another is cut to its first 500
        // characters.
        const bool mayHoldKeys = response.body.contains("Key");
        m_log.info("getMeetingInfo_onLoad, return invalid value:" + (mayHoldKeys ? "" : response.text().left(500)));
        send(REFUSED, EntryFailure::NoSuchRoom);
        return;
    }
    config().hostKey = textOf(reply.json["hostKey"]);
    m_log.info(QString("getMeetingInfo_onLoad, flag:%1, serverIp:%2, meetingName:%3, meetingType:%4, transport:%5, "
                       "maxMediaChannels:%6")
                   .arg(reply["flag"], reply["serverIp"], reply["meetingName"], reply["meetingType"],
                        reply["transport"], reply["maxMediaChannels"]));

    // The key is tested before the flag, so a wrong key is reported as WrongKey even when the flag
    // is not "true". An empty partcKey skips the test.
    if (!reply["partcKey"].isEmpty() && reply["partcKey"] != m_entry.loginKey) {
        m_log.info("getMeetingInfo_onLoad, room key not right.");
        send(REFUSED, EntryFailure::WrongKey);
    } else if (reply["flag"] != "true") {
        m_log.info("getMeetingInfo_onLoad, room id not exist.");
        send(REFUSED, EntryFailure::NoSuchRoom);
    } else {
        applyMeeting(reply);
        http::post(this, m_parameterAddress,
                   {{"meetingNumber", textOrNull(m_entry.meetingid)}, {"device", device().manufacturer}},
                   std::bind_front(&MeetingFetch::takeMeetingParam, this));
    }
}

void MeetingFetch::takeMeetingParam(const http::Response& response)
{
    // A filter's page in place of the parameters would blank every server's address.
    const auto parameters = response.ok() ? XmlElement::parse(response.body) : std::nullopt;
    if (!parameters || parameters->isWebPage()) {
        const QString reason = !response.ok() ? response.error
                               : parameters   ? "the reply is a web page"
                                              : "the reply is no XML";
        return retryLater("getMeetingParamIOErrorHandler: " + reason);
    }
    config().getParamFromPortal = false;
    config().parseConfigXML(*parameters);
    // Comes after the XML, so that the entry's user, role, times and class number win over
    // whatever the parameters set.
    applyEntry();
    // A recording gets its type before the CDN is chosen, and so it is also left alone by the
    // change from meeting to live class below.
    if (m_entry.type == Resource::liveRecordResource)
        config().clientType = Config::CT_RECORDPLAYER;
    // The CDN serves only what the portal calls a live class, although the phone joins a meeting as one too.
    config().applyVideoCdn();
    // With a meetingType of 1, applyMeeting() has set CT_P2PMEETING. Unless the XML changed that,
    // applyVideoCdn() has just seen a meeting, and from here on the class counts as
    // CT_LIVEEDUCATION.
    if (config().clientType == Config::CT_P2PMEETING)
        config().clientType = Config::CT_LIVEEDUCATION;
    send(READY);
}

void MeetingFetch::applyEntry() const
{
    Config& state = config();
    state.userRole = m_entry.userrole;
    state.userID = m_entry.userId;
    // With onInvoke set, the node ID that Config already holds is kept.
    if (!state.onInvoke)
        state.nodeID = Util::genarateNodeID();
    state.userName = m_entry.userName.value_or("");
    state.timeStamp = m_entry.timestamp;
    state.otherType = m_entry.otherType;
    state.beginTime = m_entry.beginTime.value_or("");
    state.endTime = m_entry.endTime.value_or("");
    state.confID = m_entry.meetingid;
    state.confKey = m_entry.meetingKey;
}

void MeetingFetch::retryLater(const QString& reason)
{
    m_log.error(reason);
    m_retryTimer.restart();
    send(UNREACHABLE);
}

} // namespace mirvala
