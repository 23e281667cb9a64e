// The class and one-to-one editions' skins: each exists with its pictures, a few looks that the frames rely on, and a
// contact sheet of every one in each state, in both languages.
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

// Checks skins through the shared SkinTable, asking it for the look of a named skin in a named
// state and comparing pictures, layers, colours and alpha values. The name lists feed everySkin(),
// which adds each edition's prefix; the existence test and the contact sheet both walk its result,
// so a name added to a list is covered by both. The tests between them pin chosen skins by name,
// including some from outside the lists. The contact sheet judges nothing about the drawing: it
// writes one image per language for a person to look at.
const QStringList CLASS_SKINS{
    "DocShareActionButtonSkin",
    "WhiteboardActionButtonSkin",
    "ScreenShareActionButtonSkin",
    "WebpageActionButtonSkin",
    "VideoShareActionButtonSkin",
    "TimingStartButtonSkin",
    "TimingResumeButtonSkin",
    "RecordButtonSkin",
    "SettingActionButtonSkin",
    "BackgroundMusicButtonSkin",
    "PollingButtonSkin",
    "PollingEnglishButtonSkin",
    "FeedbackButtonSkin",
    "FeedbackEnglishButtonSkin",
    "AboutButtonSkin",
    "AboutEnglishButtonSkin",
    "HelpButtonSkin",
    "ExitButtonSkin",
    "InviteButtonSkin",
    "MicCalloutButtonSkin",
    "SpeakerCalloutButtonSkin",
    "MoreCalloutButtonSkin",
    "AuthorityButtonSkin",
    "VSliderSkin",
    "VSliderSkinInnerClass0",
    "VSliderTrackSkin",
    "VSliderHighlightTrackSkin",
    "VSliderThumbSkin",
    "VSliderBgSkin",
    "TitleBgSkin",
    "BottomBgSkin",
    "PanelVideoBgSkin3",
    "ChatMsgPopupBg",
    "ChatMsgPopupLabel",
    "ConformButtonSkin",
    "ApplyHostConformButtonSkin",
    "BackgroundCloseButtonSkin",
    "UserListItemSetHost",
    "UserListItemGrabHost",
    "UserListItemSetPresenter",
    "UserListItemChat",
    "UserListItemKickOutButtonSkin",
};

// Names may recur between the lists, since the prefix keeps them apart: "RecordButtonSkin" stands
// for "oskarel/RecordButtonSkin" in the list above and for "P2P/RecordButtonSkin" here.
const QStringList P2P_SKINS{
    "TimingStartButtonSkin",
    "TimingStartEnglishButtonSkin",
    "TimingResumeButtonSkin",
    "TimingResumeEnglishButtonSkin",
    "RecordButtonSkin",
    "RecordEnglishButtonSkin",
    "NewDocumentButtonSkin",
    "NewDocumentEnglishButtonSkin",
    "SettingActionButtonSkin",
    "SettingActionEnglishButtonSkin",
    "ExitButtonSkin",
    "MicCalloutButtonSkin",
    "SpeakerCalloutButtonSkin",
    "VSliderSkin",
    "VSliderSkinInnerClass0",
    "VSliderTrackSkin",
    "VSliderHighlightTrackSkin",
    "VSliderThumbSkin",
    "VSliderBgSkin",
    "RightPanelTabGroupBgSkin",
    "VideoTitleBgSkin",
    "PanelVideoBgSkin2",
    "RightPanelBgSkin",
    "BottomBgSkin",
    "ChatBgSkin",
    "ChatBottomBgSkin",
    "SharingGroupTitleBgSkin",
    "MediaSettingGuideNextStepButtonSkin",
    "MediaSettingGuidePreStepButtonSkin",
    "MediaSettingGuideSkipButtonSkin",
    "UserListItemMicLevel1",
    "UserListItemMicLevel2",
    "UserListItemMicLevel3",
    "UserListItemMicLevel4",
    "UserListItemMicLevel5",
    "UserListItemMicLevel6",
    "UserListItemMicLevel7",
    "UserListItemCamera",
};

// The title bar's white looks are drawn on its blue.
const QStringList ON_TITLE{
    "oskarel/DocShareActionButtonSkin", "oskarel/WhiteboardActionButtonSkin", "oskarel/ScreenShareActionButtonSkin",
    "oskarel/WebpageActionButtonSkin",  "oskarel/VideoShareActionButtonSkin", "oskarel/HelpButtonSkin",
    "oskarel/ExitButtonSkin",           "oskarel/MoreCalloutButtonSkin",
};

// The Quobel frames' own looks, the student's document menu bar, the list look that every edition's lists wear, and
// the live edition's box.
const QStringList QUOBEL_SKINS{
    "ApplicationBgQuobelSkin",
    "ApplicationLoadingQuobelTchSkin",
    "ApplicationLoadingQuobelStdSkin",
    "ApplicationTitleBgQuobelSkin",
    "PanelVideoBgSkin",
    "DataSharingVideoBgSkin",
    "SettingActionButtonSkin",
    "MoreCalloutButtonSkin",
    "MoreCalloutButtonSkinInnerClass0",
    "HideRightToggleButtonSkin",
    "DocshareMenubarSyncButtonQuobelStdSkin",
    "DocshareMenubarPrepageButtonQuobelStdSkin",
    "DocshareMenubarNextpageButtonQuobelStdSkin",
    "DocshareMenubarScaleUpButtonQuobelStdSkin",
    "DocshareMenubarScaleDownButtonQuobelStdSkin",
    "DocshareMenubarFitheightButtonQuobelStdSkin",
    "DocshareMenubarFitwidthButtonQuobelStdSkin",
    "DocshareMenubarSaveButtonQuobelStdSkin",
    "UserDropDownListSkin",
};
const QStringList LIVE_SKINS{
    "LiveChangeLayoutButtonSkin",
    "PanelDocLiveBgSkin",
    "PanelVideoLiveBgSkin",
    "DataSharingDefaultBgSkin",
};

// The Quobel student's bottom bar is dark, and its white labels are drawn on it.
const QStringList ON_BOTTOM{
    "quobel/SettingActionButtonSkin",
    "quobel/MoreCalloutButtonSkin",
    "quobel/HideRightToggleButtonSkin",
};

// Full table names, in the order of the contact sheet's rows. ON_TITLE and ON_BOTTOM already hold
// such prefixed names, because they are matched against this result and not against the bare
// lists.
QStringList everySkin()
{
    QStringList all;
    for (const QString& name : CLASS_SKINS)
        all << "oskarel/" + name;
    for (const QString& name : P2P_SKINS)
        all << "P2P/" + name;
    for (const QString& name : QUOBEL_SKINS)
        all << "quobel/" + name;
    for (const QString& name : LIVE_SKINS)
        all << "live/" + name;
    return all;
}

// The pictures of a look from the bottom layer up, as the table lists them. Layers without a
// picture, such as a label, are skipped, so a look with a picture and a label gives one entry and
// a look made of shapes alone gives an empty list.
QStringList picturesShown(const SkinLook& look)
{
    QStringList shown;
    for (const QJsonObject& layer : look.layers) {
        if (layer.contains("picture"))
            shown << layer["picture"].toString();
    }
    return shown;
}

TEST(EditionSkins, EveryOneExistsWithItsPictures)
{
    const SkinTable& table = SkinTable::instance();
    for (const QString& name : everySkin()) {
        // A missing skin ends the test here, because the loops below need its states; a missing
        // picture is only recorded, so that one run reports all of them for the skins it reaches.
        ASSERT_TRUE(table.contains(name)) << qPrintable(name);
        for (const QString& state : table.states(name)) {
            for (const QString& picture : picturesShown(table.look(name, state))) {
                // A "glyph:" name is not looked up among the table's pictures, so it is left out
                // of the check.
                if (!picture.startsWith("glyph:")) {
                    EXPECT_FALSE(table.picture(picture).isEmpty()) << qPrintable(name + " " + picture);
                }
            }
        }
    }
}

// What the frames rely on: a selected sharing kind looks the same however it is touched, a muted volume button is
// never dimmed, a disabled mic level is drawn at a quarter, and the guide's next button turns grey while disabled.
TEST(EditionSkins, TheLooksThatTheFramesRelyOn)
{
    const SkinTable& table = SkinTable::instance();
    const auto pictures = [&](const QString& name, const QString& state) {
        return picturesShown(table.look(name, state));
    };
    // Reads the last layer only, which is enough for the skins asked about here. A look without
    // layers, or a layer that gives no alpha, counts as fully opaque.
    const auto layerAlpha = [&](const QString& name, const QString& state) {
        const SkinLook look = table.look(name, state);
        return look.layers.isEmpty() ? 1.0 : look.layers.last()["alpha"].toDouble(1);
    };
    // The alpha of the skin as a whole, separate from that of its layers. A skin that gives none
    // counts as 1, so an expected 0.5 also proves that the value is really there.
    const auto skinAlpha = [&](const QString& name, const QString& state) {
        return table.look(name, state).skin["alpha"].toDouble(1);
    };

    const QString doc = "oskarel/DocShareActionButtonSkin";
    for (const char* state : {"overAndSelected", "downAndSelected", "disabledAndSelected"})
        EXPECT_EQ(pictures(doc, state), pictures(doc, "upAndSelected")) << state;
    // The pressed look has no picture of its own: it reuses the one shown under the pointer.
    EXPECT_EQ(pictures(doc, "down"), pictures(doc, "over"));
    EXPECT_EQ(skinAlpha(doc, "disabled"), 0.5);
    EXPECT_EQ(skinAlpha(doc, "disabledAndSelected"), 1);

    // One volume button from each edition stands for the pair. The selected state is the muted
    // one, so its disabled look must match its enabled look in both picture and strength.
    for (const char* mic : {"oskarel/MicCalloutButtonSkin", "P2P/SpeakerCalloutButtonSkin"}) {
        EXPECT_EQ(pictures(mic, "disabledAndSelected"), pictures(mic, "upAndSelected")) << mic;
        EXPECT_EQ(skinAlpha(mic, "disabledAndSelected") * layerAlpha(mic, "disabledAndSelected"), 1) << mic;
        // The product is compared because a skin may dim as a whole, in its layer, or in both: 0.5
        // on the skin and 0.5 on the layer give 0.25, as does 0.25 on one of them alone. Checking
        // either value by itself would tie the test to one way of writing it.
        EXPECT_EQ(skinAlpha(mic, "disabled") * layerAlpha(mic, "disabled"), 0.25) << mic;
        EXPECT_EQ(pictures(mic, "down"), pictures(mic, "over")) << mic;
    }

    const QString level = "P2P/UserListItemMicLevel4";
    EXPECT_EQ(skinAlpha(level, "disabled") * layerAlpha(level, "disabled"), 0.25);
    EXPECT_EQ(skinAlpha(level, "disabledAndSelected"), 1);
    EXPECT_EQ(pictures(level, "disabledAndSelected"), pictures(level, "upAndSelected"));
    // Neighbouring levels must differ, or a rise in volume from one to the next could not be seen.
    EXPECT_NE(pictures(level, "upAndSelected"), pictures("P2P/UserListItemMicLevel5", "upAndSelected"));

    const QString next = "P2P/MediaSettingGuideNextStepButtonSkin";
    // The colour of the first layer that has a label. Without such a layer the result is an
    // invalid colour, which equals neither of the colours expected below, so a lost label fails
    // the test.
    const auto labelColour = [&](const QString& state) {
        for (const QJsonObject& layer : table.look(next, state).layers) {
            if (layer.contains("label"))
                return QColor::fromString(layer["color"].toString());
        }
        return QColor();
    };
    EXPECT_EQ(labelColour("disabled"), QColor(0x999999));
    EXPECT_EQ(labelColour("up"), QColor(0xFFFFFF));
    // The first layer is the button's ground. It has to change as well, so that the disabled state
    // does not rest on the label's colour alone.
    EXPECT_NE(table.look(next, "disabled").layers.first(), table.look(next, "up").layers.first());
    // The plain and the Quobel teacher's guide grounds are the button's own colour, or nearly: it keeps an outline.
    EXPECT_EQ(QColor::fromString(table.look(next, "up").layers.first()["stroke"].toString()), QColor(Qt::white));

    // Whole layers are compared, not just pictures, because this skin draws an ellipse and
    // figures: a change of fill or label under the pointer would count too.
    for (const char* state : {"over", "down"})
        EXPECT_EQ(table.look("oskarel/ChatMsgPopupLabel", state).layers,
                  table.look("oskarel/ChatMsgPopupLabel", "up").layers);
}

// The classic frame's sharing kinds keep their selected look however they are touched, and a selected record toggle
// stays at full strength when disabled; only an unselected one dims.
TEST(EditionSkins, TheClassicKindsAndRecordTogglesKeepTheirSelectedLook)
{
    const SkinTable& table = SkinTable::instance();
    const auto skinAlpha = [&](const QString& name, const QString& state) {
        return table.look(name, state).skin["alpha"].toDouble(1);
    };
    // The classic skins are not among those that everySkin() gives, so neither the existence test
    // nor the contact sheet reaches them.
    for (const char* kind :
         {"DocShareActionButtonSkin", "DocShareActionEnglishButtonSkin", "WhiteboardActionButtonSkin",
          "ScreenShareActionEnglishButtonSkin", "MediaShareActionButtonSkin", "WebpageActionButtonSkin",
          "InfopageActionButtonSkin", "VideoShareActionButtonSkin"}) {
        const QString name = QString("classic/") + kind;
        for (const char* state : {"overAndSelected", "downAndSelected", "disabledAndSelected"})
            EXPECT_EQ(table.look(name, state).layers, table.look(name, "upAndSelected").layers) << kind << state;
        // Equal layers do not settle this, since the skin's own alpha is kept outside them: a
        // disabled look could have the same layers and still be drawn at half strength.
        EXPECT_EQ(skinAlpha(name, "disabledAndSelected"), 1) << kind;
        EXPECT_EQ(skinAlpha(name, "disabled"), 0.5) << kind;
        EXPECT_EQ(table.look(name, "down").layers, table.look(name, "over").layers) << kind;
    }
    for (const char* record : {"RecordButtonSkin", "RecordEnglishButtonSkin", "LocalRecordButtonSkin"}) {
        const QString name = QString("classic/") + record;
        EXPECT_EQ(table.look(name, "disabledAndSelected").layers, table.look(name, "upAndSelected").layers) << record;
        EXPECT_EQ(skinAlpha(name, "disabledAndSelected"), 1) << record;
        EXPECT_EQ(skinAlpha(name, "disabled"), 0.5) << record;
    }
}

// The Quobel student's bottom-bar buttons dim their label, never their picture's place, and the fold toggle lays its
// over and pressed looks on the selected one; of the frame grounds only the frame's own dims when disabled.
TEST(EditionSkins, TheQuobelLabelButtonsFoldToggleAndGroundsFollowTheirStates)
{
    const SkinTable& table = SkinTable::instance();
    const auto pictures = [&](const QString& name, const QString& state) {
        return picturesShown(table.look(name, state));
    };
    const auto skinAlpha = [&](const QString& name, const QString& state) {
        return table.look(name, state).skin["alpha"].toDouble(1);
    };
    // Finds the first layer that has the given key, such as "label" or "picture". The -1 for a
    // missing layer matches no expected alpha, so a lost layer fails instead of passing as opaque.
    const auto layerAlpha = [&](const QString& name, const QString& state, const char* kind) {
        for (const QJsonObject& layer : table.look(name, state).layers) {
            if (layer.contains(kind))
                return layer["alpha"].toDouble(1);
        }
        return -1.0;
    };

    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"quobel/SettingActionButtonSkin", "quobel/std/Set_up_link", "quobel/std/Set_up_over"},
        {"quobel/MoreCalloutButtonSkin", "quobel/std/more_btn_link", "quobel/std/more_btn_over"},
    };
    for (const auto& [name, first, second] : buttons) {
        SCOPED_TRACE(name);
        // Each row holds the state, its picture, the label's alpha and the picture's alpha. The
        // label brightens from 0.4 at rest through 0.6 under the pointer to 1 when pressed; when
        // disabled it is at 1 and the picture alone drops to 0.5.
        const std::tuple<const char*, const char*, double, double> states[] = {
            {"up", first, 0.4, 1}, {"over", second, 0.6, 1}, {"down", second, 1, 1}, {"disabled", first, 1, 0.5}};
        for (const auto& [state, picture, label, dimmed] : states) {
            EXPECT_EQ(pictures(name, state), QStringList{picture}) << state;
            EXPECT_EQ(layerAlpha(name, state, "label"), label) << state;
            EXPECT_EQ(layerAlpha(name, state, "picture"), dimmed) << state;
            EXPECT_EQ(skinAlpha(name, state), 1) << state << ": the skin as a whole is never dimmed";
        }
        // An empty string takes the place of a layer of the wrong kind, so swapped layers give
        // {"", ""} and the failure shows which end is wrong.
        const QStringList row = {table.look(name, "up").layers.first().contains("picture") ? "picture" : "",
                                 table.look(name, "up").layers.last().contains("label") ? "label" : ""};
        EXPECT_EQ(row, (QStringList{"picture", "label"})) << "the picture comes first in the row";
    }

    const QString fold = "quobel/HideRightToggleButtonSkin";
    for (const char* state : {"up", "over", "down", "upAndSelected", "disabledAndSelected"})
        EXPECT_EQ(pictures(fold, state).size(), 1) << state;
    for (const char* state : {"overAndSelected", "downAndSelected"}) {
        EXPECT_EQ(pictures(fold, state).size(), 2) << state;
        EXPECT_EQ(pictures(fold, state).first(), pictures(fold, "upAndSelected").first())
            << state << ": the selected picture lies behind";
    }
    EXPECT_NE(pictures(fold, "up"), pictures(fold, "upAndSelected"));
    // Unlike the volume buttons and the record toggles, this toggle dims when disabled whether it
    // is selected or not.
    EXPECT_EQ(skinAlpha(fold, "disabledAndSelected"), 0.5);
    EXPECT_EQ(skinAlpha(fold, "disabled"), 0.5);
    EXPECT_EQ(skinAlpha(fold, "upAndSelected"), 1);

    EXPECT_EQ(skinAlpha("quobel/ApplicationBgQuobelSkin", "disabled"), 0.5);
    EXPECT_EQ(skinAlpha("quobel/ApplicationBgQuobelSkin", "normal"), 1);
    // Grounds have the states "normal" and "disabled" in place of a button's "up", "over" and
    // "down".
    for (const char* ground :
         {"quobel/ApplicationLoadingQuobelTchSkin", "quobel/ApplicationLoadingQuobelStdSkin",
          "quobel/ApplicationTitleBgQuobelSkin", "quobel/PanelVideoBgSkin", "quobel/DataSharingVideoBgSkin"}) {
        EXPECT_EQ(skinAlpha(ground, "disabled"), 1) << ground;
        EXPECT_EQ(table.look(ground, "disabled").layers, table.look(ground, "normal").layers) << ground;
    }
    EXPECT_EQ(pictures("quobel/PanelVideoBgSkin", "normal"), pictures("quobel/DataSharingVideoBgSkin", "normal"))
        << "the video window and the sharing area show the same picture behind the video";
}

// The unread count's ellipse grows with the count, so that its figures, even three or four of them, stay inside it.
TEST(EditionSkins, AnUnreadCountOfAnyLengthStaysInsideItsEllipse)
{
    const SkinTable& table = SkinTable::instance();
    QFont font = Theme::font();
    // The size and weight have to match the figures the skin draws, here 11 pixels as passed to
    // SkinPainter below; otherwise the measured ink would say nothing about the drawn label.
    font.setPixelSize(11);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    for (const char* name : {"shared/ChatMsgPopupLabel", "oskarel/ChatMsgPopupLabel"}) {
        for (const char* count : {"1", "9", "99", "100", "1000"}) {
            const QSizeF size = SkinPainter(table.look(name, "up"), {count, 11, Qt::white}).implicitSize();
            const QRectF ink = metrics.tightBoundingRect(count);
            // A corner of the figures' centred box lies within the ellipse of the skin's box.
            const double reach = std::pow(ink.width() / size.width(), 2) + std::pow(ink.height() / size.height(), 2);
            EXPECT_LE(reach, 1.0) << name << " " << count << ": " << ink.width() << " wide in " << size.width();
            // Even a single figure keeps the ellipse at least this tall.
            EXPECT_GE(size.height(), 21) << name;
        }
    }
}

// Draws a row for each skin, with its name in the first column and its states in the columns after
// it. The saved file is the only thing expected to succeed; the looks are left to the eye.
TEST(EditionSkins, AContactSheetShowsEveryOneInEachState)
{
    constexpr QSize CELL(130, 60);
    const SkinTable& table = SkinTable::instance();
    const QStringList all = everySkin();
    for (const char* locale : {"zh_CN", "en_US"}) {
        setTextLocale(locale);
        config().language = QString(locale) == "zh_CN" ? Config::LANGUAGE_CN : Config::LANGUAGE_EN;
        // Nine columns leave room for eight states, as many as a toggle has: up, over, down and
        // disabled, each also selected. A ninth state would be drawn beyond the right edge and
        // lost.
        QImage sheet(CELL.width() * 9, CELL.height() * int(all.size()), QImage::Format_RGB32);
        sheet.fill(Theme::background());
        QPainter painter(&sheet);
        for (int row = 0; row < all.size(); ++row) {
            const QString& name = all[row];
            painter.setOpacity(1);
            // The names have no spaces to break at, so they may wrap anywhere; on one line a long
            // one would run into the first state's cell.
            painter.drawText(QRect(2, row * CELL.height(), CELL.width() - 4, CELL.height()), Qt::TextWrapAnywhere,
                             name);
            const QStringList states = table.states(name);
            for (int column = 0; column < states.size(); ++column) {
                const SkinPainter skin(table.look(name, states[column]), {localized("MainFrameStartClass"), 12, {}});
                // A skin without a size of its own, such as a ground that fills whatever it is
                // given, gets a sample box; an empty one would show nothing and make the scale
                // below divide by zero.
                const QSizeF size = skin.implicitSize().isEmpty() ? QSizeF(110, 36) : skin.implicitSize();
                painter.save();
                painter.translate((column + 1) * CELL.width() + 4, row * CELL.height() + 14);
                painter.setOpacity(1);
                painter.drawText(QPointF(0, -2), states[column]);
                // The ground is filled before the scaling and the skin's alpha are set, so it
                // covers the cell at full strength and a dimmed skin shows as it would on the bar.
                if (ON_TITLE.contains(name))
                    painter.fillRect(QRectF(0, 0, CELL.width() - 8, CELL.height() - 16), QColor(0x2578B5));
                if (ON_BOTTOM.contains(name))
                    painter.fillRect(QRectF(0, 0, CELL.width() - 8, CELL.height() - 16), QColor(0x1C1C1C));
                // Shrinks a large skin to fit its cell and never enlarges a small one: 240 by 42
                // is drawn at 0.5, 60 by 20 at 1.
                const qreal scale = std::min({1.0, 120 / size.width(), 42 / size.height()});
                painter.scale(scale, scale);
                painter.setOpacity(skin.alpha());
                skin.paint(painter, {{}, size});
                painter.restore();
            }
        }
        // Saving an image does not create its folder, so the folder has to be there first.
        QDir().mkpath(sourcePath("build/screenshots"));
        EXPECT_TRUE(sheet.save(sourcePath(QString("build/screenshots/edition-skins-%1.png").arg(locale))));
    }
}

} // namespace
} // namespace mirvala::test
