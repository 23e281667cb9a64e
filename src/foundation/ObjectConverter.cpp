#include "foundation/ObjectConverter.h"

namespace mirvala {

amf::Value ObjectConverter::convert() const
{
    if (const auto* list = m_value.as<amf::Array>()) {
        amf::Array converted;
        for (const amf::Value& element : *list)
            converted.push_back(ObjectConverter(element).convert());
        return converted;
    }
    if (const auto* record = m_value.as<amf::Object>()) {
        amf::Object copy;
        return copyProps(*record, copy);
    }
    return m_value;
}

QString ObjectConverter::convertKey() const
{
    return m_value.toString().replace('-', '_');
}

amf::Object& ObjectConverter::copyProps(const amf::Object& from, amf::Object& to)
{
    for (const auto& [key, value] : from.members()) {
        if (!value.isNull())
            to.set(key, value);
    }
    return to;
}

} // namespace mirvala
