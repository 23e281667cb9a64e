#include "workbook/file/CodePage.h"

#include "workbook/WorkbookError.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <iconv.h>

namespace mirvala {
namespace {

QByteArray iconvName(quint16 number)
{
    static const QHash<quint16, QByteArray> irregular = {
        {10000, "MACINTOSH"}, {32768, "MACINTOSH"}, {32769, "CP1252"}, {65001, "UTF-8"}};
    return irregular.value(number, "CP" + QByteArray::number(number));
}

bool isAscii(QByteArrayView bytes)
{
    return std::ranges::all_of(bytes, [](char byte) { return quint8(byte) < 0x80; });
}

} // namespace

/// One direction of conversion, opened when it is first needed.
class CodePage::Converter {
public:
    Converter(QByteArray from, QByteArray to) : m_from(std::move(from)), m_to(std::move(to)) {}
    Q_DISABLE_COPY_MOVE(Converter)

    ~Converter()
    {
        if (m_handle)
            iconv_close(m_handle);
    }

    void open()
    {
        if (m_handle)
            return;
        const iconv_t handle = iconv_open(m_to, m_from);
        if (handle == iconv_t(-1))
            throw WorkbookError(QString("Unknown code page: cannot convert %1 to %2").arg(m_from, m_to),
                                WorkbookError::Kind::CodePage);
        m_handle = handle;
    }

    /// Converts up to the first byte that it cannot, and leaves the rest in `input`.
    QByteArray convert(QByteArrayView& input)
    {
        open();
        QByteArray output(input.size() * MAX_GROWTH, Qt::Uninitialized);
        char* in = const_cast<char*>(input.data());
        char* out = output.data();
        size_t inLeft = input.size();
        size_t outLeft = output.size();
        iconv(m_handle, &in, &inLeft, &out, &outLeft);
        iconv(m_handle, nullptr, nullptr, &out, &outLeft); // a letter may be held back for its accent

        input = input.last(inLeft);
        output.chop(outLeft);
        return output;
    }

private:
    static constexpr int MAX_GROWTH = 4;

    QByteArray m_from;
    QByteArray m_to;
    iconv_t m_handle = nullptr;
};

CodePage::CodePage(quint16 number)
    : m_number(number), m_decoder(std::make_shared<Converter>(iconvName(number), "UTF-8")),
      m_encoder(std::make_shared<Converter>("UTF-8", iconvName(number)))
{
}

CodePage CodePage::named(const QString& name)
{
    // GBK contains GB2312, and is what code page 936 means to every spreadsheet program.
    static const QHash<QString, quint16> names = {
        {"cn-gb", GBK}, {"gb2312", GBK}, {"gbk", GBK}, {"big5", 950}, {"shift_jis", 932}};
    static const QRegularExpression numbered("^(?:cp|windows-)(\\d+)$");

    const QString key = name.toLower();
    const quint16 number = names.value(key, numbered.match(key).captured(1).toUShort());
    if (number == 0)
        throw WorkbookError("Unknown code page: " + name, WorkbookError::Kind::CodePage);

    CodePage codePage(number);
    codePage.m_encoder->open();
    return codePage;
}

QString CodePage::decode(QByteArrayView bytes) const
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);

    QString text = QString::fromUtf8(m_decoder->convert(bytes));
    while (!bytes.isEmpty()) {
        bytes = bytes.sliced(1);
        text += QChar::ReplacementCharacter + QString::fromUtf8(m_decoder->convert(bytes));
    }
    return text;
}

QByteArray CodePage::encode(const QString& text, qsizetype maxBytes) const
{
    QByteArray encoded;
    for (const char32_t character : text.toUcs4()) {
        const QByteArray utf8 = QString::fromUcs4(&character, 1).toUtf8();
        QByteArrayView rest = utf8;
        const QByteArray converted = m_encoder->convert(rest);
        const QByteArray bytes = rest.isEmpty() ? converted : "?";
        if (encoded.size() + bytes.size() > maxBytes)
            break;
        encoded += bytes;
    }
    return encoded;
}

} // namespace mirvala
