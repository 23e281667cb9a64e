/*
 * Reads XML text into a tree of elements that own their children, and writes such a tree back as
 * text. Both ways of parsing trim their input and share one loop, which keeps a stack of the
 * elements still open. Look-ups compare names as written, prefix included, and hand out pointers
 * into the tree, so the tree must outlive them.
 */
#include "runtime/Xml.h"

#include <QXmlStreamReader>

namespace mirvala {
namespace {

constexpr size_t MAX_DEPTH = 128;

std::optional<XmlElement> readTree(QXmlStreamReader& reader)
{
    // A prefix stays part of the name, and one that was never declared is no error.
    reader.setNamespaceProcessing(false);
    XmlElement document;
    // Pointers into the vectors stay good because only the innermost open element gains children:
    // a sibling that moves when its vector grows has already been closed and popped.
    std::vector<XmlElement*> open{&document};
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (open.size() > MAX_DEPTH)
                return {};
            open.push_back(&open.back()->add(reader.qualifiedName().toString()));
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                open.back()->attributes.insert(attribute.qualifiedName().toString(), attribute.value().toString());
            break;
        case QXmlStreamReader::Characters:
            open.back()->text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            // Text comes in pieces around child elements, so it is trimmed only once whole: "<a>
            // x<b/>y </a>" gives "xy".
            open.back()->text = open.back()->text.trimmed();
            open.pop_back();
            break;
        case QXmlStreamReader::DTD:
            // A plain document type passes; only one that declares entities is refused.
            if (!reader.entityDeclarations().isEmpty())
                return {};
            break;
        default:
            break;
        }
    }
    // A document cut off midway ends the loop too, with an error, and its partial tree is dropped.
    if (reader.hasError() || document.children.empty())
        return {};
    return std::move(document.children.front());
}

} // namespace

// Server pages often send blank lines before the declaration, hence the trimming. A page saved with a byte order mark
// sends the mark first, ahead of those lines, where it would keep them from being trimmed.
std::optional<XmlElement> XmlElement::parse(const QByteArray& document)
{
    static constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";
    const QByteArray unmarked = document.startsWith(BYTE_ORDER_MARK) ? document.sliced(3) : document;
    QXmlStreamReader reader(unmarked.trimmed());
    return readTree(reader);
}

std::optional<XmlElement> XmlElement::parse(const QString& document)
{
    QXmlStreamReader reader(document.trimmed());
    return readTree(reader);
}

bool XmlElement::isWebPage() const
{
    // Without a colon the index is -1, so the comparison starts at 0 and takes the whole name.
    const qsizetype colon = name.lastIndexOf(':');
    return QStringView(name).mid(colon + 1).compare(u"html", Qt::CaseInsensitive) == 0;
}

const XmlElement* XmlElement::child(QAnyStringView childName) const
{
    for (const XmlElement& element : children) {
        if (element.name == childName)
            return &element;
    }
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(QAnyStringView childName) const
{
    std::vector<const XmlElement*> found;
    for (const XmlElement& element : children) {
        if (element.name == childName)
            found.push_back(&element);
    }
    return found;
}

OptionalText XmlElement::find(QAnyStringView childName) const
{
    const XmlElement* element = child(childName);
    return element ? OptionalText(element->text) : std::nullopt;
}

XmlElement& XmlElement::add(const QString& childName, const QString& childText)
{
    // The reference holds only until the next child is added to the same parent, which may move
    // them all.
    return children.emplace_back(XmlElement{childName, childText});
}

QString XmlElement::toString() const
{
    QString result = '<' + name;
    for (const auto& [key, attribute] : attributes.asKeyValueRange())
        result += ' ' + key + "=\"" + escapeXml(attribute) + '"';
    result += '>' + escapeXml(text);
    for (const XmlElement& element : children)
        result += element.toString();
    return result + "</" + name + '>';
}

QString escapeXml(const QString& text)
{
    // Escaping covers the double quote, which toString() puts around attributes, but not the
    // single one.
    return text.toHtmlEscaped().removeIf([](QChar character) {
        const char16_t code = character.unicode();
        return code >= 0xFFFE || (code < ' ' && code != '\t' && code != '\n' && code != '\r');
    });
}

} // namespace mirvala
