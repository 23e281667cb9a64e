// What the classroom asks of the conference. While the class is recorded, a request also becomes a record data object.
#pragma once

#include "meeting/proxies/MeetingConnection.h"
#include "meeting/proxies/OwnRows.h"
#include "meeting/values/Commands.h"
#include "runtime/Amf.h"

#include <set>

namespace mirvala {

/// A request made while the link is down is dropped; a tab changed meanwhile goes back only to a server that has lost
/// the class's rows (OwnRows). A tab text above 65535 bytes throws std::range_error; a command argument is cut to fit.
class ClassRequests : public QObject {
public:
    using Row = std::optional<QByteArray>;

    static constexpr int SHARED_MEDIA = 0;
    static constexpr int BACKGROUND_MUSIC = 1;
    /// In UTF-8: what a web row holds of an address.
    static constexpr qsizetype MAX_ADDRESS_BYTES = 0xFFFF;

    ClassRequests(Dispatcher& notifications, MeetingConnection& connection);

    /// False while the link is down.
    bool canSend() const { return m_connection.isReady(); }

    // Commands. Peer 0 is everybody.
    void SendCMDRequest(int peer, RCNotifyType_E code, const QString& argument);
    /// The answers of a choice card are "1" and "0", and travel as numbers.
    /// False when the class is not joined, and nothing was sent.
    bool SendSubmitVoteRequest(int peer, RCNotifyType_E code, const RCVoteQuestionPdu& question);
    /// Takes the host role or gives it up.
    void SendSharingControlRequest(bool take);

    // Tabs. The text is the Base64 form of a TabBar element.
    void SendNewTabBarRequest(int tabId, const QString& text);
    /// `visible` only decides whether the change is recorded.
    void SendUpdateTabBarRequest(int tabId, const QString& text, bool visible);
    /// Deletes the tab's content too.
    void SendDeleteTabBarRequest(int tabId);

    /// False when the message could not be sent.
    bool SendChatNotify(const RCChatData_T& message);
    /// `action` is one of RCChatApe's.
    void SendChatRequest(int itemId, const QString& action, const Row& row = {});

    /// `action` is one of RCMediaSharingApe's. Updates of background music are recorded only with `force`.
    void SendMediaSharingRequest(int tabId, const QString& action, const Row& row = {}, int musicType = SHARED_MEDIA,
                                 bool force = false);
    /// Records the change without making it.
    void saveMediaSharingRequest(int tabId, const QString& action, const Row& row = {}, int musicType = SHARED_MEDIA,
                                 bool force = false);
    /// `action` is one of RCDocSharingApe's; `subType` tells a recording that the page has changed.
    void SendDocSharingRequest(int tabId, const QString& action, const Row& row = {}, bool subType = true,
                               const Row& h5Row = {});
    /// `action` is one of RCWhiteBoardApe's.
    void SendWhiteBoardRequest(const QString& tab, int action, const QString& data);
    /// Shows what others drew on the board or page and what still waits for the host's video, before it is written.
    /// `row` is a board's tab id or a page's annotation key.
    void releaseHeldDrawing(const QString& row);
    /// Removes the drawing that the server holds for a closed board, without a trace in the recording.
    void dropClosedBoardDrawing(int tabId);
    /// Removes the row that the server holds again for a closed tab, without a trace in the recording.
    void dropClosedTab(int tabId);
    /// A recording replayed as live once more opens again a tab that its first replay closed here.
    void reopenReplayedTab(int tabId) { m_ownRows.reopened(tabId); }
    /// Whether this node took the tab down by itself after a restart, as one that nobody writes back, though no
    /// deletion came and it did not close the tab: what comes of the tab afterwards is the class's, not to be dropped.
    bool tookDownUnclosed(int tabId) const { return m_tabsTakenDown.contains(tabId); }
    /// The drawing that the server holds for a board, as whoever enters now gets it.
    std::optional<QString> heldBoardDrawing(int tabId) const;
    /// An address above MAX_ADDRESS_BYTES is not sent.
    void SendBrowseRequest(const QString& tab, const QString& address);
    void sendWbdAnnotationDrawn();

    // The class-wide rows. The votes' and quizzes' requests are false when nothing could be sent: the class is not
    // joined.
    bool votePublishRequest(const RCVoteQuestionPdu& question);
    bool stopVoteRequest();
    bool deliverPollRequest(const RCVotingPollRecordPdu& poll);
    bool commitPollRequest(const RCVotingPollRecordPdu& answered);
    bool terminatePollRequest();
    void recordStartRequest(const RCRecordActionInfoPdu& recording);
    void startShamLiveRequest(const RCShamLiveActionInfoPdu& action);
    void stopShamLiveRequest();

    /// Follows each entity of each join: what it deletes of this node's rows, and what it finds missing.
    void watch(RCApe& entity);
    const OwnRows& ownRows() const { return m_ownRows; }

private:
    /// A conference server that has restarted holds no rows, and whoever entered then would learn of no vote, quiz
    /// or recording: at each join this node writes again those of its rows that the server no longer holds, or holds
    /// as they were before a change that went into a dead link.
    void restoreClassRows();
    /// An end sent into a link that had already gone, as after a computer's sleep, never arrived: the server still
    /// holds the vote or quiz under an earlier node id of this program, which has ended it.
    void endOwnRowsAgain();
    /// A vote, quiz, recording or replay of another's that ended, or a tab closed, while this node was away would
    /// otherwise go on for it, the tab's view, entry and row in the sharing list with it: no deletion reaches a node
    /// whose link is down.
    void raiseDeletesMissedWhileAway();
    /// A server that has restarted holds a tab again only once a node writes it back, and only the node that wrote
    /// it last does. A node writes its rows back before it announces itself: a tab whose writer's user is in the
    /// class again and that the server still does not hold was closed, and no deletion will ever say so. Nor is a tab
    /// that this node closed and the server does not hold coming back: the close went nowhere, and should another node
    /// write the tab back, it goes out then.
    void raiseDeletesOfTabsNobodyWritesBack();
    /// Those of its tabs whose writer's user has just come back.
    void raiseDeletesOfTabsWrittenBy(const RCNodeInfoRecordPdu& member);
    void takeDown(RCConferenceApe& conference, qint32 tabId);
    bool isPresent(const QString& user) const;
    /// Whether a request would bring back a tab that this node has closed.
    bool goesWithClosedTab(qint32 tableId, qint32 rowId) const;
    void keepClassRow(qint32 rowId, const QByteArray& bytes);
    /// A presenter role taken back from a node whose link had died unnoticed is taken from the user's next node too.
    void noteAuthority(int peer, const QString& authority);
    void holdRoleTaken(const RCNodeInfoRecordPdu& member);
    /// An answer that went into a link that had died unnoticed never reached the host, while the participant's bar
    /// closed on it: back in the class, and the same vote still running, it goes out once more.
    void answerAgainIfLost();
    /// It is lost as well with the host's own link, when he comes back under another node. It goes again to the host
    /// it was given to, who counts the participant once whatever reached him: by her account, or a guest by the node
    /// that she still has.
    void answerAgainToHostBack();
    void noteVoteAsked(const QByteArray& row, qint32 writer);
    /// The same for a quiz, whose answers go to the host alone: nothing comes back to tell that they got through, and
    /// they are lost as well with the host's own link, when he comes back under another node. They go again to the
    /// host they were committed to, who counts the participant once whatever reached him; a guest's second copy from
    /// another node would count as another pupil, and is not sent.
    void commitAgainIfLost();
    /// Whether a kept answer, sent last as node `sentAs`, may go again from this node.
    bool sendsAgainAs(qint32 sentAs) const;
    void notePollAsked(const QByteArray& row, qint32 writer);
    void noteAskedAgainWhileAway(qint32 rowId, const std::optional<QByteArray>& askedBefore, qint32 writerBefore,
                                 const QByteArray& row, qint32 writer);
    /// Whether the vote or quiz that an answer was given to still runs, by the node that wrote its row then and now.
    bool stillAsked(qint32& answeredWriter, qint32 writerNow) const;

    /// Null while no request can go out.
    const ClassEntities* entities() const;
    void sendCommand(int peer, const QByteArray& data);
    void sendRecordData(const amf::Object& object);

    Dispatcher& m_notifications;
    MeetingConnection& m_connection;
    /// The vote, quiz and record rows that this node has written and nobody has deleted, by row id.
    std::map<qint32, QByteArray> m_ownClassRows;
    /// The class-wide rows of others that this node has seen written and not deleted, over every join.
    std::set<qint32> m_othersClassRows;
    /// The tabs that the classroom has been told to open and not yet to close, over every join, with the node that
    /// wrote each last where its row tells.
    std::map<qint32, std::optional<qint32>> m_tabsShown;
    /// The user of each node seen in the class and not seen to leave it, over every join. Guests, whom many share,
    /// have none.
    std::map<qint32, QString> m_users;
    /// After a restart that lost the class's rows, the tabs that the server does not hold, with the user that wrote
    /// each last, until that user comes back.
    std::map<qint32, QString> m_tabsAwaitingWriter;
    /// The tabs taken down after a restart because their writers are back without them, until their rows come again
    /// or this node closes them.
    std::set<qint32> m_tabsTakenDown;
    OwnRows m_ownRows{m_connection};
    /// By user id: the node from which this node took the presenter role last, until the roster shows that user
    /// without it.
    std::map<QString, qint32> m_rolesTaken;
    /// The row of the running vote of another node, as it reached this node last.
    std::optional<QByteArray> m_voteAsked;
    qint32 m_voteWriter = 0;
    /// This node's answer to that vote until the class hands it back, which tells that it got through.
    struct AnswerOnItsWay {
        QByteArray command;
        QByteArray vote;
        qint32 sentAs = 0;
        qint32 writer = 0; ///< The node that had written the vote's row.
    };
    std::optional<AnswerOnItsWay> m_answerOnItsWay;
    /// That answer until the vote ends, and the host's node and user that it was given to.
    struct AnswerGiven {
        QByteArray command;
        QByteArray vote;
        qint32 sentAs = 0;
        qint32 sentTo = 0;
        QString host;
        qint32 writer = 0;
    };
    std::optional<AnswerGiven> m_answerGiven;
    /// The row of the running quiz of another node, as it reached this node last.
    std::optional<QByteArray> m_pollAsked;
    qint32 m_pollWriter = 0;
    /// The vote's and quiz's rows that began this join as they were known, but under another writer.
    std::set<qint32> m_askedAgainWhileAway;
    /// This participant's answers to that quiz, as committed last.
    struct CommitOnItsWay {
        RCVotingPollRecordPdu answered;
        QByteArray poll;
        qint32 sentAs = 0;
        qint32 sentTo = 0;
        QString host; ///< The user whom `sentTo` was.
        qint32 writer = 0;
    };
    std::optional<CommitOnItsWay> m_commitOnItsWay;
    Log m_log{"MeetingProxy"};
};

} // namespace mirvala
