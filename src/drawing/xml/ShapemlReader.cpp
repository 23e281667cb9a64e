/*
 * Rebuilds drawing objects from the parsed XML, scaling percent to pixels. The Reader first loads
 * the shared fills and strokes into tables, then reads one element at a time, resolving its style
 * references against them. While it reads an element, point notes in m_placeable whether a
 * coordinate is out of reach, and such an object is dropped. from collects the geometry groups
 * first and then inserts the texts at the indexes in their ids.
 */
#include "drawing/objects/GeometryObjects.h"
#include "drawing/objects/TextObject.h"
#include "drawing/xml/ScriptEscape.h"
#include "drawing/xml/ShapemlConverter.h"

#include <QHash>

#include <cmath>

namespace mirvala {
namespace {

/// In pixels, far beyond the largest canvas, and within what the painter's fixed-point numbers can hold.
constexpr double MAX_COORDINATE = 1e6;

/// The size of marks and outlines whose entry gives none.
constexpr double DEFAULT_SIZE = 8;

// childOf returns a reference to this when a child is absent, so the readers can ask for
// attributes without testing for null.
const XmlElement NO_ELEMENT;

const XmlElement& childOf(const XmlElement& parent, QAnyStringView name)
{
    const XmlElement* child = parent.child(name);
    return child ? *child : NO_ELEMENT;
}

QString textOf(const XmlElement& element, const QString& attribute)
{
    return element.attributes.value(attribute);
}

// NaN and infinity become 0, so a style never carries them into the painter.
double finiteNumberOf(const XmlElement& element, const QString& attribute)
{
    const double number = toNumber(textOf(element, attribute));
    return std::isfinite(number) ? number : 0;
}

int colorOf(const XmlElement& element, const QString& attribute)
{
    QString text = textOf(element, attribute);
    // Only the first hash is replaced: "#3e77ce" reaches toInt32 as "0x3e77ce", while text without
    // a hash goes there unchanged.
    if (const qsizetype hash = text.indexOf('#'); hash >= 0)
        text.replace(hash, 1, "0x");
    return toInt32(text);
}

int optionalColorOf(const XmlElement& element, const QString& attribute)
{
    // Just the exact text "#-1" means no colour; other values go through colorOf.
    return textOf(element, attribute) == "#-1" ? NO_COLOR : colorOf(element, attribute);
}

/// The type of a geometry, or the index of a text.
QString secondIdField(const XmlElement& element)
{
    // Counts the parts from 0: "line_a_5" gives "a", and "text_2" gives "2".
    return textOf(element, "id").section('_', 1, 1);
}

// The zeros are what a reference to an unknown id yields: colour 0 with alpha 0, which is fully
// transparent.
struct Style {
    int color = 0;
    double alpha = 0;
    double weight = 0;
};

// Maps the ids of one style list to their values. If an id occurs twice, the later entry replaces
// the earlier one.
class StyleTable {
public:
    StyleTable(const XmlElement& list, QAnyStringView entryName)
    {
        for (const XmlElement* entry : list.childrenNamed(entryName)) {
            const Style style{colorOf(*entry, "color"), finiteNumberOf(*entry, "alpha"),
                              finiteNumberOf(*entry, "weight")};
            m_styles.insert(textOf(*entry, "id"), style);
        }
    }

    /// Takes an id in braces.
    Style operator[](const QString& reference) const { return m_styles.value(reference.mid(1, reference.size() - 2)); }

private:
    QHash<QString, Style> m_styles;
};

// Reads one object at a time. The style tables are filled in the constructor, before a group is
// read, so the lists may stand anywhere among the document's children.
class Reader {
public:
    Reader(const XmlElement& document, double gx, double gy)
        : m_gx(gx), m_gy(gy), m_fills(childOf(document, u"fills"), u"SolidFill"),
          m_strokes(childOf(document, u"strokes"), u"SolidStroke")
    {
    }

    /// Null for a group of an unknown kind, and for one with a coordinate that is nowhere.
    SkretchObjectPtr readGroup(const XmlElement& group)
    {
        // point can only clear this flag, so it must be set again for each object; otherwise one
        // bad object would discard those after it.
        m_placeable = true;
        const QString id = textOf(group, "id");
        // The id is searched for the kind, and the first match in this order wins. Shapes alone
        // must also name a valid type here.
        if (id.contains(u"brush"))
            return ifPlaceable<BrushObject>(brush(group));
        if (id.contains(u"line"))
            return ifPlaceable<LineObject>(line(group));
        if (id.contains(u"shape") && ShapeType::validType(secondIdField(group)))
            return ifPlaceable<ShapeObject>(shape(group));
        return nullptr;
    }

    SkretchObjectPtr readText(const XmlElement& element)
    {
        m_placeable = true;
        const QPointF place = position(element);
        if (!m_placeable)
            return nullptr;

        const TextSettings settings{
            .font = FontCatalog::find(textOf(element, "fontFamily"), textOf(element, "embedFonts") == "true"),
            .textFormat = {.size = toInt32(textOf(element, "fontSize")), .color = colorOf(element, "color")},
            .backgroundColor = optionalColorOf(element, "backgroundColor"),
            .borderColor = optionalColorOf(element, "borderColor"),
        };
        auto text = std::make_shared<TextObject>(settings, scriptUnescape(textOf(element, "text")));
        text->setPosition(place);
        return text;
    }

private:
    // The definition is an argument, so all its points have been read by the time m_placeable is
    // tested here.
    template <class Object, class Definition>
    SkretchObjectPtr ifPlaceable(Definition definition) const
    {
        return m_placeable ? std::make_shared<Object>(std::move(definition)) : nullptr;
    }

    QPointF point(QStringView x, QStringView y)
    {
        const QPointF pixels(toNumber(x) * m_gx, toNumber(y) * m_gy);
        // NaN fails the comparison and so counts as out of reach. With a factor of 8, x "50" gives
        // 400 pixels and passes, while "200000" gives 1.6 million and marks the object as not
        // placeable.
        m_placeable &= std::abs(pixels.x()) <= MAX_COORDINATE && std::abs(pixels.y()) <= MAX_COORDINATE;
        return pixels;
    }

    QPointF position(const XmlElement& element) { return point(textOf(element, "x"), textOf(element, "y")); }
    // Sizes go through the same check as places, so an excessive width also drops the object.
    QPointF extent(const XmlElement& element) { return point(textOf(element, "width"), textOf(element, "height")); }

    enum class Curves { Keep, Drop };

    // Reads steps such as "M 1,2 L 3,4 C 5,6,7,8 z", where spaces part commands from their points
    // and commas part the numbers. Drop leaves curves out of the path.
    DrawingPath path(const XmlElement& element, Curves curves)
    {
        const QString data = textOf(element, "data");
        // The tokens are views into data, which must therefore stay alive as a named variable
        // until the loop ends.
        const QList<QStringView> tokens = QStringView(data).split(u' ');

        DrawingPath steps;
        // Stopping before the last token guarantees that a command has an operand to take.
        for (qsizetype index = 0; index + 1 < tokens.size(); ++index) {
            const QStringView command = tokens[index];
            const bool curve = command == u"C" && curves == Curves::Keep;
            // For a skipped curve the operand is met as the next token; it is no command either,
            // so it is passed over in the same way.
            if (!curve && command != u"M" && command != u"L")
                continue;

            const QList<QStringView> numbers = tokens[++index].split(u',');
            // value gives an empty view where a number is missing, so a short operand causes no
            // access out of range.
            const QPointF first = point(numbers.value(0), numbers.value(1));
            if (curve)
                steps.curveTo(first, point(numbers.value(2), numbers.value(3)));
            else if (command == u"M")
                steps.moveTo(first);
            else
                steps.lineTo(first);
        }
        return steps;
    }

    BrushDefinition brush(const XmlElement& group)
    {
        const XmlElement& element = childOf(group, u"Path");
        const QString type = secondIdField(group);
        // A round brush is a stroked path whose weight is its size. Other brushes are filled
        // outlines, whose entry holds no size, hence DEFAULT_SIZE.
        const bool stroked = type == BrushType::ROUND;
        const Style style = stroked ? m_strokes[textOf(element, "stroke")] : m_fills[textOf(element, "fill")];
        return {.type = type,
                .color = style.color,
                .alpha = style.alpha,
                .size = stroked ? style.weight : DEFAULT_SIZE,
                .position = position(group),
                .path = path(element, Curves::Drop)};
    }

    LineDefinition line(const XmlElement& group)
    {
        const XmlElement& element = childOf(group, u"Path");
        const Style stroke = m_strokes[textOf(element, "stroke")];
        const QPointF size = extent(element);
        return {.type = secondIdField(group),
                .strokeColor = stroke.color,
                .strokeAlpha = stroke.alpha,
                .strokeSize = stroke.weight,
                .position = position(group),
                .width = size.x(),
                .height = size.y(),
                .path = path(element, Curves::Keep)};
    }

    ShapeDefinition shape(const XmlElement& group)
    {
        const QString type = secondIdField(group);
        const bool rectangular = ShapeType::isRectangular(type);
        const XmlElement& element = childOf(group, rectangular ? "RegularRectangle" : "Ellipse");

        const QString strokeReference = textOf(element, "stroke");
        const QString fillReference = textOf(element, "fill");
        // An absent reference means that the shape has no stroke or no fill. That differs from a
        // reference to an unknown id, which gives colour 0 and not NO_COLOR.
        const Style stroke = strokeReference.isEmpty() ? Style{NO_COLOR, 1, DEFAULT_SIZE} : m_strokes[strokeReference];
        const Style fill = fillReference.isEmpty() ? Style{NO_COLOR, 0} : m_fills[fillReference];

        // The outline is computed from the size alone and starts at the origin, because position
        // carries the place. A size of 40 by 20 gives an ellipse centred on 20,10 with radii 20
        // and 10.
        const QPointF size = extent(element);
        DrawingPath outline;
        if (rectangular)
            outline.addRectangleSides({}, size.x(), size.y());
        else
            outline.addEllipse(size / 2, size.x() / 2, size.y() / 2);

        return {.type = type,
                .strokeColor = stroke.color,
                .fillColor = fill.color,
                .strokeAlpha = stroke.alpha,
                .fillAlpha = fill.alpha,
                .strokeSize = stroke.weight,
                .position = position(group),
                .width = size.x(),
                .height = size.y(),
                .path = std::move(outline)};
    }

    double m_gx;
    double m_gy;
    StyleTable m_fills;
    StyleTable m_strokes;

    /// Whether every coordinate of the object being read was a number within reach.
    bool m_placeable = true;
};

} // namespace

SkretchObjects ShapemlConverter::from(const XmlElement& document, double gx, double gy)
{
    Reader reader(document, gx, gy);
    SkretchObjects objects;
    for (const XmlElement* group : document.childrenNamed(u"GeometryGroup")) {
        if (SkretchObjectPtr object = reader.readGroup(*group))
            objects.push_back(std::move(object));
    }
    for (const XmlElement* element : document.childrenNamed(u"RasterText")) {
        // The clamp keeps the insertion within the list, which may be shorter than the index
        // expects when groups were dropped. Index 9 among three objects puts the text on top.
        const int index = std::clamp(toInt32(secondIdField(*element)), 0, int(objects.size()));
        if (SkretchObjectPtr text = reader.readText(*element))
            objects.insert(objects.begin() + index, std::move(text));
    }
    return objects;
}

} // namespace mirvala
