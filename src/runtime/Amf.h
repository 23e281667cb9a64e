// Values of the Action Message Format, in which stream commands, in-stream messages and packed objects travel.
#pragma once

#include "runtime/Bytes.h"

#include <QDateTime>

#include <variant>
#include <vector>

namespace mirvala::amf {

class Value;
struct Member;
using Array = std::vector<Value>;

struct Undefined {
    bool operator==(const Undefined&) const = default;
};

/// Named values in the order in which they were set: `Object{{"code", "ok"}, {"level", 3}}`.
class Object {
public:
    Object(std::initializer_list<Member> members);

    // Not inline, because Member is still incomplete here and Clang, which builds the fuzzers, minds.
    Object();
    Object(const Object&);
    Object(Object&&) noexcept;
    Object& operator=(const Object&);
    Object& operator=(Object&&) noexcept;
    ~Object();

    /// An undefined value when there is no such member.
    const Value& operator[](QAnyStringView key) const;
    bool contains(QAnyStringView key) const;
    void set(const QString& key, Value value);
    void remove(QAnyStringView key);

    const std::vector<Member>& members() const { return m_members; }
    bool operator==(const Object& other) const;

    /// Written as an associative array rather than as an object, as stream metadata is.
    bool isEcmaArray = false;

private:
    std::vector<Member> m_members;
};

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) : m_data(nullptr) {}
    Value(bool value) : m_data(value) {}
    template <class Number>
    requires std::is_arithmetic_v<Number> Value(Number value) : m_data(double(value)) {}
    Value(const char* text) : m_data(QString::fromUtf8(text)) {}
    Value(QString text) : m_data(std::move(text)) {}
    Value(QByteArray bytes) : m_data(std::move(bytes)) {}
    Value(QDateTime date) : m_data(std::move(date)) {}
    Value(Array array) : m_data(std::move(array)) {}
    Value(Object object) : m_data(std::move(object)) {}

    /// The content if it is a T (bool, double, QString, QByteArray, QDateTime, Array or Object), else null.
    template <class T>
    const T* as() const
    {
        return std::get_if<T>(&m_data);
    }
    bool isUndefined() const { return as<Undefined>(); }
    /// Null or undefined.
    bool isNull() const { return isUndefined() || as<std::nullptr_t>(); }

    // Lenient readers for values whose type the sender chose. They never throw.
    bool toBool() const;
    double toNumber() const;
    qint32 toInt() const;
    /// Numbers in their shortest form, "true" or "false", and "" for whatever has no text.
    QString toString() const;
    QByteArray toBytes() const;
    const Array& toArray() const;
    const Object& toObject() const;
    const Value& operator[](QAnyStringView key) const { return toObject()[key]; }

    bool operator==(const Value& other) const;

private:
    std::variant<Undefined, std::nullptr_t, bool, double, QString, QByteArray, QDateTime, Array, Object> m_data;
};

struct Member {
    QString key;
    Value value;

    bool operator==(const Member&) const = default;
};

// The readers throw DecodeError on malformed input and bound both nesting and what references may expand to.

/// AMF0. A byte array, which AMF0 lacks, is written behind the marker that switches to AMF3.
void write0(ByteWriter& writer, const Value& value);
Value read0(ByteReader& reader);
QByteArray encode0(const Array& values);
Array decode0(const QByteArray& bytes);

void write3(ByteWriter& writer, const Value& value);
Value read3(ByteReader& reader);
QByteArray encode3(const Value& value);
Value decode3(const QByteArray& bytes);

} // namespace mirvala::amf
