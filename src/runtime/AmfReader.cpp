/*
 * Turns AMF bytes into a tree of values by recursive descent. Each nested value passes through
 * read0 or read3 of one Reader, which charge depth and budget before they look at the type byte.
 * Complex values, texts and traits enter tables as they are met, and references are indexes into
 * these, so the order of entry is part of the format. Tables and budget live as long as the
 * Reader: decode0 keeps one for all its values, while the free read0 and read3 start afresh at
 * each call.
 */
#include "runtime/Amf.h"
#include "runtime/AmfMarkers.h"

#include <QScopedValueRollback>
#include <QStringList>

#include <cmath>

namespace mirvala::amf {
namespace {

// Bounds the recursion of the reader and of chargeForCopy, and with it their use of the stack.
constexpr int MAX_DEPTH = 64;
constexpr qint64 MAX_VALUES = 1'000'000;
// Object::set searches all members, so the cost of filling an object grows with the square of
// their number: 4096 different keys take about 8.4 million comparisons.
constexpr size_t MAX_MEMBERS = 4096;

QDateTime dateFrom(double millis)
{
    // The test comes before the cast, which is undefined for a double outside the range of qint64.
    // NaN fails the test as well and gives an invalid date.
    return std::abs(millis) <= 8.64e15 ? QDateTime::fromMSecsSinceEpoch(qint64(millis)) : QDateTime();
}

void addMember(Object& object, const QString& key, Value value)
{
    if (object.members().size() >= MAX_MEMBERS)
        throw DecodeError("AMF object with too many members");
    object.set(key, std::move(value));
}

/// Reads both versions, since AMF0 can switch to AMF3 for any value.
///
/// A reference is a copy, so a few bytes could describe a huge tree. Every copied value is therefore counted against
/// the same budget as those that are read.
class Reader {
public:
    explicit Reader(ByteReader& in) : m_in(in) {}

    Value read0()
    {
        using namespace marker0;
        // Restores the depth on every way out, exceptions included. The outermost value has depth
        // 1.
        const QScopedValueRollback nesting(m_depth, m_depth + 1);
        charge(m_depth);
        switch (m_in.u8()) {
        case Number:
            return m_in.f64();
        case Boolean:
            return m_in.boolean();
        case String:
            return m_in.utf();
        case LongString:
        case XmlDocument:
            return QString::fromUtf8(m_in.view(m_in.u32()));
        case Null:
            return nullptr;
        case Missing:
        case Unsupported:
            return {};
        case Reference:
            return recall(m_objects0, m_in.u16());
        case TypedRecord:
            m_in.utf();
            [[fallthrough]];
        case Record:
            return remember(m_objects0, [&] { return readMembers0(false); });
        case EcmaArray:
            // The announced count is dropped, since the end marker or the end of the input ends
            // the members.
            m_in.u32();
            return remember(m_objects0, [&] { return readMembers0(true); });
        case StrictArray:
            return remember(m_objects0, [&] {
                Array array;
                // The array grows only as elements are read. Reserving room for the count would
                // let four bytes claim memory for billions of values.
                for (quint32 count = m_in.u32(); count > 0; --count)
                    array.push_back(read0());
                return array;
            });
        case Date: {
            const double millis = m_in.f64();
            // Read only to bring the input to the next value; these 16 bits do not affect the
            // date.
            m_in.u16();
            return dateFrom(millis);
        }
        case SwitchToAmf3:
            return read3();
        default:
            throw DecodeError("unknown AMF0 type");
        }
    }

    Value read3()
    {
        using namespace marker3;
        const QScopedValueRollback nesting(m_depth, m_depth + 1);
        charge(m_depth);
        const quint8 marker = m_in.u8();
        switch (marker) {
        case Missing:
            return {};
        case Null:
            return nullptr;
        case False:
        case True:
            return marker == True;
        case Integer:
            // Moves bit 28, the sign, to the top and back down, which copies it into the upper
            // bits: 0x1FFFFFFF becomes 0xFFFFFFF8 and then -1.
            return qint32(readU29() << 3) >> 3;
        case Double:
            return m_in.f64();
        case String:
            return readText3();
        }
        // The lowest bit tells content from reference. For a byte array, 7 means that 3 bytes
        // follow, while 6 means entry 3 of the table.
        const quint32 header = readU29();
        if (!(header & 1))
            return recall(m_objects3, header >> 1);
        return remember(m_objects3, [&] { return readComplex3(marker, header >> 1); });
    }

private:
    struct Traits {
        bool dynamic;
        QStringList sealed;
    };

    Object readMembers0(bool isEcmaArray)
    {
        Object object;
        object.isEcmaArray = isEcmaArray;
        // Some encoders leave out the end marker of metadata.
        while (!(isEcmaArray && m_in.atEnd())) {
            const QString key = m_in.utf();
            if (key.isEmpty()) {
                if (m_in.u8() == marker0::RecordEnd)
                    break;
                // An empty name without the end marker is a real name, so the byte is given back
                // as the type of its value: 00 00 09 ends the object, while 00 00 05 is a member
                // "" that holds null.
                m_in.seek(m_in.position() - 1);
            }
            addMember(object, key, read0());
        }
        return object;
    }

    Value readComplex3(quint8 marker, quint32 header)
    {
        using namespace marker3;
        switch (marker) {
        case XmlDocument:
        case Xml:
            return QString::fromUtf8(m_in.view(header));
        case Date:
            return dateFrom(m_in.f64());
        case ByteArray:
            return m_in.bytes(header);
        case List:
            return readList3(header);
        case Record:
            return readRecord3(header);
        default:
            throw DecodeError("unknown AMF3 type");
        }
    }

    Value readList3(quint32 count)
    {
        // Named members precede the dense part in the stream, so they must be read before it is
        // known which of the two forms the result takes.
        Object named;
        readDynamicMembers3(named);
        Array dense;
        for (; count > 0; --count)
            dense.push_back(read3());
        if (named.members().empty())
            return dense;

        named.isEcmaArray = true;
        // The dense elements follow under their indexes as keys, "0", "1" and so on. From here the
        // limit on members applies to them as well.
        for (size_t index = 0; index < dense.size(); ++index)
            addMember(named, QString::number(index), std::move(dense[index]));
        return named;
    }

    Object readRecord3(quint32 header)
    {
        // A copy, because records nested in the members can add to m_traits3 and move its entries.
        const Traits traits = readTraits3(header);
        Object object;
        for (const QString& key : traits.sealed)
            addMember(object, key, read3());
        if (traits.dynamic)
            readDynamicMembers3(object);
        return object;
    }

    Traits readTraits3(quint32 header)
    {
        // The object's own lowest bit is already gone. A first byte of 0x23 arrives here as 17,
        // binary 10001: traits written out, not private, not dynamic, and 17 >> 3 = 2 sealed
        // names.
        if (!(header & 1))
            return lookUp(m_traits3, header >> 1);
        if (header & 2)
            throw DecodeError("AMF3 object in a private format");
        readText3(); // the class name
        Traits traits{(header & 4) != 0, {}};
        // Names are not charged to the budget, so this check is what bounds the loop below.
        if (header >> 3 > MAX_MEMBERS)
            throw DecodeError("AMF object with too many members");
        for (quint32 count = header >> 3; count > 0; --count)
            traits.sealed.append(readText3());
        // Stored before any member value is read, so that a nested record can already refer to
        // these traits.
        return m_traits3.emplace_back(traits);
    }

    void readDynamicMembers3(Object& object)
    {
        for (QString key = readText3(); !key.isEmpty(); key = readText3())
            addMember(object, key, read3());
    }

    QString readText3()
    {
        const quint32 header = readU29();
        if (!(header & 1))
            return lookUp(m_texts3, header >> 1);
        // The empty text gets no entry in the table; adding one would shift the index of every
        // later text.
        return header == 1 ? QString("") : m_texts3.emplace_back(QString::fromUtf8(m_in.view(header >> 1)));
    }

    quint32 readU29()
    {
        quint32 value = 0;
        for (int index = 0; index < 3; ++index) {
            const quint8 byte = m_in.u8();
            value = value << 7 | (byte & 0x7F);
            if (!(byte & 0x80))
                return value;
        }
        // The fourth byte gives all its 8 bits, which makes 3 * 7 + 8 = 29. Shorter forms stop at
        // a byte below 0x80: 0x81 0x00 is 128.
        return value << 8 | m_in.u8();
    }

    // The slot is taken first, because references count objects in the order in which they begin. A reference to an
    // object that is still being read, a cycle, finds an undefined value.
    template <class Read>
    Value remember(Array& table, Read read)
    {
        // An index rather than a reference, since nested values can make the table grow and move.
        const size_t slot = table.size();
        table.emplace_back();
        Value value = read();
        // The value is kept in the table and also returned, so its whole tree is charged again. A
        // number inside three nested arrays counts four times: once when read and once for each
        // array.
        chargeForCopy(value, m_depth);
        return table[slot] = std::move(value);
    }

    Value recall(const Array& table, quint32 index)
    {
        const Value& value = lookUp(table, index);
        // Charged before the copy is made, and at the depth of its new place: a tree of 40 levels
        // recalled at depth 30 would reach depth 69 and is refused.
        chargeForCopy(value, m_depth);
        return value;
    }

    template <class T>
    static const T& lookUp(const std::vector<T>& table, quint32 index)
    {
        if (index >= table.size())
            throw DecodeError("AMF reference to nothing");
        return table[index];
    }

    void chargeForCopy(const Value& value, int depth)
    {
        charge(depth);
        for (const Value& element : value.toArray())
            chargeForCopy(element, depth + 1);
        for (const Member& member : value.toObject().members())
            chargeForCopy(member.value, depth + 1);
    }

    void charge(int depth)
    {
        if (depth > MAX_DEPTH || ++m_values > MAX_VALUES)
            throw DecodeError("AMF value too deep or too large");
    }

    ByteReader& m_in;
    int m_depth = 0;
    // Never goes down, so it limits the total over all values that this Reader reads.
    qint64 m_values = 0;
    // AMF0 and AMF3 number their objects separately, even where one stream holds both.
    Array m_objects0;
    Array m_objects3;
    // Class names, member names and text values share this one numbering.
    std::vector<QString> m_texts3;
    std::vector<Traits> m_traits3;
};

} // namespace

Value read0(ByteReader& reader)
{
    return Reader(reader).read0();
}

Array decode0(const QByteArray& bytes)
{
    ByteReader in(bytes);
    Reader reader(in);
    Array values;
    while (!in.atEnd())
        values.push_back(reader.read0());
    return values;
}

Value read3(ByteReader& reader)
{
    return Reader(reader).read3();
}

Value decode3(const QByteArray& bytes)
{
    ByteReader in(bytes);
    return read3(in);
}

} // namespace mirvala::amf
