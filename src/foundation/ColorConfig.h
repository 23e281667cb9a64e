// The colours of the customer edition, which views and skins follow live.
#pragma once

#include <QHash>
#include <QObject>

namespace mirvala {

/// Values are 24-bit RGB, except the opacity "TitleAlpha". ColorConfig.cpp has the table of names.
class ColorConfig : public QObject {
    Q_OBJECT

public:
    static ColorConfig& instance();

    bool contains(const QString& name) const { return m_values.contains(name); }
    QStringList names() const { return m_values.keys(); }
    quint32 value(const QString& name) const;
    void setValue(const QString& name, quint32 value);

    /// Applies the set of the edition in Config, for the role that the user has now.
    static void setColorStyle();

signals:
    void changed(const QString& name);

private:
    ColorConfig();

    QHash<QString, quint32> m_values;
};

} // namespace mirvala
