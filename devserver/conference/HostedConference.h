// One conference on the server: its members, their sessions and channels, and its registry.
#pragma once

#include "devserver/conference/RegistryObject.h"
#include "protocol/pdu/SessionPdus.h"

#include <map>

namespace mirvala {

class ConferenceLink;

class HostedConference {
public:
    static constexpr qint32 TOP_NODE_ID = 101;

    explicit HostedConference(qint32 id) : m_id(id) {}

    /// Admits or refuses a node. A refusal is sent once; asking again succeeds when a seat has come free.
    void join(ConferenceLink& link);
    void leave(ConferenceLink& link);
    /// Answers, applies or relays what a member has sent.
    void handle(ConferenceLink& link, const RCSendDataPdu& envelope);
    /// Forgets members and rows, as a crash would. The counter goes on, since clients keep the ids they have drawn.
    void reset();

    qsizetype memberCount() const { return m_members.size(); }
    /// Whether a member has registered the object since the last reset.
    bool holdsObject(qint32 objectId) const;
    QList<qint32> rowIds(qint32 objectId) const;
    /// 0 for a row of nobody's, and for a missing one.
    qint32 rowOwner(qint32 objectId, qint32 rowId) const;
    /// Who has written to the object.
    QList<qint32> writers(qint32 objectId) const;

    qint32 capacity = 0; ///< 0 for no limit.
    QString name;

private:
    using Objects = std::map<qint32, RegistryObject>;

    void answerJoin(ConferenceLink& link, RCPduResult_E result) const;
    void joinSession(ConferenceLink& link, qint32 sessionId, const QByteArray& registration);
    void joinChannel(ConferenceLink& link, qint32 sessionId, qint32 channelId);
    void changeRegistry(ConferenceLink& link, qint32 sessionId, const QByteArray& message);
    void relay(const ConferenceLink& sender, RCSendDataPdu envelope);
    RCRegistryCounterResponsePdu drawIds(qint32 count);

    RegistryObject* findObject(qint32 sessionId, qint32 objectId);
    void report(qint32 sessionId, const RCRegistryOperator& changes);
    RCSendDataPdu fromServer(RCPduType_E subType, qint32 sessionId, const QByteArray& data) const;

    qint32 m_id;
    QList<ConferenceLink*> m_members;
    std::map<qint32, Objects> m_objectsBySession;
    qint32 m_nextUniqueId = 0;
};

} // namespace mirvala
