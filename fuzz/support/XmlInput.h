// The input of the targets that read an XML document.
#pragma once

#include "Input.h"
#include "runtime/Xml.h"

namespace mirvala::fuzzing {

/// The input read as a document, with the log quiet; none when the bytes hold no XML.
inline auto documentOf(const uint8_t* data, size_t size)
{
    quietLog();
    return XmlElement::parse(bytesOf(data, size));
}

} // namespace mirvala::fuzzing
