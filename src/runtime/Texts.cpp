#include "runtime/Texts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace mirvala {
namespace {

class Bundle : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* key, const char* disambiguation, int count) const override
    {
        const QString text = QTranslator::translate(context, key, disambiguation, count);
        const bool isLookUpByKey = !context || !*context;
        if (text.isEmpty() && isLookUpByKey)
            qWarning("The text bundle lacks the key \"%s\"", key);
        return text;
    }
};

QString currentLocale = "en_US";

} // namespace

void setTextLocale(const QString& locale)
{
    static QPointer<Bundle> bundle;
    delete bundle;
    bundle = new Bundle(QCoreApplication::instance());
    if (!bundle->load(":/texts/meeting_" + locale + ".qm"))
        qWarning("There are no texts for the locale %s", qPrintable(locale));
    QCoreApplication::installTranslator(bundle);
    currentLocale = locale;
}

QString textLocale()
{
    return currentLocale;
}

QString localized(const QString& key)
{
    return qtTrId(key.toUtf8().constData());
}

} // namespace mirvala
