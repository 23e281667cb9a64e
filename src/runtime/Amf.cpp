/*
 * Implements lookup and change of an object's members, and the lenient conversions of a value.
 * Members lie in a plain vector that is searched from the front, which keeps their order but makes
 * each lookup linear. A conversion that finds no suitable type gives a default instead of failing,
 * so lookups can be chained through missing members.
 */
#include "runtime/Amf.h"

#include "runtime/Numbers.h"

#include <algorithm>
#include <cmath>

namespace mirvala::amf {

Object::Object() = default;
Object::Object(const Object&) = default;
Object::Object(Object&&) noexcept = default;
Object& Object::operator=(const Object&) = default;
Object& Object::operator=(Object&&) noexcept = default;
Object::~Object() = default;

// Takes the list as it is, without set(), so a repeated key stays twice and lookups find the
// first.
Object::Object(std::initializer_list<Member> members) : m_members(members) {}

const Value& Object::operator[](QAnyStringView key) const
{
    // Static because the result is a reference. A reference to a found member, by contrast, holds
    // only until the object changes.
    static const Value undefined;
    const auto member = std::ranges::find_if(m_members, [&](const Member& each) { return each.key == key; });
    return member == m_members.end() ? undefined : member->value;
}

bool Object::contains(QAnyStringView key) const
{
    return std::ranges::any_of(m_members, [&](const Member& each) { return each.key == key; });
}

void Object::set(const QString& key, Value value)
{
    const auto member = std::ranges::find(m_members, key, &Member::key);
    if (member == m_members.end())
        m_members.push_back({key, std::move(value)});
    else
        member->value = std::move(value);
}

void Object::remove(QAnyStringView key)
{
    std::erase_if(m_members, [&](const Member& each) { return each.key == key; });
}

bool Object::operator==(const Object& other) const
{
    // Order counts, so the same members set in another order are unequal; isEcmaArray is not
    // compared.
    return m_members == other.m_members;
}

bool Value::toBool() const
{
    if (const auto* truth = as<bool>())
        return *truth;
    if (const auto* number = as<double>())
        return *number != 0 && !std::isnan(*number);
    if (const auto* text = as<QString>())
        return !text->isEmpty();
    // Dates, byte arrays, arrays and objects count as true even when they are empty.
    return !isNull();
}

double Value::toNumber() const
{
    if (const auto* number = as<double>())
        return *number;
    if (const auto* truth = as<bool>())
        return *truth;
    // Qualified, because the plain name would find this member function.
    if (const auto* text = as<QString>())
        return mirvala::toNumber(*text);
    // Null gives 0, but undefined gives NaN, as do dates, bytes, arrays and objects.
    return as<std::nullptr_t>() ? 0 : std::nan("");
}

qint32 Value::toInt() const
{
    return toInt32(toNumber());
}

QString Value::toString() const
{
    if (const auto* text = as<QString>())
        return *text;
    if (const auto* number = as<double>())
        return toText(*number);
    if (const auto* truth = as<bool>())
        return *truth ? "true" : "false";
    return {};
}

QByteArray Value::toBytes() const
{
    return as<QByteArray>() ? *as<QByteArray>() : QByteArray();
}

const Array& Value::toArray() const
{
    static const Array empty;
    return as<Array>() ? *as<Array>() : empty;
}

const Object& Value::toObject() const
{
    static const Object empty;
    return as<Object>() ? *as<Object>() : empty;
}

bool Value::operator==(const Value& other) const
{
    // The types must match too: the number 1 differs from true, and null from undefined.
    return m_data == other.m_data;
}

} // namespace mirvala::amf
