// A recording's description is read without fault whatever it holds, and every list of key points comes out in
// order of time.
#include "classroom/recording/RecordDescription.h"
#include "support/XmlInput.h"

#include <cmath>

using namespace mirvala;

namespace {

// Equal times pass, as only a step back in time aborts.
void requireAscending(const QList<amf::Object>& points)
{
    double before = -INFINITY;
    for (const amf::Object& point : points) {
        const double time = point["timestamp"].toString().toDouble();
        // Text that is no number reads as 0, but "nan" reads as NaN, and every comparison with NaN
        // is false. Stored in before, it would hide a later step back: 5, nan, 3 would pass,
        // whereas skipping it compares 3 with 5 and aborts.
        if (std::isnan(time))
            continue;
        if (time < before)
            std::abort();
        before = time;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto document = fuzzing::documentOf(data, size);
    if (!document)
        return 0;

    const RecordReading reading = RecordDescription::read(*document, 0, [](int page) { return QString::number(page); });
    // Each list is checked by itself; no order is required between lists.
    for (const QList<amf::Object>* list :
         {&reading.recordedKeyPoints, &reading.docUpdateValues, &reading.newTabbarValues, &reading.visibleTabbarValues,
          &reading.wbdChangeAnnotations, &reading.laserPenAnnotations, &reading.mediaValues, &reading.musicValues})
        requireAscending(*list);
    if (reading.recordedKeyPoints.size() > reading.actions.size())
        std::abort();
    return 0;
}
