// Owns the conference session and the entities of its latest join, and announces how the link fares.
#pragma once

#include "meeting/entities/RCAudioApe.h"
#include "meeting/entities/RCChatApe.h"
#include "meeting/entities/RCConferenceApe.h"
#include "meeting/entities/RCDocSharingApe.h"
#include "meeting/entities/RCMediaSharingApe.h"
#include "meeting/entities/RCScreenSharingApe.h"
#include "meeting/entities/RCVideoApe.h"
#include "meeting/entities/RCWebSharingApe.h"
#include "meeting/entities/RCWhiteBoardApe.h"

namespace mirvala {

/// Either all exist or, before the first join, none. They are stopped when the link fails and replaced at the next
/// join.
struct ClassEntities {
    std::unique_ptr<RCConferenceApe> conference;
    std::unique_ptr<RCChatApe> chat;
    std::unique_ptr<RCWhiteBoardApe> whiteboard;
    std::unique_ptr<RCWebSharingApe> web;
    std::unique_ptr<RCDocSharingApe> documents;
    std::unique_ptr<RCMediaSharingApe> media;
    std::unique_ptr<RCAudioApe> audio;
    std::unique_ptr<RCVideoApe> video;
    std::unique_ptr<RCScreenSharingApe> screen;

    /// In the order in which they join, which is the order in which a late joiner learns the class's state.
    QList<ClassApe*> all() const;
};

class MeetingConnection : public QObject {
public:
    /// `watch` subscribes to the events of each new entity, before it starts.
    MeetingConnection(Dispatcher& notifications, std::function<void(RCApe&)> watch);

    RCConference& conference() { return m_conference; }
    const ClassEntities& entities() const { return m_entities; }
    /// Whether a request can go out. A new link is not enough: the server may take its time over the join, or refuse
    /// it.
    bool isReady() const { return m_joined && m_conference.is_connectted(); }

    void startEntities();

    /// Whether this program has joined the class as that node, now or before a reconnect.
    bool wasOwnNode(qint32 nodeId) const { return m_joinedIds.contains(nodeId); }
    /// Whether the latest join came after a lost link, rather than being the program's first.
    bool hasRejoined() const { return m_joinedIds.size() > 1; }

    NodeRecord findNode(int nodeId) const;
    /// The id as text for a node that is not in the roster.
    QString nodeName(int nodeId) const;
    /// Who uses a node, the same after she leaves and comes back on another node: her portal user id, or the node
    /// itself where the roster names no user.
    QString nodePerson(int nodeId) const;

private:
    void onLinkUp();
    void onLinkDown(const QString& cause);
    void onJoined();
    void onJoinRefused(qint32 result);
    void onIdsAvailable();
    void stopEntities();

    Dispatcher& m_notifications;
    std::function<void(RCApe&)> m_watch;
    RCConference m_conference;
    ClassEntities m_entities;
    /// The node ids under which this program has joined the class.
    QSet<qint32> m_joinedIds;
    bool m_joined = false;
    Log m_log{"MeetingProxy"};
};

} // namespace mirvala
