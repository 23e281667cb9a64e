// AMF0 and, behind its switch marker, AMF3: whatever can be read can be written and read again.
#include "runtime/Amf.h"

using namespace mirvala;

namespace {

/// Null for values that the format cannot hold, such as texts too long for its length fields.
template <class Encode>
std::optional<QByteArray> written(Encode encode)
{
    try {
        return encode();
    } catch (const std::range_error&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    amf::Array values;
    try {
        values = amf::decode0(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const DecodeError&) {
        return 0;
    }
    // A DecodeError from here on escapes, and so is a finding.
    if (const auto bytes = written([&] { return amf::encode0(values); }))
        amf::decode0(*bytes);
    if (const auto bytes = written([&] { return amf::encode3(values); }))
        amf::decode3(*bytes);
    return 0;
}
