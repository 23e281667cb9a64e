// The type bytes of AMF0 and AMF3, shared by the reader and the writer.
#pragma once

#include <QtGlobal>

namespace mirvala::amf {

namespace marker0 {
enum : quint8 {
    Number = 0,
    Boolean = 1,
    String = 2,
    Record = 3,
    Null = 5,
    Missing = 6,
    Reference = 7,
    EcmaArray = 8,
    RecordEnd = 9,
    StrictArray = 10,
    Date = 11,
    LongString = 12,
    Unsupported = 13,
    XmlDocument = 15,
    TypedRecord = 16,
    SwitchToAmf3 = 17,
};
} // namespace marker0

namespace marker3 {
enum : quint8 { Missing, Null, False, True, Integer, Double, String, XmlDocument, Date, List, Record, Xml, ByteArray };
} // namespace marker3

} // namespace mirvala::amf
