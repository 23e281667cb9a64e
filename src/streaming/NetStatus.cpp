/*
 * Translates statuses and data messages between their structs and AMF. A message travels as a flat
 * run of AMF0 values led by its handler name, so decoding splits off the front value and encoding
 * writes it back first. A status is one object, with an optional nested `ex` object for a
 * redirect.
 */
#include "streaming/NetStatus.h"

namespace mirvala {
namespace {

constexpr int REDIRECT = 302;

} // namespace

NetStatus NetStatus::error(const QString& code, const QString& description)
{
    return {code, QStringLiteral("error"), description};
}

NetStatus NetStatus::fromAmf(const amf::Value& info)
{
    const amf::Value& inner = info["ex"];
    // With any inner code but 302 the redirect stays empty, and `toAmf` then leaves out `ex`
    // altogether.
    return {info["code"].toString(), info["level"].toString(), info["description"].toString(),
            info["details"].toString(), inner["code"].toInt() == REDIRECT ? inner["redirect"].toString() : QString()};
}

amf::Object NetStatus::toAmf() const
{
    amf::Object info{{"level", level}, {"code", code}, {"description", description}};
    if (!details.isEmpty())
        info.set("details", details);
    if (!redirect.isEmpty())
        info.set("ex", amf::Object{{"code", REDIRECT}, {"redirect", redirect}});
    return info;
}

DataMessage DataMessage::decode(const QByteArray& payload)
{
    amf::Array values = amf::decode0(payload);
    if (values.empty() || !values.front().as<QString>())
        throw DecodeError("a message does not begin with its name");
    // Read before the erase, which moves the arguments up: "onCue", 1, 2 leaves 1, 2.
    const QString name = values.front().toString();
    values.erase(values.begin());
    return {name, std::move(values)};
}

QByteArray DataMessage::encode() const
{
    ByteWriter writer;
    amf::write0(writer, name);
    for (const amf::Value& value : arguments)
        amf::write0(writer, value);
    return writer.data();
}

} // namespace mirvala
