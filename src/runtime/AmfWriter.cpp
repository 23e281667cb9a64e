/*
 * Encodes a Value tree as AMF0 or AMF3 by appending to a ByteWriter. write0() recurses without
 * state of its own, while write3() builds a Writer3 whose text and traits tables last for that one
 * value. The two meet at byte arrays, which AMF0 hands to write3() behind a switch marker. Both
 * test the held type in turn and write a marker before the payload, so an exception leaves a
 * partial value in the writer.
 */
#include "runtime/Amf.h"
#include "runtime/AmfMarkers.h"

#include <QHash>

#include <cmath>

namespace mirvala::amf {
namespace {

class Writer3 {
public:
    explicit Writer3(ByteWriter& out) : m_out(out) {}

    void write(const Value& value)
    {
        using namespace marker3;
        if (const auto* truth = value.as<bool>()) {
            m_out.u8(*truth ? True : False);
        } else if (const auto* number = value.as<double>()) {
            writeNumber(*number);
        } else if (const auto* text = value.as<QString>()) {
            m_out.u8(String);
            writeText(*text);
        } else if (const auto* bytes = value.as<QByteArray>()) {
            m_out.u8(ByteArray);
            writeInline(bytes->size());
            m_out.bytes(*bytes);
        } else if (const auto* date = value.as<QDateTime>()) {
            m_out.u8(Date);
            // Length zero comes out as 0x01, whose low bit says that the date follows in full and
            // is no reference.
            writeInline(0);
            m_out.f64(date->toMSecsSinceEpoch());
        } else if (const auto* array = value.as<Array>()) {
            m_out.u8(List);
            writeInline(array->size());
            // The empty text ends the array's named entries, of which there are none; the counted
            // elements come after it.
            writeText({});
            for (const Value& element : *array)
                write(element);
        } else if (const auto* object = value.as<Object>()) {
            writeObject(*object);
        } else {
            m_out.u8(value.isUndefined() ? Missing : Null);
        }
    }

private:
    void writeNumber(double number)
    {
        // NaN fails the first comparison and the infinities fail the range, so they go out as
        // doubles, like fractions and whole numbers beyond 29 signed bits.
        const bool fits = number == std::trunc(number) && number >= -(1 << 28) && number < (1 << 28);
        if (fits) {
            m_out.u8(marker3::Integer);
            // Keeps the low 29 bits of the two's complement: -1 becomes 0x1FFFFFFF.
            writeU29(quint32(qint32(number)) & 0x1FFFFFFF);
        } else {
            m_out.u8(marker3::Double).f64(number);
        }
    }

    void writeObject(const Object& object)
    {
        // Every object shares the traits of the first: anonymous and dynamic.
        m_out.u8(marker3::Record);
        // The flag is set before any member is written, so an object nested in the first one
        // already refers to traits 0.
        if (std::exchange(m_traitsWritten, true)) {
            writeU29(0b0001);
        } else {
            writeU29(0b1011);
            writeText({});
        }
        for (const auto& [key, value] : object.members()) {
            // An empty key would read as the end of the members.
            if (key.isEmpty())
                continue;
            writeText(key);
            write(value);
        }
        writeText({});
    }

    void writeText(const QString& text)
    {
        if (const auto known = m_texts.constFind(text); known != m_texts.constEnd())
            return writeU29(*known << 1);
        // Indexes follow the order of first appearance. The empty text must stay out, because AMF3
        // never sends it by reference and counting it would shift all later indexes.
        if (!text.isEmpty())
            m_texts.insert(text, m_texts.size());
        const QByteArray encoded = text.toUtf8();
        writeInline(encoded.size());
        m_out.bytes(encoded);
    }

    void writeInline(qint64 length)
    {
        // Below this limit the shifted length and its flag bit still fit into 29 bits: length 5 is
        // sent as 11.
        if (length >= 1 << 28)
            throw std::range_error("too long for AMF3");
        writeU29(length << 1 | 1);
    }

    void writeU29(quint32 value)
    {
        // The four-byte form carries 7 + 7 + 7 + 8 bits, so its last byte has no continuation
        // flag.
        if (value >= 1 << 21) {
            m_out.u8(value >> 22 | 0x80).u8(value >> 15 | 0x80).u8(value >> 8 | 0x80).u8(value);
            return;
        }
        if (value >= 1 << 14)
            m_out.u8(value >> 14 | 0x80);
        if (value >= 1 << 7)
            m_out.u8(value >> 7 | 0x80);
        // For example, 300 becomes 0x82 0x2C.
        m_out.u8(value & 0x7F);
    }

    ByteWriter& m_out;
    QHash<QString, quint32> m_texts;
    bool m_traitsWritten = false;
};

} // namespace

void write0(ByteWriter& writer, const Value& value)
{
    using namespace marker0;
    if (const auto* truth = value.as<bool>()) {
        writer.u8(Boolean).boolean(*truth);
    } else if (const auto* number = value.as<double>()) {
        writer.u8(Number).f64(*number);
    } else if (const auto* text = value.as<QString>()) {
        const QByteArray encoded = text->toUtf8();
        if (encoded.size() > 0xFFFF)
            writer.u8(LongString).u32(encoded.size()).bytes(encoded);
        else
            writer.u8(String).u16(encoded.size()).bytes(encoded);
    } else if (value.as<QByteArray>()) {
        // Each byte array gets a new Writer3, so no references cross from one to the next.
        write3(writer.u8(SwitchToAmf3), value);
    } else if (const auto* date = value.as<QDateTime>()) {
        writer.u8(Date).f64(date->toMSecsSinceEpoch()).u16(0);
    } else if (const auto* array = value.as<Array>()) {
        writer.u8(StrictArray).u32(array->size());
        for (const Value& element : *array)
            write0(writer, element);
    } else if (const auto* object = value.as<Object>()) {
        if (object->isEcmaArray)
            writer.u8(EcmaArray).u32(object->members().size());
        else
            writer.u8(Record);
        for (const Member& member : object->members())
            write0(writer.utf(member.key), member.value);
        // An empty key followed by the end marker closes both kinds of object, even where a count
        // was sent.
        writer.u16(0).u8(RecordEnd);
    } else {
        writer.u8(value.isUndefined() ? Missing : Null);
    }
}

QByteArray encode0(const Array& values)
{
    ByteWriter writer;
    for (const Value& value : values)
        write0(writer, value);
    return writer.data();
}

void write3(ByteWriter& writer, const Value& value)
{
    Writer3(writer).write(value);
}

QByteArray encode3(const Value& value)
{
    ByteWriter writer;
    write3(writer, value);
    return writer.data();
}

} // namespace mirvala::amf
