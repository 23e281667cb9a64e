// The process-wide configuration and the state of the running class.
#pragma once

#include "foundation/ChainTable.h"
#include "foundation/Settings.h"
#include "runtime/Amf.h"
#include "runtime/Clock.h"
#include "runtime/Xml.h"

namespace mirvala {

struct ServerEntry {
    QString ip;
    int port = 0;

    bool operator==(const ServerEntry&) const = default;
};
using ServerList = QList<ServerEntry>;

struct RCMicLevelInfo {
    int nodeID = 0;
    int level = 0;
};

/// A document or a piece of music to open at the start of the class.
struct PreparedFile {
    QString absoluteDocURL;
    QString relativeDocURL;
    QString docName;
    QString dynamicPPT;
    QString mediaName;
    qint64 docSize = 0; ///< bytes
    QString docUpdate;  ///< when it was uploaded, as the portal writes it
};

/// What outlives a class: the portal, the edition, the screen and how the user came in.
struct ApplicationState {
    static constexpr char LANGUAGE_CN[] = "chinese";
    static constexpr char LANGUAGE_EN[] = "english";

    QString portalIP = settings().portalHost;
    QString portalPort = settings().portalPort;
    QString siteDomain = settings().siteDomain;
    /// The portal was named on the command line, which wins over the stored one.
    bool portalIsExplicit = false;

    OptionalText userID;
    int nodeID = 0;
    QString userName;
    QString selfQQ, selfSkype, selfMobilePhone;
    bool onInvoke = false;     ///< the class was opened through a launch link
    bool onInvokeExit = false; ///< and the user has left it

    QString customer;
    /// The edition turned gifts off, which a class's parameters may turn on again only by naming them.
    bool editionHasNoGifts = false;
    bool customerMobileKestrin = settings().kestrin;
    QString language = LANGUAGE_CN;
    QString publishVersion = "2.10.6";
    QString svnLastChangeRev = "1745";
    QString svnLastChangeDate = "2015-10-29 12:30:00";

    OptionalText flashPluginNewVersion, flashPluginMustVersion;
    OptionalText windowsDesktopNewVersion, windowsDesktopMustVersion;
    OptionalText iosAppNewVersion, iosAppMustVersion;
    OptionalText androidAppNewVersion, androidAppMustVersion;
    QString flashPluginDownloadURL = settings().browserPluginDownload;
    QString windowsDesktopDownloadURL = settings().desktopDownload;
    QString iosAppDownloadURL = settings().iosDownload;
    QString androidAppDownloadURL = settings().androidDownload;

    int screenWide = 1;
    int screenHeight = 1;

    int policyPort = 843;
    quint32 connectTimeout = 5000; ///< milliseconds
};

/// Who the user is in this class, and the class's keys. The keys never reach a log line or an upload.
struct ClassIdentity {
    OptionalText userRole; ///< "host", "presenter", "assistant", "normal" or "invisible"
    QString userPasswordEnter;
    int hostID = 0;
    int presenterID = -1;
    OptionalText hostUserID, presenterUserID;
    int authority = 0; ///< bits of AuthorityValue
    int userNum = 0;
    int normalUserNum = 0;

    OptionalText confID;
    QString confName, siteID, classroomNumber;
    QString beginTime;
    QString endTime = "2015-07-14 10:27:00";
    std::optional<QDateTime> serverTime;
    /// When the server's time was read, on the clock that counts the time asleep: the server's time goes on from there.
    std::optional<Millis> serverTimeReadAt;
    OptionalText timeStamp, otherType;

    OptionalText confKey;
    /// Only the host's launch carries the host key; a pupil who later becomes host is not given it.
    OptionalText hostKey;
    QString presenterKey, assistantKey, userKey;
    bool passwordVerified = true;
    bool getParamFromPortal = true;
};

struct ClassServers {
    QString mcuServerAddr = settings().conferenceHost;
    int mcuServerPort = 3428;
    OptionalText mediaServerAddr;
    int mediaServerPort = 3035;
    OptionalText shamLiveServerAddr;
    int shamLiveServerPort = 3035;
    QString mediaCDNServerAddr;
    QString recordServerAddr = settings().recordHost;
    int recordServerPort = 3035;
    QString docServerAddr = settings().documentHost;
    int docServerPort = settings().documentPort;
    QString docCDNServerUrl;

    // A list that is not empty is raced.
    ServerList mcuServerList, mcuServerBackupList;
    ServerList mediaServerList, shamLiveServerList, docServerList, recordServerList;
};

struct ClassLinks {
    OptionalText getMeetingNumberUrl, saveMeetingUrl;
    QString inviteMailUrl =
        "http://" + settings().portalHost + ':' + settings().portalPort + "/qz/meeting/saveInviteUser.do";
    QString feedbackUrl = "http://127.0.0.1:8080/qz/meeting/sendFeedbackMail.do";
    QString addChatRecordUrl;
    QString hostURL, normalURL, phoneUrl;
    QString website = settings().website;
    QString weibo = settings().microblog;
    QString helpsite = settings().helpSite;
    QString loadSpeedSite = settings().pluginDownload;
    QString switchSpeakerHelpWebsite = settings().speakerHelp;
    QString feedbackAddress = settings().feedbackMail;
    QString helpMail = settings().helpMail;
    QString backUrl, startClassNotify, reserveTeacherURL, quobelUrl;
    QString logoURL = "/live/leftTopLogo.png";
    QString loginImgURL = "/live/loginTopLogo.png";
    QString copyright;
    QString airSwfURL, ssTunnelAppURL;
    QStringList qqNumber, phoneNumber;
};

enum class PublishMode { ThroughMediaServer, DirectConnections };

struct ClassMedia {
    static constexpr char MEDIA_DIRECT[] = "media_direct";
    static constexpr char MEDIA_CS[] = "media_cs";
    static constexpr char MEDIA_NONE[] = "media_none";

    int maxVideoChannels = 5;
    int maxAudioChannels = 5;
    int maxMediaChannels = 5;
    QString mediaType = MEDIA_NONE;
    PublishMode publishPeerID = PublishMode::ThroughMediaServer;
    bool autoOpenStream = false;
    bool showVideoInfo = true;
    bool showDetailVideoInfo = false;
    bool videoReliable = true;
    bool audioReliable = true;
    double bufferTime = 0; ///< seconds, like the next two
    double bufferTimeRecord = 1;
    double bufferLength = 0;
    bool syncDataMedia = false; ///< hold protocol events back to line up with the buffered host video
    bool enableNetGroup = false;
    bool sendIOSStream = false;
    bool allowSettingResolution = false;
    int videoQuality = 0;
    int screenShareEncoder = 7;
    bool useAVC = true;
    QString recordStream;
    OptionalText publishStreamName, playStreamName;
    int deviceType = 0; ///< see MobileValue
    int networkStatusQuality = 100;
    int backgroudMusicId = 0;
    ChainTable<RCMicLevelInfo> micLevelChainTable;
};

struct ClassFeatures {
    static constexpr int CT_P2PMEETING = 0;
    static constexpr int CT_LIVEEDUCATION = 1;
    static constexpr int CT_RECORDPLAYER = 2;
    static constexpr int CT_LIVESTREAMING = 3;

    int clientType = CT_P2PMEETING;
    bool enableVideo = false;
    bool interaction = true;
    bool docModule = true, screenModule = true, mediaModule = true, whiteboardModule = true;
    bool userListModule = true, chatModule = true;
    bool pageNaviUserPrivilege = true, markerUserPrivilege = true;
    bool chatToNormalUserPrivilege = true, chatToHostUserPrivilege = true;
    bool cameraControlPrivilege = false, micControlPrivilege = false;
    bool enableGift = false;
    int selfFlowerGiftNum = 0, selfEggGiftNum = 0;
    bool enableStartClassButton = true;
    bool startClassButtonVisible = true;
    bool supportFastScreenShare = true;
    bool enableReserveTeacher = false;
    int classMode = 0;        ///< 0 host mode, 1 free mode
    int chatMode = 0;         ///< 0 host-controlled, 1 free
    double chatInterval = 0;  ///< seconds between two messages
    int saveMsgTime = 300000; ///< milliseconds between two saves of the chat
    int saveMsgMaxNumber = 50;
    bool enableUploadLog = true;
    bool logoEnable = true;
    bool pptflash = false;
    bool docServLinux = false;
    bool isFitMode = false;
    bool annotationState = false;
    bool menuBarVisible = false;
    int documentScaleMode = 0; ///< 0 normal, 1 fit height, 2 fit width
    bool laserCursorLoaded = false;
    bool classPrompt = true;
    bool forceUpdate = true;
    int movVersion = 12, ssVersion = 12, recVersion = 12; ///< the lowest accepted plug-in versions
    bool ifSeekMS = true;
    bool isAvailableShamlive = true;
    bool isSaveOtherRecordData = true;

    std::optional<QList<PreparedFile>> docListPrepare, musicListPrepare;
    QStringList docListLoaded, musicListLoaded;

    bool offline = false;
    bool mobileOffline = false;
    bool mobileLandscapeStatus = false;
    /// The turned screen shows the video: only then does a phone send its picture sideways.
    bool mobileVideoFullScreen = false;
    OptionalText mobileCurrentSharing; ///< see MobileValue
    int mobileEnterMainFrame = -1;     ///< -1 outside, 0 meeting found, 1 joining, 2 classroom shown
};

struct ClassRecording {
    bool enableRecord = false;
    bool autoRecord = false;
    bool supportRecord = true;
    bool recordVisible = true;
    bool supportLocalRecord = true;
    bool enableRecordServer = false;
    QString streamNameOfRecord;
    QString recordStartTime, recordEndTime;
    double startRecordTimestamp = 0, endRecordTimestamp = 0;
    QString recordPlayURL, recordURL;

    std::optional<XmlElement> recordContent, recordListContents;
    QString recordConfigFile, playNameOfRecord, streamNameOfShamLive;
    bool isOpenShamLive = false;
    double shamLiveHostTime = 0, shamLiveTime = 0;
    int isShowProcessHslider = 0;
    bool allowRuning = false, isRuning = false;
    int recordPlayType = 0, recordMultiPlay = 0;
    double recordPlayTime = 0, recordPlayStatus = 0;
    double recoredStartTime = 0;
    /// The calendar time at action time 0 of the recording being played; invalid when its description names none.
    QDateTime recordClockOrigin;
    std::optional<double> totalTime, videoTotalTime;
    std::optional<QList<double>> tickValues;

    // Recorded class events by kind, each with a "timestamp".
    QList<amf::Object> recordedKeyPoints, visibleTabbarValues, disVisibleTabbarValues, newTabbarValues;
    QList<amf::Object> docUpdateValues, docChangeAnnotations, wbdChangeAnnotations, laserPenAnnotations;
    QList<amf::Object> mediaValues, musicValues;
};

/// Everything that belongs to one class and must not leak into the next.
struct ClassState : ClassIdentity, ClassServers, ClassLinks, ClassMedia, ClassFeatures, ClassRecording {};

struct Config : ApplicationState, ClassState {
    static constexpr char customerQuenby[] = "quenby";
    static constexpr char customerDalmek[] = "dalmek";
    static constexpr char customerPellux[] = "pellux";
    static constexpr char customerRAMSOO[] = "ramsoo";
    static constexpr char customerClass[] = "oskarel";
    static constexpr char customerKestrin[] = "kestrin";
    static constexpr char customerLive[] = "live";
    static constexpr char customerTiblo[] = "tiblo";
    static constexpr char customerQuobel[] = "quobel";
    static constexpr char customerZendry[] = "zendry";

    // Tab ids of the two tab-bar items that are no tabs.
    static constexpr int SWITCH_VIDEO_SHARE_ID = 100000000;
    static constexpr int GIFT_STATUS_ID = 100000010;

    Config();

    bool isHost() const;
    bool isPresenter() const;
    bool isAssistant() const;
    bool isNormal() const;
    bool isInvisible() const;
    // False makes the user an ordinary participant in the first three, and changes nothing in the last two.
    void setHost(bool host);
    void setPresenter(bool presenter);
    void setAssistant(bool assistant);
    void setNormal(bool normal);
    void setInvisible(bool invisible);

    static int ToolBarHeight();
    static int ToolBarNewHeight();

    QUrl portalUrl(const QString& path) const;
    QUrl docServerUrl(const QString& path) const;

    /// Forgets the previous class. Call it before the next one is fetched.
    void resetClassState();

    /// Applies launch parameters. Throws DecodeError, having changed nothing, if they are no JSON object.
    void parseParam(const QString& json);
    void parseVersionConfig(const XmlElement& versions);
    /// Applies the portal's parameters of a class. Call applyVideoCdn() afterwards.
    void parseConfigXML(const XmlElement& parameters);
    /// Sends attendees to the video CDN and the host's copy to the record server; needs the role and the client type.
    void applyVideoCdn();
};

Config& config();

} // namespace mirvala
