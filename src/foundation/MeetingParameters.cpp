// Config's reader of the meeting parameter XML, the portal's description of one class.
#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "foundation/Log.h"
#include "runtime/Addresses.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Sleep.h"

#include <QHostAddress>

namespace mirvala {
namespace {

constexpr int DEFAULT_CDN_PORT = 1935;
// The entities make a row and a window for every channel.
constexpr int MAX_CHANNELS = 1000;

/// The tests that the portal's switches are read with. An absent element equals nothing; an empty one counts as 0.
struct Parameters {
    const XmlElement& root;

    QString text(const char* name) const { return root.value(name); }
    int integer(const char* name) const { return toInt32(text(name)); }
    bool isTrue(const char* name) const { return text(name) == "true"; }
    bool isFalse(const char* name) const { return text(name) == "false"; }
    bool equals(const char* name, double number) const { return root.child(name) && toNumber(text(name)) == number; }

    void takeIfPresent(const char* name, QString& field) const { field = root.find(name).value_or(field); }

    void takeIfPresent(const char* name, int& field) const
    {
        if (root.child(name))
            field = integer(name);
    }

    void takeIfFilled(const char* name, QString& field) const
    {
        if (!text(name).isEmpty())
            field = text(name);
    }

    void takeIfFilled(const char* name, QStringList& field) const
    {
        if (!text(name).isEmpty())
            field = text(name).split(',');
    }

    std::optional<ServerList> servers(const char* listName, const char* entryName) const
    {
        const XmlElement* list = root.child(listName);
        if (!list)
            return {};
        ServerList entries;
        for (const XmlElement* entry : list->childrenNamed(entryName))
            entries.append({entry->value("ip"), toInt32(entry->value("port"))});
        return entries;
    }
};

void readMedia(const Parameters& xml, Config& config)
{
    xml.takeIfPresent("maxVideoChannels", config.maxVideoChannels);
    xml.takeIfPresent("maxAudioChannels", config.maxAudioChannels);
    config.maxVideoChannels = std::clamp(config.maxVideoChannels, 0, MAX_CHANNELS);
    config.maxAudioChannels = std::clamp(config.maxAudioChannels, 0, MAX_CHANNELS);
    config.maxMediaChannels = config.maxVideoChannels + config.maxAudioChannels;
    config.autoOpenStream = xml.isTrue("autoOpenStream") || xml.equals("micAuto", 1);
    config.showVideoInfo = true;
    config.showDetailVideoInfo |= xml.isTrue("showDetailVideoInfo");
    config.mediaType = config.clientType == Config::CT_RECORDPLAYER ? Config::MEDIA_CS : xml.text("mediaType");
    config.publishPeerID = xml.isTrue("enableP2P") ? PublishMode::DirectConnections : PublishMode::ThroughMediaServer;
    config.screenShareEncoder = xml.integer("screenShareEncoder");
    config.allowSettingResolution |= xml.isTrue("allowSettingResolution");
    config.sendIOSStream |= xml.isTrue("sendIOSStream");
    config.useAVC &= !xml.isFalse("useAVC");
    xml.takeIfPresent("videoQuality", config.videoQuality);
}

void readAddresses(const Parameters& xml, Config& config)
{
    config.mediaServerAddr = xml.text("mediaServerAddr");
    config.mediaServerPort = xml.integer("mediaServerPort");
    config.recordServerAddr = xml.text("recordServerAddr");
    config.recordServerPort = xml.integer("recordServerPort");
    config.portalIP = xml.text("portalIP");
    config.portalPort = xml.text("portalPort");
    config.docServerAddr = xml.text("documentServerIp");
    config.docServerPort = xml.integer("documentServerPort");
    xml.takeIfPresent("serverIp", config.mcuServerAddr);
    xml.takeIfPresent("serverPort", config.mcuServerPort);
    xml.takeIfPresent("fileCDNAddr", config.docCDNServerUrl);
    xml.takeIfFilled("videoCDNAddr", config.mediaCDNServerAddr);
    xml.takeIfPresent("ssTunnelAppURL", config.ssTunnelAppURL);
    xml.takeIfPresent("ssTunnelAppURL", config.loadSpeedSite);
    xml.takeIfPresent("airSwfURL", config.airSwfURL);
    xml.takeIfPresent("website", config.website);
    xml.takeIfPresent("helpsite", config.helpsite);
    xml.takeIfPresent("flashLogoUrl", config.logoURL);
    xml.takeIfPresent("flashLoginImgUrl", config.loginImgURL);

    const QString requests = "http://" + hostInAddress(config.portalIP) + ':' + config.portalPort;
    config.getMeetingNumberUrl = requests + "/qz/meeting/getMeetingNumber.do";
    config.saveMeetingUrl = requests + "/qz/meeting/saveIMeeting.do";
    config.inviteMailUrl = requests + "/qz/meeting/saveInviteUser.do";
    config.feedbackUrl = requests + "/qz/meeting/sendFeedbackMail.do";
    config.addChatRecordUrl = requests + "/qz/meeting/addChatRecord.do";
}

void readSwitches(const Parameters& xml, Config& config)
{
    static constexpr std::pair<const char*, bool Config::*> onUnlessZero[] = {
        {"interaction", &Config::interaction},
        {"pageNaviUserPrivilege", &Config::pageNaviUserPrivilege},
        {"markerUserPrivilege", &Config::markerUserPrivilege},
        {"chatToNormalUserPrivilege", &Config::chatToNormalUserPrivilege},
        {"chatToHostUserPrivilege", &Config::chatToHostUserPrivilege},
        {"docModule", &Config::docModule},
        {"screenModule", &Config::screenModule},
        {"mediaModule", &Config::mediaModule},
        {"whiteboardModule", &Config::whiteboardModule},
        {"userListModule", &Config::userListModule},
        {"chatModule", &Config::chatModule},
    };
    for (const auto& [name, field] : onUnlessZero)
        config.*field = !xml.equals(name, 0);

    if (xml.root.child("chatInterval"))
        config.chatInterval = toNumber(xml.text("chatInterval"));
    config.logoEnable &= !xml.isFalse("logo");
    config.pptflash |= xml.isTrue("pptflash");
    config.docServLinux |= xml.isTrue("documentServerLinux");
    config.enableVideo = xml.equals("videoModule", 1) || xml.isTrue("enableVideo");
    // An edition that has no gifts keeps them off unless the class names them.
    config.enableGift = xml.root.child("enableGift") ? !xml.isFalse("enableGift") : !config.editionHasNoGifts;
    config.enableUploadLog = xml.isTrue("enableUploadLog") || xml.equals("enableUploadLog", 1);
    config.enableStartClassButton = xml.isTrue("enableStartClassButton") || xml.equals("enableStartClassButton", 1);

    const QString& os = device().os;
    const bool canRecordLocally = os != "Windows XP" && os != "Windows Server XP 64" && !os.contains("Mac OS");
    config.autoRecord = xml.equals("autoRecord", 1);
    config.supportRecord = xml.equals("recordModule", 1) || xml.isTrue("supportRecord");
    config.recordVisible = xml.isTrue("recordVisible");
    config.supportLocalRecord = xml.isTrue("localRecordVisible") && canRecordLocally;
}

void readDescription(const Parameters& xml, Config& config)
{
    if (xml.isTrue("showNodeID"))
        config.userName += QString::number(config.nodeID);
    xml.takeIfPresent("siteID", config.siteID);
    xml.takeIfPresent("classroomNumber", config.classroomNumber);
    xml.takeIfPresent("meetingName", config.confName);
    xml.takeIfPresent("flashCopyright", config.copyright);
    xml.takeIfFilled("qqSupport", config.qqNumber);
    xml.takeIfFilled("mobileSupport", config.phoneNumber);
    xml.takeIfFilled("beginTime", config.beginTime);
    xml.takeIfFilled("endTime", config.endTime);
    if (!xml.text("serverTime").isEmpty()) {
        config.serverTime = DateUtil::ParseDate(xml.text("serverTime"));
        config.serverTimeReadAt = Sleep::sinceStart();
    }
}

/// A single entry is the server; any other number of entries is a list to race.
template <class Address>
void takeServers(const std::optional<ServerList>& entries, Address& address, int& port, ServerList& list)
{
    if (!entries)
        return;
    if (entries->size() == 1) {
        address = entries->first().ip;
        port = entries->first().port;
        list.clear();
    } else {
        list = *entries;
    }
}

void readServerLists(const Parameters& xml, Config& config)
{
    const auto mediaServers = xml.servers("msList", "ms");
    const auto recordServers = xml.servers("rsList", "rs");
    const bool isPlayback = config.clientType == Config::CT_RECORDPLAYER;

    takeServers(xml.servers("mcuList", "mcu"), config.mcuServerAddr, config.mcuServerPort, config.mcuServerList);
    if (mediaServers) {
        config.mediaServerList.clear();
        takeServers(isPlayback ? recordServers : mediaServers, config.mediaServerAddr, config.mediaServerPort,
                    config.mediaServerList);
    }
    takeServers(recordServers, config.recordServerAddr, config.recordServerPort, config.recordServerList);
    takeServers(xml.servers("docList", "doc"), config.docServerAddr, config.docServerPort, config.docServerList);
    if (mediaServers && !isPlayback && config.isAvailableShamlive) {
        config.shamLiveServerList.clear();
        takeServers(recordServers, config.shamLiveServerAddr, config.shamLiveServerPort, config.shamLiveServerList);
        if (recordServers && recordServers->size() == 1)
            Log("Config").debug(QString("shamLiveServerAddr:%1 shamLiveServerPort:%2")
                                    .arg(*config.shamLiveServerAddr, QString::number(config.shamLiveServerPort)));
    }
}

} // namespace

void Config::parseConfigXML(const XmlElement& parameters)
{
    const Parameters xml{parameters};
    readMedia(xml, *this);
    readAddresses(xml, *this);
    readSwitches(xml, *this);
    readDescription(xml, *this);
    readServerLists(xml, *this);
}

void Config::applyVideoCdn()
{
    if (mediaCDNServerAddr.isEmpty())
        return;
    enableRecordServer = isHost();
    // Whoever comes through the login screen has no role, and joins as an ordinary participant.
    if ((userRole && !isNormal()) || mediaType != MEDIA_CS || clientType != CT_LIVEEDUCATION)
        return;
    // An IPv6 address has colons of its own: before a port it stands in brackets, without one it may stand bare.
    if (const auto address = HostAndPort::parse(mediaCDNServerAddr); address && address->host.startsWith('[')) {
        mediaServerAddr = address->host.sliced(1, address->host.size() - 2);
        mediaServerPort = address->port.value_or(DEFAULT_CDN_PORT);
        return;
    }
    if (QHostAddress(mediaCDNServerAddr).protocol() == QAbstractSocket::IPv6Protocol) {
        mediaServerAddr = mediaCDNServerAddr;
        mediaServerPort = DEFAULT_CDN_PORT;
        return;
    }
    const qsizetype colon = mediaCDNServerAddr.indexOf(':');
    mediaServerAddr = colon > 0 ? mediaCDNServerAddr.left(colon) : mediaCDNServerAddr;
    mediaServerPort = colon > 0 ? toInt32(mediaCDNServerAddr.mid(colon + 1)) : DEFAULT_CDN_PORT;
}

} // namespace mirvala
