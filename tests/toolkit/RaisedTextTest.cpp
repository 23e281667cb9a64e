/*
 * Shows a Text in the raised style and a RaisedText one above the other and holds the second to
 * the first. Both take their string from one property of the root, and a single grab of the screen
 * is cut into two pictures of equal size. The helpers reduce these to the bounds of the glyphs, a
 * count of shadow pixels and a count of differing pixels, which are compared within tolerances.
 */
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

/// Pixels lighter than the ground, where the glyphs are.
QRect ink(const QImage& picture)
{
    // A null QRect united with a pixel yields that pixel, so the result grows into a bounding box
    // and stays null without ink. By qGray the ground #4080c0 is 116 and the glyphs are 223, on
    // either side of 170.
    QRect found;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) > 170)
                found |= QRect(x, y, 1, 1);
    return found;
}

/// Pixels darker than the ground, where the shadow shows.
int shadow(const QImage& picture)
{
    // Blue alone tells them apart: 51 in the shadow, 192 in the ground, 223 in the glyphs.
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qBlue(picture.pixel(x, y)) < 110;
    return dark;
}

int pixelsApart(const QImage& one, const QImage& other)
{
    int apart = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QColor a = one.pixelColor(x, y);
            const QColor b = other.pixelColor(x, y);
            apart += std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                               std::abs(a.blue() - b.blue())}) > 64;
        }
    }
    return apart;
}

TEST(RaisedText, LooksAndElidesAsARaisedTextItem)
{
    Ui ui("desktop");
    QQuickItem& root = ui.showQml(R"(Rectangle {
        color: "#4080c0"
        property string shown
        Text {
            objectName: "item"; x: 10; y: 10; width: 50; height: 25; text: parent.shown
            color: "#DFDFDF"; style: Text.Raised; styleColor: "#333333"; font.pixelSize: 12
            elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter; textFormat: Text.PlainText
        }
        RaisedText {
            objectName: "raised"; x: 10; y: 50; width: 50; height: 25; text: parent.shown
            color: "#DFDFDF"; styleColor: "#333333"; font.pixelSize: 12
        }
    })");
    // One after the other on the same items, so that a text that changes is drawn again.
    for (const QString text : {"Pupil 1", "Pupil Wilhelmina", "李老师", "W"}) {
        SCOPED_TRACE(text.toStdString());
        root.setProperty("shown", text);
        settle(100ms);

        const QImage screen = ui.grab();
        const QImage item = screen.copy(10, 10, 50, 25);
        const QImage raised = screen.copy(10, 50, 50, 25);
        const QRect expected = ink(item);
        const QRect drawn = ink(raised);
        EXPECT_EQ(drawn.top(), expected.top());
        EXPECT_EQ(drawn.bottom(), expected.bottom());
        EXPECT_LE(std::abs(drawn.left() - expected.left()), 1);
        EXPECT_LE(std::abs(drawn.right() - expected.right()), 1);
        // Without this, two pictures with no shadow at all would pass the next check.
        EXPECT_GT(shadow(item), 0);
        // For 30 dark pixels the allowance is 10; for 9 it is the floor of 6, as a third would be
        // only 3.
        EXPECT_LE(std::abs(shadow(raised) - shadow(item)), std::max(6, shadow(item) / 3)) << shadow(item);
        // The glyphs may sit a fraction of a pixel apart, the dots of a cut name most.
        EXPECT_LT(pixelsApart(item, raised), item.width() * item.height() / 20);
        EXPECT_EQ(ui.property("raised", "truncated"), ui.property("item", "truncated"));
        EXPECT_EQ(ui.property("raised", "implicitWidth").toDouble(),
                  std::ceil(ui.property("item", "implicitWidth").toDouble()));
    }
}

} // namespace
} // namespace mirvala::test
