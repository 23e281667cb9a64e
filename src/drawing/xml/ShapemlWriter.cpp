/*
 * Writes drawing objects as XML text, with coordinates scaled to percent. For each object the
 * Writer appends an element to m_objects and, on the way, registers its fill or stroke in a
 * StyleTable, which returns the reference to put into the element. document puts the style lists
 * before the objects, so it can be called only after the last write.
 */
#include "drawing/objects/GeometryObjects.h"
#include "drawing/objects/TextObject.h"
#include "drawing/xml/ScriptEscape.h"
#include "drawing/xml/ShapemlConverter.h"

#include <QHash>

namespace mirvala {
namespace {

QString attribute(const char* name, QString value)
{
    // The ampersand must be replaced first, or the ones that the other two replacements bring in
    // would be escaped again. A value of a"b becomes a&quot;b.
    value.replace('&', "&amp;").replace('"', "&quot;").replace('<', "&lt;");
    return ' ' + QLatin1String(name) + "=\"" + value + '"';
}

QString colorText(int color)
{
    // The digits are not padded: 0x0000FF gives "#ff".
    return '#' + QString::number(color, 16);
}

/// The shared fills or strokes of a drawing, numbered in the order of their first use.
class StyleTable {
public:
    StyleTable(QString listName, QString entryName, QString idPrefix)
        : m_listName(std::move(listName)), m_entryName(std::move(entryName)), m_idPrefix(std::move(idPrefix))
    {
    }

    // The attribute text itself is the key, so two objects share an entry only if their attributes
    // are written alike and in the same order.
    QString referenceTo(const QString& attributes)
    {
        // The lookup inserts an empty id for a new style, so the size already counts it.
        // Subtracting 1 makes the first id end in 0.
        QString& id = m_ids[attributes];
        if (id.isEmpty()) {
            id = m_idPrefix + QString::number(m_ids.size() - 1);
            m_entries += "    <" + m_entryName + attribute("id", id) + attributes + "/>\n";
        }
        // The braces mark a reference; the reader cuts off the first and last character to get the
        // id back.
        return '{' + id + '}';
    }

    QString text() const
    {
        if (m_entries.isEmpty())
            return "  <" + m_listName + "/>\n";
        return "  <" + m_listName + ">\n" + m_entries + "  </" + m_listName + ">\n";
    }

private:
    QString m_listName;
    QString m_entryName;
    QString m_idPrefix;
    QHash<QString, QString> m_ids;
    // Collected in order of first use, because iterating over the hash would give no stable order
    // and the same drawing could yield different texts.
    QString m_entries;
};

class Writer {
public:
    Writer(double fx, double fy) : m_fx(fx), m_fy(fy) {}

    // The index counts objects of all kinds, which lets the reader put texts back between the
    // geometry. An object of another kind writes nothing but still uses up its index. A type must
    // not contain an underscore, since the reader splits the id there.
    void write(const SkretchObject& object, size_t index)
    {
        const QString number = QString::number(index);
        if (const auto* brush = dynamic_cast<const BrushObject*>(&object))
            writeGroup("brush_" + brush->brushDefinition().type + '_' + number, object,
                       child(brush->brushDefinition()));
        else if (const auto* shape = dynamic_cast<const ShapeObject*>(&object))
            writeGroup("shape_" + shape->shapeDefinition().type + '_' + number, object,
                       child(shape->shapeDefinition()));
        else if (const auto* line = dynamic_cast<const LineObject*>(&object))
            writeGroup("line_" + line->lineDefinition().type + '_' + number, object, child(line->lineDefinition()));
        else if (const auto* text = dynamic_cast<const TextObject*>(&object))
            writeText("text_" + number, *text);
    }

    QString document() const { return "<Surface>\n" + m_fills.text() + m_strokes.text() + m_objects + "</Surface>"; }

private:
    // With a factor of 0.125, 400 pixels become "50.00". Two decimals mean that a place read back
    // can be off by up to 0.005 percent of the canvas.
    QString across(double pixels) const { return toFixed(pixels * m_fx, 2); }
    QString down(double pixels) const { return toFixed(pixels * m_fy, 2); }
    QString pointText(QPointF point) const { return across(point.x()) + ',' + down(point.y()); }

    QString place(const SkretchObject& object) const
    {
        return attribute("x", across(object.position().x())) + attribute("y", down(object.position().y()));
    }

    QString fill(int color, double alpha)
    {
        const QString style = attribute("color", colorText(color)) + attribute("alpha", toText(alpha));
        return attribute("fill", m_fills.referenceTo(style));
    }

    QString stroke(int color, double weight, double alpha)
    {
        const QString style = attribute("color", colorText(color)) + attribute("weight", toText(weight)) +
                              attribute("alpha", toText(alpha));
        return attribute("stroke", m_strokes.referenceTo(style));
    }

    QString data(const DrawingPath& path) const
    {
        QStringList steps;
        auto point = path.drawingData.begin();
        // Each command takes one point from drawingData, and CurveTo takes a second one. The path
        // must hold exactly that many, because the iterator is not checked against the end.
        for (const PathCommand command : path.commands) {
            const QString first = pointText(*point++);
            // All four numbers of a curve form one token without spaces, as the reader expects a
            // single operand after the command.
            if (command == PathCommand::CurveTo)
                steps << "C " + first + ',' + pointText(*point++);
            else
                steps << (command == PathCommand::MoveTo ? "M " : "L ") + first;
        }
        return attribute("data", steps.join(' ') + " z");
    }

    // The child functions return an element name with its attributes but no angle brackets;
    // writeGroup adds those.
    QString child(const BrushDefinition& brush)
    {
        const bool stroked = brush.type == BrushType::ROUND;
        return "Path" + (stroked ? stroke(brush.color, brush.size, brush.alpha) : fill(brush.color, brush.alpha)) +
               data(brush.path);
    }

    QString child(const ShapeDefinition& shape)
    {
        QString element = ShapeType::isRectangular(shape.type) ? "RegularRectangle" : "Ellipse";
        // Leaving the attribute out is how a shape without a stroke or fill is written, and the
        // reader takes its absence as NO_COLOR.
        if (shape.strokeColor != NO_COLOR)
            element += stroke(shape.strokeColor, shape.strokeSize, shape.strokeAlpha);
        if (shape.fillColor != NO_COLOR)
            element += fill(shape.fillColor, shape.fillAlpha);
        // No path is written for a shape, since the reader can rebuild the outline from type,
        // width and height.
        return element + attribute("height", down(shape.height)) + attribute("width", across(shape.width));
    }

    QString child(const LineDefinition& line)
    {
        return "Path" + stroke(line.strokeColor, line.strokeSize, line.strokeAlpha) +
               attribute("width", across(line.width)) + attribute("height", down(line.height)) + data(line.path);
    }

    void writeGroup(const QString& id, const SkretchObject& object, const QString& childElement)
    {
        m_objects += "  <GeometryGroup" + attribute("id", id) + place(object) + ">\n";
        m_objects += "    <" + childElement + "/>\n";
        m_objects += "  </GeometryGroup>\n";
    }

    void writeText(const QString& id, const TextObject& text)
    {
        const TextSettings& settings = text.textSetting();
        // An array keeps the attributes in a fixed order. The text goes through scriptEscape
        // before the XML escaping, so a line break travels as "%0A"; an XML parser would turn a
        // raw one in an attribute into a space.
        const std::pair<const char*, QString> attributes[] = {
            {"id", id},
            {"color", colorText(settings.textFormat.color)},
            {"inheritFill", "false"},
            {"inheritStroke", "false"},
            {"embedFonts", settings.embeddedFont() ? "true" : "false"},
            {"autoSizeField", "true"},
            {"text", scriptEscape(text.text())},
            {"fontFamily", settings.font->fontName},
            {"fontWeight", "normal"},
            {"backgroundColor", colorText(settings.backgroundColor)},
            {"fontSize", QString::number(settings.textFormat.size)},
            {"borderColor", colorText(settings.borderColor)},
        };
        m_objects += "  <RasterText";
        for (const auto& [name, value] : attributes)
            m_objects += attribute(name, value);
        m_objects += place(text) + "/>\n";
    }

    double m_fx;
    double m_fy;
    StyleTable m_fills{"fills", "SolidFill", "gFill_"};
    StyleTable m_strokes{"strokes", "SolidStroke", "gStroke_"};
    QString m_objects;
};

} // namespace

QString ShapemlConverter::to(const SkretchObjects& objects, double fx, double fy)
{
    Writer writer(fx, fy);
    for (size_t index = 0; index < objects.size(); ++index)
        writer.write(*objects[index], index);
    return writer.document();
}

} // namespace mirvala
