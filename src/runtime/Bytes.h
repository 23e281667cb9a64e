// Bounds-checked reading and writing of binary data, big-endian unless told otherwise.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <stdexcept>

namespace mirvala {

/// Outside data that is not what it claims to be.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The data ended early. A reader of a stream may try again when more has arrived.
class EndOfData : public DecodeError {
public:
    EndOfData() : DecodeError("unexpected end of data") {}
};

enum class Endian { Big, Little };

/// Every read throws EndOfData, and consumes nothing, when too few bytes remain.
class ByteReader {
public:
    explicit ByteReader(QByteArray bytes, Endian endian = Endian::Big) : m_bytes(std::move(bytes)), m_endian(endian) {}

    quint8 u8() { return read<quint8>(); }
    qint8 i8() { return read<qint8>(); }
    quint16 u16() { return read<quint16>(); }
    qint16 i16() { return read<qint16>(); }
    quint32 u24();
    quint32 u32() { return read<quint32>(); }
    qint32 i32() { return read<qint32>(); }
    float f32() { return read<float>(); }
    double f64() { return read<double>(); }
    bool boolean() { return u8() != 0; }

    QByteArray bytes(qint64 count) { return view(count).toByteArray(); }
    /// The next bytes without a copy; valid while the reader lives.
    QByteArrayView view(qint64 count)
    {
        if (count < 0 || count > remaining())
            throw EndOfData();
        m_position += count;
        return {m_bytes.constData() + m_position - count, count};
    }
    QByteArray rest() { return bytes(remaining()); }
    /// A 16-bit byte count followed by that much UTF-8.
    QString utf();

    void skip(qint64 count) { view(count); }
    void seek(qint64 position);
    qint64 position() const { return m_position; }
    qint64 remaining() const { return m_bytes.size() - m_position; }
    bool atEnd() const { return remaining() == 0; }

private:
    template <class T>
    T read()
    {
        const char* source = view(sizeof(T)).data();
        return m_endian == Endian::Big ? qFromBigEndian<T>(source) : qFromLittleEndian<T>(source);
    }

    QByteArray m_bytes;
    Endian m_endian;
    qint64 m_position = 0;
};

/// Calls chain: `ByteWriter().i32(id).utf(name).data()`.
class ByteWriter {
public:
    explicit ByteWriter(Endian endian = Endian::Big) : m_endian(endian) {}

    ByteWriter& u8(quint8 value) { return write(value); }
    ByteWriter& u16(quint16 value) { return write(value); }
    ByteWriter& i16(qint16 value) { return write(value); }
    ByteWriter& u24(quint32 value);
    ByteWriter& u32(quint32 value) { return write(value); }
    ByteWriter& i32(qint32 value) { return write(value); }
    ByteWriter& f32(float value) { return write(value); }
    ByteWriter& f64(double value) { return write(value); }
    ByteWriter& boolean(bool value) { return u8(value ? 1 : 0); }
    ByteWriter& bytes(QByteArrayView bytes);
    /// A 16-bit byte count and the UTF-8; throws std::range_error above 65535 bytes.
    ByteWriter& utf(const QString& text);

    QByteArray data() const { return m_bytes; }
    qint64 size() const { return m_bytes.size(); }

private:
    template <class T>
    ByteWriter& write(T value)
    {
        char raw[sizeof(T)];
        m_endian == Endian::Big ? qToBigEndian(value, raw) : qToLittleEndian(value, raw);
        return bytes(QByteArrayView(raw, sizeof raw));
    }

    QByteArray m_bytes;
    Endian m_endian;
};

} // namespace mirvala
