#include "support/XDesktop.h"
#include "support/ui/Ui.h"
#include "toolkit/controls/TextRoom.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QQuickItem>

#include <functional>

namespace mirvala::test {
namespace {

// A paste longer than the room left in a field ends after its last whole character: never with a lone flag letter, a
// face cut from those joined to it or from its colour, or a letter whose accent was cut off.
TEST(InputField, APasteCutToTheFieldsRoomEndsInAWholeCharacter)
{
    const QString france = "🇫🇷", germany = "🇩🇪", family = "👨‍👩‍👧", thumb = "👍🏽";
    const struct {
        QString typed;
        int limit;
        QString pasted;
        QString shown;
    } pastes[] = {
        {"", 9, "Go " + france + germany, "Go " + france},
        {"", 8, "Go " + france + germany, "Go " + france},
        {"", 11, "Go " + france + germany, "Go " + france + germany},
        {"a", 7, family + "b", "a"},
        {"a", 9, family + "b", "a" + family},
        {"", 4, "a" + thumb, "a"},
        {"", 4, "René", "René"},
        {"", 4, "Rene\u0301", "Ren"},
        {"", 5, "Rene\u0301", "Rene\u0301"},
        {"Hi !", 9, france + france, "Hi " + france + "!"},
        {"", 5, "😀" + france + germany, "😀"},
        {"", 7, "😀" + france + germany, "😀" + france},
    };
    for (const auto& paste : pastes) {
        Ui ui{"desktop"};
        QQuickItem& field = ui.showQml(QString(R"(InputField {
            objectName: "field"; width: 300; height: 30; maximumLength: %1
            property string edited
            onTextEdited: edited = text
        })")
                                           .arg(paste.limit));
        ui.tap("field");
        ui.typeText(paste.typed);
        if (paste.typed.endsWith('!'))
            ui.press(Qt::Key_Left);
        ui.setClipboard(paste.pasted);
        ui.press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field.property("text").toString(), paste.shown)
            << qPrintable(paste.pasted) << " into " << paste.limit;
        // What the field's owner keeps of it follows the paste as it follows typing.
        EXPECT_EQ(field.property("edited").toString(), paste.shown)
            << qPrintable(paste.pasted) << " into " << paste.limit;
    }
}

// After an Indic letter the system's finder takes the middle of a face for the end of a character: the cut still
// keeps the face whole or drops it. (No field shows it here, as the test machine has no font for those letters.)
TEST(InputField, APasteAfterAnIndicLetterIsNotCutThroughAFace)
{
    EXPECT_EQ(TextRoom::wholeCharacters("\u0915\U0001F600\u0915", 2), "\u0915");
    EXPECT_EQ(TextRoom::wholeCharacters("\u0915\U0001F600\u0915", 3), "\u0915\U0001F600");
}

// A paste over a selection takes its room, and undoing it brings the selection back.
TEST(InputField, APasteOverASelectionHasItsRoomAndIsUndone)
{
    Ui ui{"desktop"};
    QQuickItem& field = ui.showQml(R"(InputField { objectName: "field"; width: 300; height: 30; maximumLength: 6 })");
    ui.tap("field");
    ui.typeText("Anna");
    ui.press(Qt::Key_A, Qt::ControlModifier);
    ui.setClipboard("🇫🇷🇩🇪");
    ui.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.property("text").toString(), "🇫🇷");
    ui.press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.property("text").toString(), "Anna");
}

// A paste that brings nothing changes nothing: a picture copied elsewhere, or a character too wide for the room that
// the selection would leave, keeps the selected words where they are.
TEST(InputField, APasteThatBringsNothingKeepsTheSelection)
{
    const auto picture = [] {
        auto* data = new QMimeData;
        data->setImageData(QImage(8, 8, QImage::Format_RGB32));
        return data;
    };
    const auto flag = [] {
        auto* data = new QMimeData;
        data->setText("🇫🇷");
        return data;
    };
    const struct {
        const char* name;
        std::function<QMimeData*()> clipboard;
    } pastes[] = {{"a picture", picture}, {"a flag wider than the room", flag}};
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.name);
        Ui ui{"desktop"};
        QQuickItem& field = ui.showQml(R"(InputField {
            objectName: "field"; width: 300; height: 30; maximumLength: 5
            property string edited
            onTextEdited: edited = text
        })");
        ui.tap("field");
        ui.typeText("Paris");
        ui.press(Qt::Key_Left, Qt::ShiftModifier);
        QGuiApplication::clipboard()->setMimeData(paste.clipboard());
        ui.press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field.property("text").toString(), "Paris");
        EXPECT_EQ(field.property("selectedText").toString(), "s");
        EXPECT_EQ(field.property("edited").toString(), "Paris");
    }
}

// Lines pasted into a one-line field, a name copied from two lines of a list or an address with its line's end, come
// as one line, words apart, in fields that cut pastes themselves and in those that leave the cut to their room.
TEST(InputField, PastedLinesComeOnOneLine)
{
    const struct {
        QString pasted;
        QString shown;
    } pastes[] = {
        {"Paris\nLyon", "Paris Lyon"},
        {"Paris\r\nLyon\r\n", "Paris Lyon"},
        {"\n\nParis\n\n\nLyon", "Paris Lyon"},
        {QString("Paris") + QChar::LineSeparator + "Lyon" + QChar::ParagraphSeparator, "Paris Lyon"},
        {"Paris\n", "Paris"},
        {"Lyon Marseille\nNice", "Lyon Marse"},
        {"\n", ""},
    };
    for (const bool cutsPastesWhole : {true, false}) {
        for (const auto& paste : pastes) {
            SCOPED_TRACE(qPrintable(paste.pasted + (cutsPastesWhole ? " cut here" : " cut by the room")));
            Ui ui{"desktop"};
            QQuickItem& field = ui.showQml(QString(R"(InputField {
                objectName: "field"; width: 300; height: 30; maximumLength: 10; cutsPastesWhole: %1
                property string edited
                onTextEdited: edited = text
            })")
                                               .arg(cutsPastesWhole ? "true" : "false"));
            ui.tap("field");
            ui.setClipboard(paste.pasted);
            ui.press(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(field.property("text").toString(), paste.shown);
            EXPECT_EQ(field.property("edited").toString(), paste.shown);
        }
    }
}

// On a desktop whose system keeps the text last selected, the middle button pastes it where it is pressed: lines
// selected in a mail come on one line too, joined as the field joins pasted lines.
TEST(InputField, TextPastedWithTheMiddleButtonComesOnOneLine)
{
    if (!isOnADesktopOfItsOwn())
        return;
    const struct {
        bool cutsPastesWhole;
        QString join;
        QString typed;
        QString selected;
        QString shown;
    } pastes[] = {
        {true, " ", "Nice, ", "Paris\nLyon\n", "Nice, Paris Lyon"},
        {false, "", "", "\r\nhttps://school.example/\nlessons/7\r\n", "https://school.example/lessons/7"},
    };
    for (const auto& paste : pastes) {
        SCOPED_TRACE(qPrintable(paste.shown));
        Ui ui{"desktop"};
        QQuickItem& field = ui.showQml(QString(R"(InputField {
            objectName: "field"; width: 300; height: 30; maximumLength: 40; cutsPastesWhole: %1; pastedLinesJoin: "%2"
            property string edited
            onTextEdited: edited = text
        })")
                                           .arg(paste.cutsPastesWhole ? "true" : "false", paste.join));
        ui.tap("field");
        ui.typeText(paste.typed);
        QGuiApplication::clipboard()->setText(paste.selected, QClipboard::Selection);
        ui.middleClick("field", {0.95, 0.5});
        EXPECT_EQ(field.property("text").toString(), paste.shown);
        EXPECT_EQ(field.property("edited").toString(), paste.shown);
    }
}

// A paste is one step to undo, as it is in any editor: undoing it keeps what was typed before it, and undoing what was
// typed after it keeps the paste.
TEST(InputField, APasteIsUndoneApartFromTheTypingAroundIt)
{
    Ui ui{"desktop"};
    QQuickItem& field = ui.showQml(R"(InputField { objectName: "field"; width: 300; height: 30; maximumLength: 12 })");
    ui.tap("field");
    ui.typeText("Hi");
    ui.setClipboard(" 🇫🇷 X🇩🇪");
    ui.press(Qt::Key_V, Qt::ControlModifier);
    ui.typeText("yz");
    EXPECT_EQ(field.property("text").toString(), "Hi 🇫🇷 Xyz");
    ui.press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.property("text").toString(), "Hi 🇫🇷 X");
    ui.press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.property("text").toString(), "Hi");
    ui.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field.property("text").toString(), "Hi 🇫🇷 X");
}

// A field that takes only some characters, such as a page number, refuses a paste it cannot take whole and keeps the
// words that the paste would have replaced.
TEST(InputField, APasteThatTheFieldRefusesKeepsTheSelection)
{
    const struct {
        QString pasted;
        QString shown;
    } pastes[] = {{"ab", "12"}, {"7a", "12"}, {"34", "34"}, {"5\n", "5"}};
    for (const auto& paste : pastes) {
        SCOPED_TRACE(qPrintable(paste.pasted));
        Ui ui{"desktop"};
        QQuickItem& field = ui.showQml(R"(InputField {
            objectName: "field"; width: 300; height: 30
            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
            property string edited
            onTextEdited: edited = text
        })");
        ui.tap("field");
        ui.typeText("12");
        ui.press(Qt::Key_A, Qt::ControlModifier);
        ui.setClipboard(paste.pasted);
        ui.press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field.property("text").toString(), paste.shown);
        EXPECT_EQ(field.property("edited").toString(), paste.shown);
        const bool refused = paste.shown == "12";
        EXPECT_EQ(field.property("selectedText").toString(), refused ? "12" : "");
        // Undoing after a refused paste undoes the typing before it, as if the paste had not been tried.
        ui.press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field.property("text").toString(), refused ? "" : "12");
    }
}

} // namespace
} // namespace mirvala::test
