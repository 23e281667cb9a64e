/*
 * Checks the XML form of a drawing in both directions, mostly by comparing whole strings.
 * Positions and sizes are written as percentages of the canvas with two decimals, so a drawing can
 * move between canvases of different sizes; reading multiplies them back into pixels. The same
 * sample document serves as expected output and as input, which makes a change to the format show
 * up on both sides. The later tests cover rounding, incomplete or unusable input, and the escaping
 * of texts.
 */
#include "drawing/canvas/SkretchCanvas.h"
#include "drawing/objects/GeometryObjects.h"
#include "drawing/objects/TextObject.h"
#include "drawing/xml/ScriptEscape.h"
#include "support/Testing.h"

namespace mirvala {
namespace {

DrawingPath polyline(std::initializer_list<QPointF> points)
{
    DrawingPath path;
    for (const QPointF point : points)
        path.commands.empty() ? path.moveTo(point) : path.lineTo(point);
    return path;
}

// A factor of 10 pixels per percent in both directions stands for a canvas of 1000 by 1000, so
// x="1" is read as 10.
SkretchObjects read(const QString& elements, double factor = 10)
{
    return ShapemlConverter::from(XmlElement::parse("<Surface>" + elements + "</Surface>").value(), factor, factor);
}

// The cast to a reference throws std::bad_cast for an object of another kind, so there is no null
// to check.
template <class Object>
const Object& as(const SkretchObjectPtr& object)
{
    return dynamic_cast<const Object&>(*object);
}

// On a canvas of 1000 by 500 pixels.
const QString EVERY_KIND = R"(<Surface>
  <fills>
    <SolidFill id="gFill_0" color="#ffff00" alpha="0.5"/>
    <SolidFill id="gFill_1" color="#0" alpha="1"/>
  </fills>
  <strokes>
    <SolidStroke id="gStroke_0" color="#ff0000" weight="2" alpha="1"/>
    <SolidStroke id="gStroke_1" color="#ff" weight="12" alpha="0.3"/>
  </strokes>
  <GeometryGroup id="brush_round_0" x="1.00" y="4.00">
    <Path stroke="{gStroke_0}" data="M 0.00,0.00 L 12.50,3.10 L 20.00,9.75 z"/>
  </GeometryGroup>
  <RasterText id="text_1" color="#27ae60" inheritFill="false" inheritStroke="false" embedFonts="false" )"
                           R"(autoSizeField="true" text="a%20b%0A%u4E2D%E9" fontFamily="宋体" fontWeight="normal" )"
                           R"(backgroundColor="#-1" fontSize="24" borderColor="#ff00" x="30.00" y="20.00"/>
  <GeometryGroup id="shape_rectangle_2" x="5.00" y="-0.06">
    <RegularRectangle stroke="{gStroke_0}" fill="{gFill_0}" height="8.00" width="10.00"/>
  </GeometryGroup>
  <GeometryGroup id="shape_oval_3" x="50.00" y="50.00">
    <Ellipse fill="{gFill_0}" height="10.00" width="20.00"/>
  </GeometryGroup>
  <GeometryGroup id="line_dotted_4" x="0.00" y="0.00">
    <Path stroke="{gStroke_1}" width="3.00" height="8.00" data="M 0.00,0.00 C 1.00,4.00,3.00,8.00 z"/>
  </GeometryGroup>
  <GeometryGroup id="brush_diamond_5" x="0.00" y="0.00">
    <Path fill="{gFill_1}" data=" z"/>
  </GeometryGroup>
</Surface>)";

TEST(Shapeml, WritesEveryKindOfObjectCharacterForCharacter)
{
    SkretchCanvas canvas({1000, 500});
    // An empty canvas still writes both paint lists, as empty elements.
    EXPECT_EQ(canvas.getObjectData(), "<Surface>\n  <fills/>\n  <strokes/>\n</Surface>");

    const auto text = std::make_shared<TextObject>(
        TextSettings{FontCatalog::find("宋体"), {.size = 24, .color = 0x27AE60}, NO_COLOR, 0x00FF00}, "a b\n中é");
    text->setPosition({300, 100});
    DrawingPath curve = polyline({{0, 0}});
    curve.curveTo({10, 20}, {30, 40});

    // Horizontally 1000 pixels make a percent 10, vertically 500 make it 5: the brush at {10, 20}
    // is written as 1.00 and 4.00. Equal paints are stored once, so brush and rectangle share
    // gStroke_0, and rectangle and oval share gFill_0. The number ending an id is the object's
    // place in the list.
    const SkretchObjects objects{
        std::make_shared<BrushObject>(BrushDefinition{
            .color = 0xFF0000, .size = 2, .position = {10, 20}, .path = polyline({{0, 0}, {125, 15.5}, {200, 48.75}})}),
        text,
        std::make_shared<ShapeObject>(ShapeDefinition{"rectangle", 0xFF0000, 0xFFFF00, 1, 0.5, 2, {50, -0.3}, 100, 40}),
        std::make_shared<ShapeObject>(ShapeDefinition{"oval", NO_COLOR, 0xFFFF00, 1, 0.5, 2, {500, 250}, 200, 50}),
        std::make_shared<LineObject>(LineDefinition{"dotted", 0x0000FF, 0.3, 12, {}, 30, 40, curve}),
        std::make_shared<BrushObject>(BrushDefinition{.type = BrushType::DIAMOND}),
    };
    for (const SkretchObjectPtr& object : objects)
        canvas.objectManager().addObject(object);
    EXPECT_EQ(canvas.getObjectData(), EVERY_KIND);
}

TEST(Shapeml, ACanvasOfAnotherSizeReadsEverythingBackInOrder)
{
    SkretchCanvas canvas({500, 400});
    canvas.setObjectData(*XmlElement::parse(EVERY_KIND));
    EXPECT_EQ(canvas.getObjectData(), EVERY_KIND);

    const SkretchObjects& objects = canvas.objectManager().objectList();
    EXPECT_EQ(as<TextObject>(objects.at(1)).text(), "a b\n中é");
    // Half of 500 by 400. The oval is 20 percent wide and 10 high, 100 by 40 pixels here, and its
    // path starts at the middle of the right side.
    EXPECT_EQ(objects.at(3)->position(), QPointF(250, 200));
    const ShapeDefinition& oval = as<ShapeObject>(objects.at(3)).shapeDefinition();
    EXPECT_EQ(oval.path.drawingData.front(), QPointF(100, 20));
    // An oval without a stroke colour is written with no stroke, so its width of 2 is lost and
    // reading falls back to 8.
    EXPECT_EQ(std::tuple(oval.strokeColor, oval.strokeAlpha, oval.strokeSize), std::tuple(NO_COLOR, 1.0, 8.0));
}

// Teacher and pupils take turns: each loads the others' drawing and writes it out again with the next stroke. Were a
// load and a save not to meet, every turn would move everything on the board a little towards its top left corner.
TEST(Shapeml, EveryBoardWritesAReceivedDrawingBackAsItCame)
{
    // Awkward widths show whether fractions survive: 12.50 percent of 899 is 112.375 pixels, and a
    // reader that kept just 112 would write 12.46.
    for (const QSize size : {QSize(899, 810), QSize(1366, 768), QSize(4095, 4095), QSize(600, 400), QSize(320, 240)}) {
        SkretchCanvas canvas(size);
        canvas.setObjectData(*XmlElement::parse(EVERY_KIND));
        EXPECT_EQ(canvas.getObjectData(), EVERY_KIND) << size.width() << "x" << size.height();
    }
}

TEST(Shapeml, TheRightEdgeIsAHundredAndTiesRoundAwayFromZero)
{
    // 0.125 and -0.625 are exact in binary and so true ties; rounding half to even would give 0.12
    // and -0.62. A tiny negative value keeps its sign, as -0.00.
    const struct {
        int canvasWidth;
        double x;
        const char* written;
    } cases[] = {{1366, 1366, "100.00"}, {4095, 4095, "100.00"}, {768, 768, "100.00"},   {320, 320, "100.00"},
                 {768, 384, "50.00"},    {100, 0.125, "0.13"},   {100, -0.625, "-0.63"}, {1000, -0.04, "-0.00"}};
    for (const auto& [canvasWidth, x, written] : cases) {
        SkretchCanvas canvas({canvasWidth, 100});
        canvas.objectManager().addObject(std::make_shared<BrushObject>(BrushDefinition{.position = {x, 0}}));
        EXPECT_TRUE(canvas.getObjectData().contains(QString(" x=\"%1\"").arg(written))) << written;
    }
}

TEST(Shapeml, ReadsWhatOtherClientsLeaveOutOrAdd)
{
    const SkretchObjects objects = read(R"(
        <GeometryGroup id="brush_round_0"><Path stroke="{none}" data="M 1,1 C 1,1,2,2 Q L 2,3 z M"/></GeometryGroup>
        <GeometryGroup id="picture_1"/>
        <GeometryGroup id="shape_star_2"/>
        <GeometryGroup id="brush_a&amp;&quot;b_3"/>
        <RasterText id="text_7" text="last" fontFamily="No Such Font"/>
        <RasterText id="text" text="first" fontFamily="Arial" embedFonts="true"/>)");
    // Six elements give four objects: the picture and the star are dropped. The order follows the
    // number in the id, not the place in the document, and the text without a number comes first.
    ASSERT_EQ(objects.size(), 4u);

    const BrushDefinition& pen = as<BrushObject>(objects[1]).brushDefinition();
    // The short C, the bare Q and the trailing M add nothing to the path, and the line after them
    // is still read.
    EXPECT_EQ(pen.path, polyline({{10, 10}, {20, 30}}));
    // A stroke that names a missing paint yields zeros, while an element with no stroke at all
    // gets the default size of 8.
    EXPECT_EQ(std::tuple(pen.color, pen.alpha, pen.size), std::tuple(0, 0.0, 0.0));
    EXPECT_EQ(as<BrushObject>(objects[2]).brushDefinition().size, 8);
    // Writing numbers the ids afresh by position, so the brush read as 3 becomes 2.
    EXPECT_TRUE(ShapemlConverter::to(objects, 1, 1).contains(R"(id="brush_a&amp;&quot;b_2")"));

    EXPECT_EQ(as<TextObject>(objects[0]).text(), "first");
    EXPECT_EQ(as<TextObject>(objects[3]).text(), "last");
    EXPECT_TRUE(as<TextObject>(objects[0]).textSetting().embeddedFont());
    EXPECT_TRUE(as<TextObject>(objects[3]).textSetting().embeddedFont());
}

TEST(Shapeml, ObjectsThatLieNowhereAreLeftOut)
{
    // Finite is not enough: 1e300 is a valid double and is refused too, while -1e999 overflows and
    // "five" is no number. Each value is tried as a position, a path point, a width and a text's
    // position.
    for (const QString number : {"NaN", "Infinity", "-1e999", "1e300", "five"}) {
        const SkretchObjects objects = read(QString(R"(
            <GeometryGroup id="brush_round_0" x="%1"><Path data="M 1,1 z"/></GeometryGroup>
            <GeometryGroup id="line_solid_1"><Path data="M 1,1 L 2,%1 z"/></GeometryGroup>
            <GeometryGroup id="shape_oval_2"><Ellipse width="%1"/></GeometryGroup>
            <GeometryGroup id="shape_square_3" x="1"/>
            <RasterText id="text_4" y="%1"/>)")
                                                .arg(number));
        ASSERT_EQ(objects.size(), 1u) << qPrintable(number);
        // The one left is the square with no geometry of its own, at 1 percent across and with y
        // defaulting to 0.
        EXPECT_EQ(objects[0]->position(), QPointF(10, 0));
    }
}

TEST(Shapeml, TextsAreEscapedByCodeUnit)
{
    // Units below 256 become two hex digits, the rest %u and four. The emoji is two UTF-16 units
    // and so gives two escapes.
    EXPECT_EQ(scriptEscape(u"Az09@*_+-./ %\"<\r😀"), "Az09@*_+-./%20%25%22%3C%0D%uD83D%uDE00");
    EXPECT_EQ(scriptUnescape(u"%uD83D%ude00%e9"), "😀é");
    // Malformed escapes stay as they are, including %+1, which a lenient number parser would
    // accept, and %4, cut off by the end of the text.
    EXPECT_EQ(scriptUnescape(u"100% %u12 %zz %+1 %4"), "100% %u12 %zz %+1 %4");
}

} // namespace
} // namespace mirvala
