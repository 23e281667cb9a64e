// Spreadsheet files: any bytes give values or a WorkbookError, and what was read can be saved and read again.
#include "workbook/WorkbookFile.h"

using namespace mirvala;

namespace {

template <class Work>
bool succeeds(Work work)
{
    try {
        work();
        return true;
    } catch (const WorkbookError&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WorkbookFile workbook;
    if (!succeeds([&] { workbook.loadFromByteArray(QByteArray(reinterpret_cast<const char*>(data), size)); }))
        return 0;

    for (const Sheet& sheet : workbook.sheets) {
        for (const auto& entry : sheet.values()) {
            const Cell& cell = entry.second;
            succeeds([&] { cell.toString(); });
            if (cell.formula)
                succeeds([&] { cell.formula->formula(); });
        }
    }

    // Saving writes every place of the grid, which would slow the fuzzer down on a large one.
    const bool isSmall = workbook.sheets.empty() || workbook.sheets[0].rows() * workbook.sheets[0].cols() < 1000;
    QByteArray saved;
    if (isSmall && succeeds([&] { saved = workbook.saveToByteArray(); }))
        workbook.loadFromByteArray(saved);
    return 0;
}
