#include "toolkit/PicturePlate.h"
#include "support/ui/Items.h"
#include "support/ui/Ui.h"

#include <QFontMetricsF>
#include <QJSValue>

namespace mirvala::test {
namespace {

// The same pieces twice, side by side: on the left over a plate, on the right over a plain ground with a line, each
// piece drawing itself. The plate must paint them to the same pixels, whatever it leaves to the pieces themselves.
constexpr char ROWS[] = R"(Item {
    component Pieces: Item {
        id: pieces
        property alias label: label
        property alias kept: kept
        width: 300; height: 40
        Picture { x: 4; y: 8; name: "glyph:person"; color: "#AAB7C4"; side: 20 }
        PlainText {
            id: label
            objectName: "label"
            x: 28; y: 10; width: 120; height: 19
            text: "Pupil 548"; font.pixelSize: 13; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 11
        }
        PlainText {
            objectName: "cut"
            x: 150; y: 10; width: 40; height: 19
            text: "Alexandrina Konstantinopoulou"; font.pixelSize: 13
        }
        PlainText { x: 190; y: 2; text: "李小龙（主持人）"; font.pixelSize: 12; color: "#3498DB" }
        SkinnedButton {
            x: 200; y: 17; skin: "toolkit/PlainButton"; width: 26; height: 22; opacity: 0.5
            Picture { anchors.centerIn: parent; name: "glyph:pan_tool"; color: "#F39C12"; side: 16 }
        }
        Picture { id: kept; objectName: "kept"; x: 230; y: 17; name: "glyph:local_florist"; color: "#E84A7F"; side: 16 }
        Rectangle { x: 250; y: 10; width: 20; height: 20; color: "#88D35400" }
    }
    Item {
        width: 300; height: 40
        PicturePlate {
            objectName: "plate"; anchors.fill: parent; color: Theme.surface; line: Theme.line
            covered: plated; kept: [plated.kept]
        }
        Pieces { id: plated; objectName: "plated" }
    }
    Item {
        x: 300; width: 300; height: 40
        Rectangle { anchors.fill: parent; color: Theme.surface }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.line }
        Pieces { objectName: "drawn" }
    }
})";

class Plates : public testing::Test {
protected:
    Plates() { ui.showQml(ROWS); }

    void expectSamePixels()
    {
        ui.advanceClock(50ms);
        const QImage screen = ui.grab();
        EXPECT_EQ(screen.copy(0, 0, 300, 40), screen.copy(300, 0, 300, 40));
    }

    static QQuickItem& item(const QString& path)
    {
        const QList<QQuickItem*> found = findItems(path);
        if (found.isEmpty())
            throw std::runtime_error("nothing at " + path.toStdString());
        return *found.first();
    }

    static void set(const QString& path, const char* name, const QVariant& value)
    {
        item(path).setProperty(name, value);
    }

    QStringList drawn()
    {
        QStringList names;
        for (const QQuickItem* piece : qobject_cast<PicturePlate*>(&item("plate"))->drawnItems())
            names << (piece->objectName().isEmpty() ? piece->metaObject()->className() : piece->objectName());
        return names;
    }

    Ui ui{"desktop"};
};

TEST_F(Plates, PaintWhatTheirItemsWouldAndLeaveTheRestToThem)
{
    expectSamePixels();
    // A label fitted to its width is painted; one cut short, an item of another kind and a kept one draw themselves.
    EXPECT_TRUE(drawn().contains("label"));
    EXPECT_FALSE(drawn().contains("cut"));
    EXPECT_FALSE(drawn().contains("kept"));
    EXPECT_FALSE(drawn().contains("QQuickRectangle"));
    EXPECT_EQ(drawn().count("mirvala::Picture"), 2);

    // Every piece changes on both sides, and the plate follows: the label now fits only in a smaller type.
    const QString longer = "Maximiliana Wolkenstein";
    QFont smaller = item("plated/label").property("font").value<QFont>();
    smaller.setPixelSize(12);
    for (const QString side : {"plated", "drawn"}) {
        set(side + "/label", "text", longer);
        set(side + "/label", "width", std::ceil(QFontMetricsF(smaller).horizontalAdvance(longer)) + 1);
        set(side + "/cut", "text", "Bo");
        set(side + "/label", "color", QColor("#E74C3C"));
    }
    expectSamePixels();
    EXPECT_EQ(item("plated/label").property("fontInfo").value<QJSValue>().property("pixelSize").toInt(), 12);
    EXPECT_TRUE(drawn().contains("label"));
    EXPECT_TRUE(drawn().contains("cut"));
}

TEST_F(Plates, AnItemShownBeforeItWasCoveredIsNotDrawnTwice)
{
    // The plate covers a piece whose node the renderer has already made: that node must go.
    set("plate", "covered", QVariant::fromValue<QQuickItem*>(nullptr));
    expectSamePixels();
    set("plate", "covered", QVariant::fromValue(&item("plated")));
    expectSamePixels();
    EXPECT_TRUE(drawn().contains("label"));

    // Given back, every piece draws itself again.
    set("plate", "covered", QVariant::fromValue<QQuickItem*>(nullptr));
    EXPECT_TRUE(drawn().isEmpty());
    expectSamePixels();
}

} // namespace
} // namespace mirvala::test
