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

} // namespace
} // namespace mirvala::test
