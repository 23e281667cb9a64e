/*
 * Translates commands and user control events between their structs and message payloads, with
 * decoding and encoding keeping the same field order.
 */
#include "streaming/rtmp/RtmpMessage.h"

namespace mirvala {

RtmpCommand RtmpCommand::decode(const QByteArray& payload)
{
    const amf::Array values = amf::decode0(payload);
    if (values.size() < 2 || !values[0].as<QString>())
        throw DecodeError("a command lacks its name or its number");

    RtmpCommand command{values[0].toString(), {}, values[1].toNumber()};
    // The third value is the command object and the rest are arguments. With exactly three values
    // the range is empty; with two, the object stays null.
    if (values.size() > 2) {
        command.object = values[2];
        command.arguments.assign(values.begin() + 3, values.end());
    }
    return command;
}

RtmpMessage RtmpCommand::toMessage(quint32 streamId) const
{
    // The arguments follow as separate values, not wrapped in an array, which is how `decode()`
    // takes them.
    return {RtmpMessage::Command, 0, amf::encode0({name, transaction, object}) + amf::encode0(arguments), streamId};
}

RtmpUserControl RtmpUserControl::decode(const QByteArray& payload)
{
    ByteReader reader(payload);
    RtmpUserControl control{Event(reader.u16())};
    if (reader.remaining() >= 4) // Some events that we ignore have no subject.
        control.subject = reader.u32();
    if (control.event == BufferLength)
        control.bufferMs = reader.u32();
    return control;
}

RtmpMessage RtmpUserControl::toMessage() const
{
    ByteWriter writer;
    writer.u16(event).u32(subject);
    if (event == BufferLength)
        writer.u32(bufferMs);
    return {RtmpMessage::UserControl, 0, writer.data()};
}

} // namespace mirvala
