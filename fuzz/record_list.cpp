// The portal's list of recordings is read without fault whatever it holds: oldest first, and each file name stays
// one segment of the path of its description.
#include "classroom/recording/RecordDescription.h"
#include "support/XmlInput.h"

using namespace mirvala;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto document = fuzzing::documentOf(data, size);
    if (!document)
        return 0;
    const QList<RCRecordFileObject_T> rows = RecordDescription::readRecordingList(*document);
    for (qsizetype row = 1; row < rows.size(); ++row) {
        if (rows[row].timestamp < rows[row - 1].timestamp)
            std::abort();
    }
    for (const RCRecordFileObject_T& row : rows) {
        if (RecordDescription::descriptionPath(row.configFile).count('/') != 4)
            std::abort();
    }
    return 0;
}
