// Makes and reads QR codes with zxing-cpp.
#include "toolkit/QrCodes.h"

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

namespace mirvala {
namespace {

class ZxingCodes : public QrCodeLibrary {
public:
    QImage encode(const QString& text, int margin) override
    {
        const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                            .setEncoding(ZXing::CharacterSet::UTF8)
                                            .setMargin(margin)
                                            .encode(text.toStdWString(), 0, 0);
        QImage code(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
        for (int y = 0; y < matrix.height(); ++y) {
            for (int x = 0; x < matrix.width(); ++x)
                code.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
        return code;
    }

    // A code may be printed or shown light on dark, as a poster in the school's colour or a phone's dark screen shows
    // it; the reader finds only dark codes, so a picture without one is read once more turned negative.
    std::optional<QString> decode(const QImage& grey) override
    {
        QImage picture = grey.convertToFormat(QImage::Format_Grayscale8);
        if (std::optional<QString> text = read(picture))
            return text;
        picture.invertPixels();
        return read(picture);
    }

private:
    static std::optional<QString> read(const QImage& picture)
    {
        const ZXing::Result code = ZXing::ReadBarcode({picture.constBits(), picture.width(), picture.height(),
                                                       ZXing::ImageFormat::Lum, int(picture.bytesPerLine())},
                                                      ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
        if (!code.isValid())
            return std::nullopt;
        return QString::fromStdString(code.text());
    }
};

} // namespace
} // namespace mirvala

extern "C" Q_DECL_EXPORT mirvala::QrCodeLibrary* mirvala_qr_codes(int interfaceVersion)
{
    static mirvala::ZxingCodes codes;
    return interfaceVersion == mirvala::QR_CODE_INTERFACE ? &codes : nullptr;
}
