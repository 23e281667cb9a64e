// The text bundle and Qt's own catalogue follow the chosen language together.
#include "runtime/Texts.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace mirvala::test {
namespace {

TEST(Texts, QtsOwnControlsSpeakTheChosenLanguageToo)
{
    setTextLocale("zh_CN");
    EXPECT_EQ(localized("OK"), "确定");
    // The file dialog's buttons take their words from here.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");
    setTextLocale("en_US");
    EXPECT_EQ(localized("OK"), "OK");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

// A paragraph of figures is shown led by a left-to-right mark, and copied out without it. One that its writer already
// led with such a mark, as a peer's program may, keeps its own mark when copied.
TEST(Texts, AParagraphComesBackAsItWasWrittenWhateverMarkItBegins)
{
    const QString mark(QChar(0x200E));
    for (const QString& written :
         {QString("12:30 - 3,5"), mark + "12:30", mark, mark + mark + "7", QString("Room 1"), mark + "Room 1"})
        EXPECT_EQ(writtenParagraph(paragraphAsWritten(written)), written) << written.toStdString();
    EXPECT_EQ(paragraphAsWritten("12:30"), mark + "12:30");
    EXPECT_EQ(paragraphAsWritten("Room 1"), "Room 1");
}

} // namespace
} // namespace mirvala::test
