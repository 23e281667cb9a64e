// The one palette and the unit of length that all layouts and skins draw from.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqml.h>

namespace mirvala {

/// A singleton in QML. Skin tables name the colours by their property names.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accentDark READ accentDark CONSTANT)
    Q_PROPERTY(QColor accentLight READ accentLight CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor night READ night CONSTANT)
    Q_PROPERTY(QColor line READ line CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(qreal unit READ unit CONSTANT)

public:
    static QColor accent();
    static QColor accentDark() { return accent().darker(120); }
    static QColor accentLight() { return QColor(0xE8F3FB); }
    static QColor surface() { return Qt::white; }
    static QColor background() { return QColor(0xF2F4F7); }
    static QColor night() { return QColor(0x1F2833); }
    static QColor line() { return QColor(0xDFE3E8); }
    static QColor text() { return QColor(0x333333); }
    static QColor muted() { return QColor(0x7D8792); }
    static QColor danger() { return QColor(0xE74C3C); }
    static QColor warning() { return QColor(0xF39C12); }
    static QColor success() { return QColor(0x27AE60); }

    static QFont font();
    /// Makes the families that layouts and boards name draw Chinese characters in their simplified forms, as the
    /// interface font does, whatever language the computer is set up in. Call it before any text is laid out.
    static void useChineseFormsOfHan();

    /// Phone layouts are designed for a screen 720 wide; this is how much larger they are on this device.
    static qreal unit();
    Q_INVOKABLE static int px(qreal length) { return qRound(length * unit()); }
};

} // namespace mirvala
