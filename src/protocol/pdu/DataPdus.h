// What the protocol entities send each other and keep in registry rows.
#pragma once

#include "protocol/pdu/PduCodec.h"

#include <QList>
#include <QStringList>

#include <limits>
#include <optional>

namespace mirvala {

// Messages that travel in an envelope. Where one arrives without `initiator`, the envelope's
// initiator is the sender.

struct RCChatSendDataRequestPdu {
    std::optional<qint32> initiator = 0;
    qint32 peer = 0;
    bool isPublic = false;
    QByteArray userData; ///< The text, with a 16-bit length in front.
    qint32 fromRole = 0; ///< 1 for the host, else 0.
    QByteArray fromName; ///< With a 16-bit length in front.
};

/// A conference command or a laser-pen position, depending on the channel.
struct RCConferenceSendDataRequestPdu {
    std::optional<qint32> initiator = 0;
    qint32 peer = 0;
    bool isPublic = false;
    QByteArray userData;
};

struct RCVideoSendDataRequestPdu {
    std::optional<qint32> initiator = 0;
    bool keyFrame = false;
    qint32 sequenceId = 0;
    qint32 sliceId = 0;
    QByteArray userData;
};

struct RCAudioSendDataRequestPdu {
    std::optional<qint32> initiator = 0;
    QByteArray userData;
};

struct RCGiftSendDataRequestPdu {
    std::optional<qint32> initiator = 0;
    qint32 peer = 0;
    qint32 index = 0;
    qint32 num = 0;
    QByteArray userData;
};

// The roster row.

/// Compared for equality, never combined, although the values are powers of two.
enum RCNodeRole_E : qint32 {
    NR_GUEST = 0,
    NR_NORMAL = 1,
    NR_ADMIN = 2,
    NR_MASTER = 4, ///< The host.
    NR_SLAVE = 8,  ///< The presenter.
    NR_ASSISTANT = 16,
    NR_INVISIBLE = 32,
};

/// The bits of a roster row's status.
enum RCNodeStatus_E : qint32 {
    NR_DEFAULT = 0,
    NR_HAND_UP = 1,
    NR_MIC_OPEN = 2,
    NR_CAMERA_OPEN = 4,
    NR_SHAMLIVE_OPEN = 8,
};

struct RCVideoDeviceInfoRecordPdu {
    qint32 deviceId = 0; ///< The video channel on which the node publishes; 0 for none.
    QString deviceName;
};
using RCAudioDeviceInfoRecordPdu = RCVideoDeviceInfoRecordPdu;

/// An action of a recording that is replayed as if live; also a row of the conference table.
struct RCShamLiveActionInfoPdu {
    QString xmlName;
    qint32 type = 0;
    QString time; ///< The play position in seconds, as a decimal text.
    qint32 deviceId = 0;
    QString deviceName;
};

struct RCNodeInfoUserDataPdu {
    QString qq;
    QString skype;
    QString mobile;
};

struct RCNodeInfoRecordPdu {
    /// The `handUpTime` of a lowered hand, which sorts behind every raised one.
    static constexpr qint32 HAND_DOWN_TIME = std::numeric_limits<qint32>::max();

    qint32 nodeId = 0;
    QString name;
    qint32 role = NR_GUEST;
    qint32 level = 0;
    QList<RCAudioDeviceInfoRecordPdu> audioRecords;
    QList<RCVideoDeviceInfoRecordPdu> videoRecords;
    qint32 status = NR_DEFAULT;
    QByteArray userData; ///< An RCNodeInfoUserDataPdu.
    std::optional<QString> userId = QString();
    qint32 handUpTime = HAND_DOWN_TIME; ///< The low 32 bits of the milliseconds since 1970.
    qint32 deviceType = 0;              ///< 0 computer, 1 Android, 2 iOS.
    qint32 mobileDirection = 0;         ///< 0 portrait, 1 landscape.
    qint32 liveType = 0;                ///< 1 while the node replays a recording as if live.
    QList<RCShamLiveActionInfoPdu> shamLives;
};

// Rows of the channel tables.

struct RCVideoChannelInfoRecordPdu {
    qint32 status = 0;
    qint32 deviceId = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 framerate = 0;
    qint32 bitrate = 0;
    qint32 codec = 0;
    std::optional<QString> peerId = QString();
    std::optional<QString> url = QString();
    qint32 type = 0;
    std::optional<QString> shamlive = QString();
    qint32 livetype = 0;
};

struct RCAudioChannelInfoRecordPdu {
    qint32 status = 0;
    qint32 deviceId = 0;
    qint32 framerate = 0;
    qint32 bitrate = 0;
    qint32 codec = 0;
};

// Rows of the conference table.

/// A quick-vote card.
struct RCVoteQuestionPdu {
    qint32 questionType = 0;
    qint32 optionNumber = 0;
    qint32 timeLimit = 0; ///< Seconds; 0 for no limit.
    QStringList options;  ///< The expected answers of a fill-in card.
    QStringList answers;
};

struct RCVotingPollSettingsPdu {
    bool timer = false;
    qint32 timeLimit = 0;
    qint32 totalScore = 0;
};

struct RCVotingPollResultPdu {
    QString title;
    QString content;
    qint32 score = 0;
};

struct RCVotingPollQuestionPdu {
    qint32 index = 0;
    qint32 type = 0; ///< 0 single choice, 1 multiple choice, 2 essay.
    QString title;
    QStringList options;
    qint32 score = 0;
    qint32 timeLimit = 0;
    QString restrictInput;
    qint32 charLimit = 0;
    QString answer;
    QList<qint32> selections; ///< In a returned quiz: 1 or 0 for each option.
    QStringList responses;    ///< In a returned quiz: the essay.
};

/// A quiz, as published and as returned by a pupil.
struct RCVotingPollRecordPdu {
    std::optional<RCVotingPollSettingsPdu> settings;
    QString title; ///< Title, type label and greeting, joined by "split*".
    QList<RCVotingPollResultPdu> results;
    QList<RCVotingPollQuestionPdu> questions;
};

/// The running recording.
struct RCRecordActionInfoPdu {
    QString xmlName;
    QString time;
};

/// A shared document's row in "doc list h5", which this client writes and never reads.
struct RCDocSendDataRequestPdu {
    qint32 id = 0;
    QString docType;
    QString uri;
    qint32 owner = 0;
    qint32 from = 0;
    QString name;
    qint32 curPageNo = 0;
    qint32 curH = 0;
    qint32 curV = 0;
    qint32 scale = 0;
    qint32 pageNum = 0;
};

} // namespace mirvala
