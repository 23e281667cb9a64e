// What the classroom's nine protocol entities share: starting, stopping, and surviving a peer's bad message.
#pragma once

#include "protocol/RCApe.h"

namespace mirvala {

class ClassApe : public RCApe {
public:
    /// Joins the session. The entity must be registered with the conference first.
    virtual RCResult_E start() = 0;
    virtual void stop() { _leave_all_channel(); }

    void on_send_data(const RCSendDataPdu& envelope) final;

protected:
    struct SharedObject {
        qint32 id;
        const char* name;
        const char* tag;
        RCPduType_E kind = RCPDU_REG_REGISTER_TABLE;
    };

    using RCApe::RCApe;

    /// The items that register this session's key and its objects.
    RCRegistryOperator registration(std::initializer_list<SharedObject> objects) const;
    /// Joins the session with these objects, and then the channel that has the session's id.
    RCResult_E joinSessionAndChannel(std::initializer_list<SharedObject> objects);

    /// Gets every envelope of the session. A message that makes it throw DecodeError is logged and dropped.
    virtual void onMessage(const RCSendDataPdu& /*envelope*/) {}

    qint32 ownNodeId() const { return _conference_impl ? _conference_impl->node_id() : RCConst_E::INVALIDATE_NODE_ID; }

    /// Who sent a message that names its own sender. The envelope says on whose link it came, so a node cannot speak
    /// or vote in another's name; only an envelope that names nobody, or the server itself, leaves it to the
    /// message.
    qint32 senderOf(const RCSendDataPdu& envelope, std::optional<qint32> named) const;
};

} // namespace mirvala
