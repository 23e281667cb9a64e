#include "runtime/Texts.h"
#include "support/Testing.h"

#include <QCoreApplication>

namespace mirvala::test {
namespace {

// The bundle's texts and Qt's own, such as the file picker's buttons, follow the locale together.
TEST(Texts, QtsOwnDialogsSpeakTheChosenLanguage)
{
    setTextLocale("zh_CN");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("取消"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Open"), QString("打开"));
    EXPECT_EQ(localized("MediaSettingConform"), QString("确定"));
    setTextLocale("en_US");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Open"), QString("Open"));
}

} // namespace
} // namespace mirvala::test
