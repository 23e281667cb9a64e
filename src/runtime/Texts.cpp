#include "runtime/Texts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <QTranslator>

#include <algorithm>
#include <mutex>

namespace mirvala {
namespace {

class Bundle : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* key, const char* disambiguation, int count) const override
    {
        const bool isLookUpByKey = !context || !*context;
        if (!isLookUpByKey)
            return stockText(context, key);
        const QString text = QTranslator::translate(context, key, disambiguation, count);
        if (text.isEmpty())
            qWarning("The text bundle lacks the key \"%s\"", key);
        return text;
    }

private:
    // Words of Qt's stock file dialog that its own catalogue leaves in English; the bundle holds them under keys.
    QString stockText(const char* context, const char* source) const
    {
        static const QHash<QByteArray, QByteArray> keys{{"FileDialog/Filter", "FileDialogFilter"},
                                                        {"FileDialog/File name", "FileDialogFileName"}};
        const QByteArray key = keys.value(QByteArray(context) + '/' + source);
        return key.isEmpty() ? QString() : QTranslator::translate(nullptr, key.constData());
    }
};

// Rows and views ask for the same few texts over and over; the bundle's own look-up converts the key each time.
std::mutex cacheMutex;
QHash<QString, QString> cache;

/// Whether a character of the text has one of the directions. Read whole characters: a letter beyond the basic plane,
/// such as Adlam's or Mende Kikakui's, is two units that each read as left to right.
template <typename Wanted>
bool anyDirection(QStringView text, Wanted wanted)
{
    for (const char32_t each : text.toUcs4())
        if (wanted(QChar::direction(each)))
            return true;
    return false;
}

bool isRegionalLetter(QStringView text, qsizetype at)
{
    if (at < 0 || at + 1 >= text.size() || !text[at].isHighSurrogate() || !text[at + 1].isLowSurrogate())
        return false;
    const char32_t code = QChar::surrogateToUcs4(text[at], text[at + 1]);
    return code >= 0x1F1E6 && code <= 0x1F1FF;
}

qsizetype regionalLettersBefore(QStringView text, qsizetype at)
{
    qsizetype letters = 0;
    while (isRegionalLetter(text, at - 2 * (letters + 1)))
        ++letters;
    return letters;
}

} // namespace

qsizetype characterBoundaryBefore(QStringView text, qsizetype at)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = std::clamp<qsizetype>(at, 0, text.size());
    while (end > 0 && end < text.size()) {
        // The two units of a character beyond the first plane are never parted, though after an Indic letter the
        // system's finder takes the place between them for a boundary.
        if (text[end - 1].isHighSurrogate() && text[end].isLowSurrogate()) {
            --end;
            continue;
        }
        // The letters of flags pair off from the first of a run. After a pictograph the finder loses count of them,
        // and would part a flag, or hold two halves of neighbouring flags together.
        if (const qsizetype letters = regionalLettersBefore(text, end); letters > 0 && isRegionalLetter(text, end)) {
            if (letters % 2 == 0)
                return end;
            end -= 2;
            continue;
        }
        characters.setPosition(end);
        if (characters.isAtBoundary())
            return end;
        end = characters.toPreviousBoundary();
    }
    return std::max<qsizetype>(end, 0);
}

void setTextLocale(const QString& locale)
{
    static QPointer<Bundle> bundle;
    delete bundle;
    bundle = new Bundle(QCoreApplication::instance());
    if (!bundle->load(":/texts/meeting_" + locale + ".qm"))
        qWarning("There are no texts for the locale %s", qPrintable(locale));
    QCoreApplication::installTranslator(bundle);

    // Qt's own controls, such as the file dialog's buttons, speak the same language; English needs no catalogue.
    static QPointer<QTranslator> stock;
    delete stock;
    stock = new QTranslator(QCoreApplication::instance());
    if (stock->load("qt_" + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(stock);
    // So do the dates and times that Qt writes out, such as the file dialog's and a chat's time lines: in the
    // language of the class, not in that of the machine it runs on.
    QLocale::setDefault(QLocale(locale));
    const std::lock_guard lock(cacheMutex);
    cache.clear();
}

QString localized(const QString& key)
{
    {
        const std::lock_guard lock(cacheMutex);
        if (const auto found = cache.constFind(key); found != cache.cend())
            return *found;
    }
    const QString text = qtTrId(key.toUtf8().constData());
    const std::lock_guard lock(cacheMutex);
    cache.insert(key, text);
    return text;
}

QString onOneLine(QString name)
{
    for (QChar& character : name) {
        if (character.category() == QChar::Other_Control || character == QChar::LineSeparator ||
            character == QChar::ParagraphSeparator)
            character = ' ';
    }
    return name;
}

QString nameAmongWords(const QString& name)
{
    // An embedding or override written into the name would also turn the words after it; the isolate ends it.
    const bool turns = anyDirection(name, [](QChar::Direction direction) {
        switch (direction) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
            return true;
        default:
            return false;
        }
    });
    return turns ? QString(QChar(0x200E)) + QChar(0x2068) + name + QChar(0x2069) : name;
}

namespace {

constexpr QChar LEFT_TO_RIGHT_MARK(0x200E);

/// The mark counts as no letter: a paragraph of figures that its writer led with one is marked like any other, so
/// that the mark it was written with survives being copied.
bool hasLetters(QStringView text)
{
    for (const char32_t each : text.toUcs4()) {
        const QChar::Direction direction = QChar::direction(each);
        if (each != LEFT_TO_RIGHT_MARK.unicode() &&
            (direction == QChar::DirL || direction == QChar::DirR || direction == QChar::DirAL))
            return true;
    }
    return false;
}

} // namespace

QString paragraphAsWritten(const QString& text)
{
    return hasLetters(text) || text.isEmpty() ? text : LEFT_TO_RIGHT_MARK + text;
}

QString writtenParagraph(const QString& shown)
{
    const bool marked = shown.startsWith(LEFT_TO_RIGHT_MARK) && !hasLetters(QStringView(shown).sliced(1));
    return marked ? shown.sliced(1) : shown;
}

} // namespace mirvala
