#include "workbook/file/CodePage.h"

#include "workbook/WorkbookError.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <iconv.h>
#include <optional>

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

// A letter and its accents may come as one character or as several, as the keyboard or the page that a text was pasted
// from wrote them. A code page holds the composed letter where it holds it at all ("ǎ" of pinyin, "é"): a letter whose
// accents the code page lacks apart is written composed, and only then, so that every text that the code page holds as
// it stands keeps its characters.
QByteArray CodePage::encode(const QString& text, qsizetype maxBytes) const
{
    const auto convert = [this](char32_t character) -> std::optional<QByteArray> {
        const QByteArray utf8 = QString::fromUcs4(&character, 1).toUtf8();
        QByteArrayView rest = utf8;
        QByteArray converted = m_encoder->convert(rest);
        return rest.isEmpty() ? std::optional(std::move(converted)) : std::nullopt;
    };
    const auto isMark = [](char32_t character) {
        const QChar::Category category = QChar::category(character);
        return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
               category == QChar::Mark_Enclosing;
    };

    const QList<uint> characters = text.toUcs4();
    QByteArray encoded;
    for (qsizetype start = 0; start < characters.size();) {
        qsizetype end = start + 1;
        while (end < characters.size() && isMark(characters[end]))
            ++end;
        QList<std::optional<QByteArray>> letter;
        for (qsizetype i = start; i < end; ++i)
            letter.append(convert(characters[i]));
        if (end - start > 1 && letter.contains(std::nullopt)) {
            QString apart;
            for (qsizetype i = start; i < end; ++i) {
                const char32_t character = characters[i];
                apart += QString::fromUcs4(&character, 1);
            }
            letter.clear();
            for (const char32_t character : apart.normalized(QString::NormalizationForm_C).toUcs4())
                letter.append(convert(character));
        }
        for (const std::optional<QByteArray>& bytes : std::as_const(letter)) {
            const QByteArray written = bytes.value_or("?");
            if (encoded.size() + written.size() > maxBytes)
                return encoded;
            encoded += written;
        }
        start = end;
    }
    return encoded;
}

} // namespace mirvala
