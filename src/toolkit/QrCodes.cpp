/*
 * Opens the QR code library at the first call and keeps the outcome in a static, null included: a
 * failed opening is logged once and not tried again.
 */
#include "toolkit/QrCodes.h"

#include "foundation/Log.h"
#include "runtime/OwnLibraries.h"

namespace mirvala {

QrCodeLibrary* qrCodeLibrary()
{
    static QrCodeLibrary* const library = [] {
        QString error;
        QrCodeLibrary* const opened = ownLibraryTable<QrCodeLibrary>(ownLibraryPath("mirvala-qrcodes.so"),
                                                                     "mirvala_qr_codes", QR_CODE_INTERFACE, error);
        if (!opened)
            Log("QrCodes").error("No QR code can be made or read: " + error);
        return opened;
    }();
    return library;
}

} // namespace mirvala
