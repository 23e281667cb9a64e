// A small XML tree for the documents of portals and peers, whose values sit in named child elements.
#pragma once

#include "runtime/Numbers.h"

#include <QMap>

#include <vector>

namespace mirvala {

struct XmlElement {
    QString name;
    /// The element's own text, without the blanks around it.
    QString text;
    std::vector<XmlElement> children;
    QMap<QString, QString> attributes;

    /// The root element, or nothing if the document is not well-formed, declares entities or nests too deeply.
    static std::optional<XmlElement> parse(const QByteArray& document);
    static std::optional<XmlElement> parse(const QString& document);

    /// Whether this root is a web page, as a school's filter or a hotel's sign-in answers in place of the server.
    bool isWebPage() const;

    /// The first child of that name, or null.
    const XmlElement* child(QAnyStringView childName) const;
    std::vector<const XmlElement*> childrenNamed(QAnyStringView childName) const;
    /// The text of the first child of that name; absent when there is none.
    OptionalText find(QAnyStringView childName) const;
    /// The same, but "" when there is none.
    QString value(QAnyStringView childName) const { return find(childName).value_or(""); }

    /// Adds a child and returns it.
    XmlElement& add(const QString& childName, const QString& childText = {});
    /// Without declaration, line breaks or indentation.
    QString toString() const;
};

/// Makes a text safe inside an element or a quoted attribute; characters that XML cannot carry are dropped.
QString escapeXml(const QString& text);

} // namespace mirvala
