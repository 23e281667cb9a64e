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

    std::optional<QString> decode(const QImage& grey) override
    {
        const QImage picture = grey.convertToFormat(QImage::Format_Grayscale8);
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
