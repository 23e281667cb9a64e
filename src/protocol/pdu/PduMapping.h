// The machinery behind PduFields.cpp, where one list of fields serves both writing and reading.
//
// The rest of the client sees plain records with Qt types and signed numbers; protobuf's generated
// classes appear only here. The lite runtime has no reflection and omits fields that were never
// set, so each message needs such a list anyway to have all its defaults written.
#pragma once

#include "protocol/pdu/PduCodec.h"

#include <QString>

#include <concepts>
#include <optional>
#include <string>
#include <utility>

namespace mirvala {

/// Specialised by MESSAGE: `Wire` is the generated class, and `transfer(record, message)` copies
/// from whichever of the two is const into the other.
template <class Pdu>
struct PduMapping;

namespace mapping {

template <class Reference>
constexpr bool isSource = std::is_const_v<std::remove_reference_t<Reference>>;

template <class Pdu>
concept Message = requires
{
    typename PduMapping<Pdu>::Wire;
};

inline bool toWire(bool value)
{
    return value;
}
inline uint32_t toWire(qint32 value)
{
    return static_cast<uint32_t>(value);
}
inline std::string toWire(const QString& value)
{
    return value.toStdString();
}
inline std::string toWire(const QByteArray& value)
{
    return value.toStdString();
}

template <Message Pdu>
auto toWire(const Pdu& record)
{
    typename PduMapping<Pdu>::Wire message;
    PduMapping<Pdu>::transfer(record, message);
    return message;
}

inline void fromWire(bool value, bool& member)
{
    member = value;
}
inline void fromWire(uint32_t value, qint32& member)
{
    member = static_cast<qint32>(value);
}
inline void fromWire(const std::string& value, QString& member)
{
    member = QString::fromStdString(value);
}
inline void fromWire(const std::string& value, QByteArray& member)
{
    member = QByteArray::fromStdString(value);
}

template <Message Pdu>
void fromWire(const typename PduMapping<Pdu>::Wire& message, Pdu& record)
{
    PduMapping<Pdu>::transfer(record, message);
}

/// A singular nested message travels as bytes: protobuf would merge a second occurrence into the first, where the
/// second must replace it.
template <Message Pdu>
std::string toNestedWire(const Pdu& record)
{
    return toWire(record).SerializeAsString();
}

template <Message Pdu>
void fromWire(const std::string& bytes, Pdu& record)
{
    typename PduMapping<Pdu>::Wire message;
    if (!message.ParseFromString(bytes))
        throw DecodeError("malformed " + message.GetTypeName());
    PduMapping<Pdu>::transfer(record, std::as_const(message));
}

template <class Member>
void write(const Member& member, auto set)
{
    set(toWire(member));
}

template <class Member>
void write(const std::optional<Member>& member, auto set)
{
    if (member)
        set(toWire(*member));
}

template <class Member>
void read(bool present, const auto& value, Member& member)
{
    if (present)
        fromWire(value, member);
}

template <class Member>
void read(bool present, const auto& value, std::optional<Member>& member)
{
    if (present)
        fromWire(value, member.emplace());
    else if (std::integral<Member>)
        member.reset();
}

} // namespace mapping

template <class Pdu>
QByteArray encodePdu(const Pdu& pdu)
{
    const auto message = mapping::toWire(pdu);
    QByteArray bytes(qsizetype(message.ByteSizeLong()), Qt::Uninitialized);
    message.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

template <class Pdu>
void decodePdu(const QByteArray& bytes, Pdu& pdu)
{
    typename PduMapping<Pdu>::Wire message;
    if (!message.ParseFromArray(bytes.constData(), int(bytes.size())))
        throw DecodeError("malformed " + message.GetTypeName());
    mapping::fromWire(message, pdu);
}

} // namespace mirvala

// clang-format off
#define MESSAGE(Name)                                                                              \
    template <> struct PduMapping<Name> {                                                          \
        using Wire = wire::Name;                                                                   \
        static void transfer(auto &record, auto &message);                                         \
    };                                                                                             \
    template QByteArray encodePdu(const Name &);                                                   \
    template void decodePdu(const QByteArray &, Name &);                                           \
    void PduMapping<Name>::transfer(auto &record, auto &message)

#define SINGULAR(member, field, assignment)                                                        \
    if constexpr (mapping::isSource<decltype(record)>)                                             \
        mapping::write(record.member, [&](auto value) { assignment; });                            \
    else                                                                                           \
        mapping::read(message.has_##field(), message.field(), record.member)

#define FIELD(member, field) SINGULAR(member, field, message.set_##field(std::move(value)))

#define NESTED(member, field)                                                                      \
    if constexpr (mapping::isSource<decltype(record)>) {                                           \
        if (record.member)                                                                         \
            message.set_##field(mapping::toNestedWire(*record.member));                            \
    } else                                                                                         \
        mapping::read(message.has_##field(), message.field(), record.member)

#define LIST(member, field)                                                                        \
    if constexpr (mapping::isSource<decltype(record)>)                                             \
        for (const auto &element : record.member)                                                  \
            message.mutable_##field()->Add(mapping::toWire(element));                              \
    else                                                                                           \
        for (const auto &element : message.field())                                                \
            mapping::fromWire(element, record.member.emplace_back())
// clang-format on
