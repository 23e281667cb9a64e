// The entity of the chat session: the messages, and the table whose row 0 holds the chat mode.
#pragma once

#include "meeting/entities/RowTableApe.h"

namespace mirvala {

class RCChatApe : public RowTableApe {
public:
    static constexpr char NT_CHAT_INSERT[] = "notify.chat.insert";
    static constexpr char NT_CHAT_UPDATE[] = "notify.chat.update";
    static constexpr char NT_CHAT_DELETE[] = "notify.chat.delete";

    RCChatApe();

    RCResult_E start() override;

    /// A public message goes to everyone, whatever its peer; each receiver decides whether to show it.
    void send_text(const RCChatData_T& chat);

    void insert_item(qint32 rowId, const std::optional<QByteArray>& bytes);
    void update_item(qint32 rowId, const std::optional<QByteArray>& bytes);
    void delete_item(qint32 rowId);

private:
    void onMessage(const RCSendDataPdu& envelope) override;
};

} // namespace mirvala
