#include "toolkit/QrCodes.h"

#include "foundation/Log.h"
#include "runtime/OwnLibraries.h"

namespace mirvala {

QrCodeLibrary* qrCodeLibrary()
{
    static QrCodeLibrary* const library = [] {
        QString error;
        const auto entry = reinterpret_cast<decltype(&mirvala_qr_codes)>(
            ownLibraryEntry(ownLibraryPath("mirvala-qrcodes.so"), "mirvala_qr_codes", error));
        QrCodeLibrary* const opened = entry ? entry(QR_CODE_INTERFACE) : nullptr;
        if (entry && !opened)
            error = "it was built for another version of the program";
        if (!opened)
            Log("QrCodes").error("No QR code can be made or read: " + error);
        return opened;
    }();
    return library;
}

} // namespace mirvala
