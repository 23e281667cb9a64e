// This node's endpoint in one conference: joins it, wraps what the entities send and routes what arrives.
#pragma once

#include "foundation/Log.h"
#include "protocol/RCApeEvent.h"
#include "protocol/RCMeetingInfo.h"
#include "protocol/RCResult.h"
#include "protocol/UniqueIdPool.h"
#include "protocol/link/RCEventType.h"
#include "protocol/pdu/RCPduPackage.h"
#include "runtime/Clock.h"

#include <QHash>
#include <QPointer>

namespace mirvala {

class RCApe;
class RCEngine;

/// Raises the session events of RCApeEvent. It joins again by itself after every reconnection.
class RCConference : public QObject, public Dispatcher {
public:
    explicit RCConference(QObject* parent = nullptr);
    ~RCConference() override;

    RCResult_E connect(const QString& address, qint32 port, const QString& name, qint32 nodeId,
                       const std::optional<QString>& conferenceId, qint32 topNodeId, qint32 role = NR_NORMAL);
    /// Stops for good. No leave message exists: closing the link is leaving.
    void disconnect();

    // `message` is the encoded inner message. The sends give R_OK also when the link is down and drops it.
    RCResult_E join_conference();
    RCResult_E send_data(RCPduType_E subType, qint32 sessionId, qint32 channelId, bool reliable,
                         RCPduPriority_E priority, const QByteArray& message, qint32 peer = 0);
    RCResult_E uniform_send_data(RCPduType_E subType, qint32 sessionId, qint32 channelId, bool reliable,
                                 RCPduPriority_E priority, const QByteArray& message, qint32 peer = 0);
    RCResult_E join_session(qint32 sessionId, const QString& name, const QString& tag,
                            const QByteArray& registryMessage);
    RCResult_E join_channel(qint32 sessionId, qint32 channelId);
    RCResult_E leave_channel(qint32 sessionId, const QList<qint32>& channelIds);

    /// Routes a session's envelopes to `ape`, which it does not own, in place of any earlier entity.
    void register_ape(qint32 sessionId, RCApe* ape);
    RCApe* get_ape(qint32 sessionId) const;

    /// Takes a conference-wide id; nothing when the pool has run dry. A pool that is running low raises
    /// E_REQUEST_UNIQUE_ID, once until add_unique_ids() brings the answer.
    std::optional<qint32> unique_id();
    /// Keeps the ids below `end`, and raises E_GOT_UNIQUE_ID if the pool was empty.
    void add_unique_ids(qint32 start, qint32 end);
    /// How many ranges of ids the pool has kept so far.
    qint64 unique_id_ranges() const { return _ids.added(); }
    /// A server that has started anew counts its ids from the start again and hands out the ranges that it handed out
    /// before: those kept before `mark` are given up once a range that it has counted is in the pool.
    void retire_unique_ids(qint64 mark) { _ids.retireBefore(mark); }

    qint32 node_id() const { return _meetingInfo.self->nodeId; }
    /// Replaces the own record by a fresh one that keeps only the name, the role and the user id.
    void set_node_id(qint32 nodeId);
    QString node_name() const { return _meetingInfo.self->name; }
    std::shared_ptr<RCNodeInfoRecordPdu> node_info() const { return _meetingInfo.self; }
    std::optional<QString> conference_id() const { return _meetingInfo.info._conference_id; }
    qint32 top_node_id() const { return _meetingInfo.info._top_node_id; }
    const RCMeetingInfo_T& conference_info() const { return _meetingInfo; }
    bool is_connectted() const;
    QString server_addr() const;
    qint32 server_port() const;

private:
    RCPduPackage::Routing routing(RCPduType_E subType, qint32 sessionId, qint32 channelId, bool reliable,
                                  RCPduPriority_E priority, qint32 peer) const;
    RCResult_E transmit(RCSendDataPdu envelope, const QByteArray& message);

    void listenToEngine();
    void onLinkUp();
    void onLinkDown(const QString& cause);
    void _on_receive_data(const QByteArray& payload);
    void onJoinAnswer(const RCConferenceJoinResponsePdu& answer);
    void onSessionData(const RCSendDataPdu& envelope);
    void _update_meeting_info(const std::optional<RCConferenceDescriptorPdu>& descriptor);
    void OnMonitorJoinConfMsgTimerHandler();
    void _on_rejoin_conference();

    Log log{"RCConference"};
    std::unique_ptr<RCEngine> _engine;
    RCMeetingInfo_T _meetingInfo;
    QHash<qint32, QPointer<RCApe>> _apes;
    UniqueIdPool _ids;
    bool _idsRequested = false;

    bool _receiveJoinConfMsg = false;
    bool _joinedOnThisLink = false;
    bool _hasJoined = false; ///< On any link of the session's life.
    int _joinConfTimeoutCount = 0;
    Timer _monitorJoinConfMsgTimer;

    int _joinConfTimes = 0; ///< Retries over the session's whole life.
    int _rejoinsLeft = 0;
    qint32 _lastErrorID = 0;
    Timer _rejoinConfTimer;
};

} // namespace mirvala
