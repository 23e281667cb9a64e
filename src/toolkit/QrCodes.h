// QR codes, made and read by a library of our own that is opened when the first code is made or looked for.
//
// The library alone links the QR code library, which would otherwise be mapped and relocated at every start; see
// runtime/OwnLibraries.h.
#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace mirvala {

/// Changes with every change of the declarations below, which the program and the library must share.
inline constexpr int QR_CODE_INTERFACE = 1;

class QrCodeLibrary {
public:
    virtual ~QrCodeLibrary() = default;

    /// Black on white, one pixel a module, with a quiet zone of `margin` modules around it; text as UTF-8.
    virtual QImage encode(const QString& text, int margin) = 0;
    /// The text of the QR code that a grey picture shows, dark on light or light on dark, if it shows one.
    virtual std::optional<QString> decode(const QImage& grey) = 0;
};

/// The library beside the program, opened by the first call; null, once an error is logged, if it cannot be
/// opened. For the application's thread.
QrCodeLibrary* qrCodeLibrary();

} // namespace mirvala

/// The one function that the library exports; null if the library was built from another version of this header.
extern "C" mirvala::QrCodeLibrary* mirvala_qr_codes(int interfaceVersion);
