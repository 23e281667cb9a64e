#include "drawing/objects/TextObject.h"
#include "support/Environment.h"
#include "support/XDesktop.h"
#include "support/ui/Ui.h"
#include "toolkit/Theme.h"

#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QProcess>
#include <QRawFont>
#include <QTextLayout>

namespace mirvala::test {
namespace {

/// Characters whose simplified Chinese, Japanese and Korean forms differ.
const QString HAN = QStringLiteral("直骨角写");

QStringList facesOf(const QFont& font)
{
    QTextLayout layout(HAN, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        faces.append(run.rawFont().familyName().toLower());
    faces.removeDuplicates();
    return faces;
}

/// A computer with the colour emoji face, which has no Chinese characters, and without the monospaced face of
/// simplified Chinese: Liberation Sans stands in for the one, and the other is left out.
QString fontconfigWithEmojiAndWithoutChineseOfEvenWidth()
{
    QProcess match;
    match.start("fc-match", {"--format=%{file}", "Liberation Sans:style=Regular"});
    match.waitForFinished();
    const QString folder = scratchPath("fonts");
    const QString emoji = folder + "/emoji.ttf";
    QDir().mkpath(folder);
    QFile::remove(emoji);
    if (!QFile::copy(QString::fromLocal8Bit(match.readAllStandardOutput()), emoji))
        throw std::runtime_error("cannot copy the stand-in of the emoji face");
    return writeScratchFile("fonts.conf", QString(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <dir>%1</dir>
  <match target="scan">
    <test name="file"><string>%2</string></test>
    <edit name="family" mode="assign_replace"><string>Noto Color Emoji</string></edit>
  </match>
  <selectfont><rejectfont><pattern>
    <patelt name="family"><string>Noto Sans Mono CJK SC</string></patelt>
  </pattern></rejectfont></selectfont>
</fontconfig>
)")
                                              .arg(folder, emoji)
                                              .toUtf8());
}

// The text box fonts whose first choice may be missing from a computer, or present without Chinese characters.
TEST(TextBoxFaces, ChineseStaysInItsSimplifiedFormsWhereTheEmojiFaceIsInstalledOrTheEvenWidthChineseFaceIsMissing)
{
    if (qEnvironmentVariableIsEmpty(MACHINE_LOCALE)) {
        qputenv("FONTCONFIG_FILE", fontconfigWithEmojiAndWithoutChineseOfEvenWidth().toLocal8Bit());
        isInMachineLocale("ja_JP.UTF-8");
        qunsetenv("FONTCONFIG_FILE");
        return;
    }
    const Ui ui("desktop");
    const QString han = Theme::font().family().toLower();
    for (const char* name : {"Android Emoji", "Courier New"}) {
        const FontDescriptor* font = FontCatalog::find(name);
        ASSERT_EQ(font->fontName, name);
        EXPECT_EQ(facesOf(TextObject(TextSettings{font}, HAN).font()), QStringList{han}) << name;
    }
    EXPECT_EQ(FontCatalog::find("Android Emoji")->family, "Noto Color Emoji") << "the fixture stands in for it";
}

} // namespace
} // namespace mirvala::test
