// Turns values from stream metadata into plain records, and their keys into names.
#pragma once

#include "runtime/Amf.h"

namespace mirvala {

class ObjectConverter {
public:
    explicit ObjectConverter(amf::Value value) : m_value(std::move(value)) {}

    /// Lists are converted element by element; a record loses its members that have no value.
    amf::Value convert() const;
    /// The text with "_" for every "-".
    QString convertKey() const;

    static amf::Object& copyProps(const amf::Object& from, amf::Object& to);

private:
    amf::Value m_value;
};

} // namespace mirvala
