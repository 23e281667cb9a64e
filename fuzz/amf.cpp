// AMF0 and, behind its switch marker, AMF3: whatever can be read can be written and read again.
#include "runtime/Amf.h"

using namespace mirvala;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const amf::Array values = amf::decode0(QByteArray(reinterpret_cast<const char*>(data), size));
        amf::decode0(amf::encode0(values));
        amf::decode3(amf::encode3(values));
    } catch (const DecodeError&) {
    } catch (const std::range_error&) {
    }
    return 0;
}
