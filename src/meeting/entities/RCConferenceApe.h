// The entity of the conference session: the roster with this node's own row, the tab bar table and the commands.
#pragma once

#include "meeting/entities/ClassApe.h"
#include "meeting/entities/Roster.h"

namespace mirvala {

class RCConferenceApe : public ClassApe {
public:
    /// `self` is the conference session's own record, which both then hold. `earlierIds` are the node ids of this
    /// program's earlier links into the class: what it wrote under them is its own too.
    explicit RCConferenceApe(NodeRecord self, QSet<qint32> earlierIds = {});

    RCResult_E start() override;
    void stop() override;

    /// True once the first registry message has been handled and this node has announced itself.
    bool conf_inited() const { return m_initialized; }
    /// The own row has been sent and the server has not handed it back yet: whatever row of another node arrives
    /// now, the server put it before this one, so every other node will see this one after it.
    bool ownRowInFlight() const;

    // The roster.
    NodeRecord get_node_info(qint32 nodeId) const { return m_roster.find(nodeId); }
    QList<qint32> node_ids() const { return m_roster.nodeIds(); }
    qint32 host_node_id() const { return m_roster.host(); }
    qint32 presenter_node_id() const { return m_roster.presenter(); }
    /// Asks the server to delete a node's row, which removes that node from the class.
    RCResult_E delete_roster(qint32 nodeId);

    // The own record. Every change is sent at once.
    NodeRecord self_node_info() const { return m_self; }
    RCResult_E update_roster();
    void update_role(qint32 role);
    void share_control_item(bool take);
    void update_userName(const QString& name);
    void update_deviceInfo(qint32 deviceType, qint32 mobileDirection);
    void hand_up(bool raise);
    // `channelId` is the video channel on which this node publishes, or 0.
    void updateCamMicStatus(bool cameraOpen, bool micOpen, qint32 channelId);
    void updateShamLiveStatus(bool open, const QString& streamName, qint32 channelId);
    void cam_open(bool open, qint32 channelId);
    void mic_open(bool open, qint32 channelId);

    // The microphone queue.
    RCResult_E insert_queue(qint32 objectId, qint32 owner, qint32 itemId, const QByteArray& data, qint32 index);
    RCResult_E update_queue(qint32 objectId, qint32 owner, qint32 itemId, const QByteArray& data, qint32 index);
    RCResult_E delete_queue(qint32 objectId, qint32 itemId);

    // Tabs. A text above 65535 bytes throws std::range_error.
    /// A tab's row as it is written.
    static QByteArray tab_bar_row(const QString& text);
    void new_tab_bar_item(qint32 tabId, const QString& text);
    void switch_tab_bar_item(qint32 tabId, const QString& text);
    void delete_tab_bar_item(qint32 tabId);

    // The class-wide rows. Their writer hears of their deletion, but not of what it wrote, under any of its node ids.
    void insert_voting_poll(const RCVotingPollRecordPdu& poll);
    void delete_voting_poll();
    void insert_vote_publish(const RCVoteQuestionPdu& question);
    void delete_vote_new();
    void insert_record_start(const RCRecordActionInfoPdu& recording);
    void insert_shamLive_action(const RCShamLiveActionInfoPdu& action);
    void update_shamLive_action(const RCShamLiveActionInfoPdu& action);
    void delete_shamLive_action();
    /// Whether the server holds this class-wide row, as far as this join has learnt, whoever wrote it.
    bool holds_class_row(qint32 rowId) const { return m_classRows.contains(rowId); }
    /// Whether the server holds this class-wide row as written by this program, under this node id or an earlier one.
    bool holds_own_class_row(qint32 rowId) const;
    /// Whether it holds it so, but with other bytes: what this program wrote last went into a link that had died.
    bool holds_own_class_row_otherwise(qint32 rowId, const QByteArray& bytes) const;
    /// Writes a class-wide row as this node's, with the bytes that it held before.
    void rewrite_class_row(qint32 rowId, const QByteArray& bytes);
    /// A class-wide row of another's that an earlier join knew and this one does not was deleted while this node was
    /// away: its deletion is raised as if it had come, unless the row is back.
    void missed_class_row_delete(qint32 rowId);
    /// A class-wide row of another's that began this join with the bytes that an earlier join knew, but under another
    /// writer, was ended and written anew while this node was away: its deletion is raised as if it had come, and the
    /// row again behind it.
    void missed_class_row_rewrite(const OwnedRow& row);
    /// Whether the server held this tab in the rows that began this join.
    bool held_tab_at_join(qint32 tabId) const { return m_tabsAtJoin.contains(tabId); }
    /// A tab that an earlier join showed and this one began without was closed while this node was away: its deletion
    /// is raised as if it had come.
    void missed_tab_delete(qint32 tabId);

    /// Sends an answered quiz to the host alone.
    void commit_voting_poll(const RCVotingPollRecordPdu& poll);
    /// Every node gets a command, whatever its peer.
    void send_notify(const RCConferenceNotify_T& command);

private:
    void _on_reg_adapter(const RCSendDataPdu& envelope) override;
    void announceSelf();
    void _request_unique_id();
    void _on_counter_response(qint32 objectId, qint32 start, qint32 end) override;

    void setStatus(RCNodeStatus_E bit, bool on);
    void setDevice(QList<RCVideoDeviceInfoRecordPdu>& records, RCNodeStatus_E bit, bool open, qint32 channelId);
    RCResult_E changeRoster(RCPduType_E subType, const RCRegistryRosterOperator& operation);

    void ownRowReturned(qint32 nodeId);

    void _on_roster_insert(qint32 objectId, qint32 nodeId, const QByteArray& bytes) override;
    void _on_roster_update(qint32 objectId, qint32 nodeId, const QByteArray& bytes) override;
    void _on_roster_delete(qint32 objectId, qint32 nodeId) override;
    void _on_queue_insert(qint32 objectId, const RCQueueNode_T& item) override;
    void _on_queue_update(qint32 objectId, const RCQueueNode_T& item) override;
    void _on_queue_delete(qint32 objectId, qint32 itemId) override;

    void _on_table_insert(qint32 objectId, qint32 owner, qint32 rowId, const QByteArray& bytes) override;
    void _on_table_update(qint32 objectId, qint32 owner, qint32 rowId, const QByteArray& bytes) override;
    void _on_table_delete(qint32 objectId, qint32 rowId) override;
    void raiseRow(Topic<TabRow> tabEvent, const OwnedRow& row);
    void deleteClassRow(qint32 rowId);
    void writeClassRow(qint32 rowId, const QByteArray& bytes, bool asUpdate = false);
    /// Whether a deletion of a class-wide row is this node's own, coming back after it wrote the row again.
    bool isOutrunOwnDeletion(qint32 rowId);
    void onMessage(const RCSendDataPdu& envelope) override;
    void receiveCommand(const RCSendDataPdu& envelope);

    NodeRecord m_self;
    QSet<qint32> m_earlierIds;
    Roster m_roster;
    /// The class-wide rows that the server holds, with the node that wrote each and what it wrote.
    QHash<qint32, OwnedRow> m_classRows;
    /// This node's own deletion of a class-wide row comes back to it, behind what it has written since: on a slow line
    /// the end of the last vote comes after the next one was asked, and would end that one here.
    struct OwnDeletions {
        int awaited = 0;
        bool writtenSince = false;
    };
    QHash<qint32, OwnDeletions> m_ownDeletions;
    /// The tabs of the first rows of this join.
    QSet<qint32> m_tabsAtJoin;
    bool m_initialized = false;
    int m_ownRowsInFlight = 0;
    Millis m_ownRowSentAt{};
};

} // namespace mirvala
