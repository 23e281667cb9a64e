/*
 * Draws the dialogs' skins off screen, straight from the skin table, without opening a dialog. One
 * test lays out each listed skin in its states on a sheet per language, failing if a skin is
 * missing and leaving the looks to be judged by eye. The other reads single pixels of the class
 * control's buttons to check plate, caption and fading. Both paint through SkinPainter with the
 * look that the table gives for a name and a state.
 */
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "support/Testing.h"
#include "toolkit/Theme.h"
#include "toolkit/skins/SkinPainter.h"
#include "toolkit/skins/SkinTable.h"

#include <QDir>
#include <QPainter>

namespace mirvala::test {
namespace {

// The dialogs' and callout lists' skins, which several editions' dialogs wear.
const QStringList SKINS{
    "shared/PopupBaseBgSkin",
    "shared/InviteWindowCloseButton",
    "shared/InviteWindowAddressBorder",
    "shared/InviteWindowAddressCopyButtonSkin",
    "shared/InviteWindowAddAdress",
    "shared/PrivacyWindowConformButton",
    "shared/ClassNoteBgSkin",
    "shared/ClassNoteSaveButton",
    "shared/QuizPublishPollButtonSkin",
    "shared/QuizFlieControlButtonSkin",
    "shared/SeekHelpQQButon1Skin",
    "shared/SeekHelpQQButon2Skin",
    "shared/RCMediaSettingGuidCallQQButtonSkin",
    "shared/RCMediaSettingGuidCallQQButtonSkin2",
    "shared/ConformButtonSkin",
    "shared/ApplyHostConformButtonSkin",
    "shared/ClassControlBgSkin",
    "shared/ClassStartButtonSkin",
    "shared/ClassLivingButtonSkin",
    "shared/ClassStoppingButtonSkin",
    "shared/ClassPausingButtonSkin",
    "shared/ClassContinueButtonSkin",
    "shared/ClassCloseButtonSkin",
    "shared/CalloutListSkin",
    "shared/CalloutListItemNewButtonSkin",
    "shared/CalloutListPlusIconSkin",
    "shared/RCCalloutListItemBgSkin",
    "shared/CalloutListItemSelectedCloseButtonSkin",
};

TEST(DialogSkins, EveryOneExistsAndShowsInEachStateInBothLanguages)
{
    // A row has nine cells: the first holds the skin's name and eight are left for its states. A
    // skin with more states would need a wider sheet.
    constexpr QSize CELL(170, 70);
    const SkinTable& table = SkinTable::instance();
    for (const char* locale : {"zh_CN", "en_US"}) {
        setTextLocale(locale);
        config().language = QString(locale) == "zh_CN" ? Config::LANGUAGE_CN : Config::LANGUAGE_EN;
        QImage sheet(CELL.width() * 9, CELL.height() * int(SKINS.size()), QImage::Format_RGB32);
        sheet.fill(Theme::background());
        QPainter painter(&sheet);
        for (int row = 0; row < SKINS.size(); ++row) {
            // The table may hold a skin under another name for the current language, so the
            // resolved name is the one that must exist and that the lookups below use.
            const QString name = table.inLanguage(SKINS[row]);
            ASSERT_TRUE(table.contains(name)) << qPrintable(name);
            painter.setOpacity(1);
            painter.drawText(QRect(0, row * CELL.height(), CELL.width(), CELL.height()), Qt::TextWordWrap,
                             name.section('/', 1));
            const QStringList states = table.states(name);
            for (int column = 0; column < states.size(); ++column) {
                const SkinPainter skin(table.look(name, states[column]),
                                       {localized("logOutExitConfirm"), 14, Theme::text()});
                // A skin without a size of its own would be drawn with no area, so it gets 120 x
                // 40.
                const QSizeF size = skin.implicitSize().isEmpty() ? QSizeF(120, 40) : skin.implicitSize();
                painter.save();
                // The 14 pixels above the skin leave room for the name of the state, drawn just
                // over it.
                painter.translate((column + 1) * CELL.width() + 4, row * CELL.height() + 14);
                painter.drawText(QPointF(0, -2), states[column]);
                // Large skins shrink to fit 160 x 50 and small ones are not enlarged. A skin of
                // 320 x 40 gives min(1, 0.5, 1.25) = 0.5 and is drawn 160 x 20, its proportions
                // kept.
                const qreal scale = std::min({1.0, 160 / size.width(), 50 / size.height()});
                painter.scale(scale, scale);
                // Set after the state's name is drawn, so only the skin fades. The restore below
                // ends both the fading and the scaling before the next cell.
                painter.setOpacity(skin.alpha());
                skin.paint(painter, {{}, size});
                painter.restore();
            }
        }
        QDir().mkpath(sourcePath("build/screenshots"));
        sheet.save(sourcePath(QString("build/screenshots/dialog-skins-%1.png").arg(locale)));
    }
}

// The class control's buttons: under the pointer and pressed, a coloured plate with a white caption; off, half
// faded. The plate of the pressed button keeps its colour while the picture goes back to its idle look.
TEST(DialogSkins, TheClassControlsShowTheirPlateAndAWhiteCaptionUnderThePointerAndFadeByHalfWhenOff)
{
    setTextLocale("zh_CN");
    const SkinTable& table = SkinTable::instance();
    const std::pair<QString, QColor> cases[] = {
        {"shared/ClassStartButtonSkin", Theme::accent()},     {"shared/ClassContinueButtonSkin", Theme::accent()},
        {"shared/ClassPausingButtonSkin", Theme::accent()},   {"shared/ClassLivingButtonSkin", QColor(0x1472D5)},
        {"shared/ClassStoppingButtonSkin", QColor(0x1472D5)}, {"shared/ClassCloseButtonSkin", QColor(0xDF3834)},
    };
    // Paints one state on a transparent image, so that a pixel's alpha tells whether the skin drew
    // anything there.
    const auto drawn = [&](const QString& name, const QString& state) {
        QImage image(98, 34, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        SkinPainter(table.look(name, state), {localized("MainFrameCloseClass"), 14, Theme::text()})
            .paint(painter, QRectF(0, 0, 98, 34));
        return image;
    };
    const auto whitePixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The comparison adds 1 or 0. Pixels that are not opaque or not nearly white do
                // not count, which leaves out most of the blended edges of the letters and plates
                // such as 0x1472D5, whose red is only 20.
                count += c.alpha() == 255 && c.red() > 235 && c.green() > 235 && c.blue() > 235;
            }
        }
        return count;
    };
    for (const auto& [name, fill] : cases) {
        // The point (4, 17) is close to the left edge at half height, where the plate shows beside
        // the caption. An idle button has no plate, so the pixel stays transparent.
        EXPECT_EQ(drawn(name, "up").pixelColor(4, 17).alpha(), 0) << qPrintable(name);
        for (const char* state : {"over", "down"}) {
            const QImage image = drawn(name, state);
            EXPECT_EQ(image.pixelColor(4, 17).rgb(), fill.rgb()) << qPrintable(name) << " " << state;
            EXPECT_GT(whitePixels(image), 20) << qPrintable(name) << " " << state << ": the caption is white";
        }
        // 0.5 has an exact binary form, so comparing for equality holds here.
        EXPECT_EQ(SkinPainter(table.look(name, "disabled"), {}).alpha(), 0.5) << qPrintable(name);
    }
}

} // namespace
} // namespace mirvala::test
