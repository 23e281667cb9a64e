#include "support/XDesktop.h"
#include "support/ui/Ui.h"
#include "toolkit/Theme.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace mirvala::test {
namespace {

/// Characters whose simplified Chinese, Japanese and Korean forms differ, then Latin letters.
const QString WRITTEN = QStringLiteral("直骨角写 Ab");
constexpr int HAN = 4;

/// The faces that draw that part of the text in the font, in lower case.
QStringList facesOf(const QFont& font, int from, int length)
{
    QTextLayout layout(WRITTEN, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns(from, length))
        faces.append(run.rawFont().familyName().toLower());
    faces.removeDuplicates();
    return faces;
}

// A Japanese computer makes fontconfig offer its own forms of the characters that Chinese and Japanese share.
TEST(TextFaces, ChineseIsDrawnInItsSimplifiedFormsInEveryFamilyThatTheProgramNamesOnAJapaneseComputer)
{
    if (!isInMachineLocale("ja_JP.UTF-8"))
        return;
    Ui ui("desktop");
    QQuickItem& root = ui.showQml(R"(Text { font { family: "微软雅黑,Arial"; pixelSize: 14 } text: "直骨角写" })");
    const QString han = Theme::font().family().toLower();
    EXPECT_EQ(facesOf(root.property("font").value<QFont>(), 0, HAN), QStringList{han}) << "a layout's label";

    // The families of text boxes, those that stand in for them, and the face that layouts name alone.
    const QString evenWidth = "noto sans mono cjk sc";
    const struct {
        const char* family;
        QString han;
        const char* latin;
    } families[] = {
        {"Arial", han, "liberation sans"},
        {"Liberation Sans", han, "liberation sans"},
        {"DejaVu Sans", han, "dejavu sans"},
        {"Courier New", evenWidth, "liberation mono"},
        {"DejaVu Sans Mono", evenWidth, "dejavu sans mono"},
        {"微软雅黑", han, nullptr},
    };
    for (const auto& [family, hanFace, latin] : families) {
        QFont font(family);
        font.setPixelSize(14);
        EXPECT_EQ(facesOf(font, 0, HAN), QStringList{hanFace}) << family;
        if (latin) {
            EXPECT_EQ(facesOf(font, HAN + 1, 2), QStringList{latin}) << family << " keeps its own letters";
        }
    }
}

} // namespace
} // namespace mirvala::test
