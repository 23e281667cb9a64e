#include "foundation/Config.h"
#include "phone/MobileAdapter.h"
#include "phone/chat/RCChatMobile.h"
#include "phone/participants/MobileUserListEvent.h"
#include "runtime/DeviceProfile.h"
#include "support/ui/Ui.h"
#include "toolkit/Theme.h"

#include <QQmlComponent>

namespace mirvala::test {
namespace {

constexpr int PRESENTER = 21, PUPIL = 22;

class PhoneChat : public testing::Test {
protected:
    PhoneChat()
    {
        Clock::setFrozen(true);
        config().presenterID = PRESENTER;
    }

    void arrive(const QString& text, int second = 0, int from = PUPIL)
    {
        chat.receiveMsgSava({from, "Ann", 0, {}, QDateTime({2026, 3, 1}, {9, 0}).addSecs(second), text});
        Clock::advance(100ms);
    }

    Ui ui;
    RCChatMobile& chat = ui.show<RCChatMobile>();
};

TEST_F(PhoneChat, MessagesReplaceThePlaceholder)
{
    EXPECT_TRUE(ui.has("placeholder"));
    arrive("<i>one</i>");
    arrive("two", 60, PRESENTER);
    arrive("three", 121);

    ui.waitFor("message:three");
    EXPECT_FALSE(ui.has("placeholder"));
    EXPECT_EQ(ui.texts("messagePanel"),
              (QStringList{"09:00:00", "Ann", "<i>one</i>", "Ann", "two", "09:02:01", "Ann", "three"}));
    EXPECT_TRUE(ui.has("message:two/hostPicture"));
    EXPECT_EQ(ui.count("normalPicture"), 2);
}

TEST_F(PhoneChat, AFullListDropsItsOldestAndStaysAtItsEnd)
{
    for (int number = 1; number <= 130; ++number) {
        arrive(QString("line %1. ").arg(number).repeated(1 + number % 9));
        if (number % 10 == 0 || number > 125)
            ui.waitFor(QString("message:line %1.").arg(number));
    }
    EXPECT_EQ(chat.messages()->rowCount(), 100);
    EXPECT_EVENTUALLY(ui.bounds("message:line 130.").bottom() <= ui.bounds("messagePanel").bottom());
}

// Turning the frame lays the hidden chat out across the long side, and its bubbles take fewer lines there.
TEST_F(PhoneChat, TheNewestMessageStaysInSightAfterTheChatIsTurnedAndBack)
{
    for (int number = 1; number <= 20; ++number)
        arrive(QString("line %1. ").arg(number).repeated(8));
    ui.waitFor("message:line 20.");
    const QSizeF upright = chat.size();
    chat.setVisible(false);
    chat.setSize(upright.transposed());
    settle();
    chat.setSize(upright);
    chat.setVisible(true);
    // The list's own bounds lay the screen out first, so that the name finds what the frame shows.
    EXPECT_EVENTUALLY(ui.bounds("messagePanel").isValid() && ui.has("message:line 20.") &&
                      ui.bounds("message:line 20.").bottom() <= ui.bounds("messagePanel").bottom());
}

// Each message of a slow chat comes with a time line, so it brings two elements: a day of such messages must not
// grow the list past its size.
TEST_F(PhoneChat, MessagesOverAMinuteApartKeepTheListAtItsSize)
{
    for (int number = 1; number <= 300; ++number)
        arrive(QString("line %1.").arg(number), number * 61);
    ui.waitFor("message:line 300.");
    EXPECT_EQ(chat.messages()->rowCount(), 100);
    EXPECT_EQ(ui.texts("messagePanel").mid(ui.texts("messagePanel").size() - 3),
              (QStringList{"14:05:00", "Ann", "line 300."}));
}

// Words written right to left start at the right edge of the text's box: the plate must reach there, and still stand
// beside the avatar like any other, below its sender's name, whatever script that is written in.
TEST_F(PhoneChat, EveryMessageIsDrawnOnItsBubble)
{
    const QString lines[] = {"hello", "مرحبا بالجميع 123", "שלום", QString("كلمة ").repeated(40),
                             "ok " + QString("שלום ").repeated(30)};
    for (const QString& line : lines)
        arrive(line);
    chat.receiveMsgSava({PUPIL, "سلمى بنت خالد", 0, {}, QDateTime({2026, 3, 1}, {9, 0}), "from Salma"});
    Clock::advance(100ms);
    ui.waitFor("message:from Salma");
    EXPECT_EQ(ui.property("message:from Salma/sender", "effectiveHorizontalAlignment").toString(), "AlignLeft");
    EXPECT_EQ(ui.property("message:hello/sender", "effectiveHorizontalAlignment").toString(), "AlignLeft");
    const qreal left = ui.bounds("message:hello/bubble/plate").left();
    for (const QString& line : lines) {
        const QString bubble = "message:" + line.section(' ', 0, 0) + "/bubble";
        ui.waitFor(bubble);
        const QRectF plate = ui.bounds(bubble + "/plate");
        const qreal words = ui.property(bubble, "contentWidth").toReal();
        const bool fromTheRight = ui.property(bubble, "effectiveHorizontalAlignment").toString() == "AlignRight";
        // The plate lies at the text box's left edge.
        const qreal start = fromTheRight ? plate.left() + ui.property(bubble, "width").toReal() -
                                               ui.property(bubble, "rightPadding").toReal() - words
                                         : plate.left() + ui.property(bubble, "leftPadding").toReal();
        EXPECT_GE(start, plate.left()) << qPrintable(line);
        EXPECT_LE(start + words, plate.right()) << qPrintable(line);
        EXPECT_EQ(plate.left(), left) << qPrintable(line);
    }
}

TEST_F(PhoneChat, AFloodOfLineBreaksMakesABoundedBubble)
{
    arrive("top" + QString(60000, '\n'));
    EXPECT_LT(ui.bounds("bubble").height(), 8000);
}

TEST_F(PhoneChat, ReturnSendsAndEmptiesTheFieldUnlessTheLinkIsDown)
{
    Recorder sent(chat, RCChatEvent::SEND_MESSAGE);
    ui.type("chatInput", " hi ");
    chat.setChatMode(RCChatEvent::FREE_CHAT);
    Clock::advance(1s);
    ui.press(Qt::Key_Return);
    EXPECT_EQ(sent, std::vector<QString>{" hi "});
    EXPECT_EQ(ui.property("chatInput", "text"), "");

    chat.listen(RCChatEvent::SEND_MESSAGE, &chat, [&] {
        chat.sendFailed("No luck");
        return Reply::Veto;
    });
    ui.typeText("again");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.property("chatInput", "text"), "again");
    EXPECT_TRUE(ui.shows("No luck", "RCPopupWindow"));
}

// A line of only spaces, full-width ones too, would be a blank bubble on every screen of the class. The Return on an
// empty field still goes out as an empty text, which the chat mediator drops.
TEST_F(PhoneChat, ReturnSendsNoLineOfOnlySpaces)
{
    Recorder<QString> sent(chat, RCChatEvent::SEND_MESSAGE);
    for (const char* text : {"", "   ", "\u3000\u3000", " hi "}) {
        ui.type("chatInput", text);
        ui.press(Qt::Key_Return);
        EXPECT_EQ(ui.property("chatInput", "text"), "");
    }
    EXPECT_EQ(sent, (std::vector<QString>{"", " hi "}));
}

TEST_F(PhoneChat, TheHandGoesUpAndDown)
{
    Recorder ups(chat, mobile::RCUserListEvent::HAND_UP), downs(chat, mobile::RCUserListEvent::HAND_DOWN);
    ui.tap("handUpButton");
    EXPECT_EQ(std::pair(ups.size(), downs.size()), std::pair(1ul, 0ul));
    ui.tap("handUpButton");
    EXPECT_EQ(std::pair(ups.size(), downs.size()), std::pair(1ul, 1ul));
}

TEST(SoftKeyboard, LiftsTheApplicationOnAndroidOnly)
{
    for (const auto& [deviceName, lifted] : {std::pair{"phone", -500}, {"iphone", 0}}) {
        Ui ui(deviceName);
        KeyboardLift lift;
        lift.setActive(true);
        lift.setKeyboardHeight(500);
        EXPECT_EQ(ui.stage().screenArea()->mapToScene({}).y(), lifted) << deviceName;
        lift.setActive(false);
        EXPECT_EQ(ui.stage().screenArea()->mapToScene({}).y(), 0) << deviceName;
    }
}

/// Whether any pixel of `picture` has this colour.
bool shows(const QImage& picture, QColor colour)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour)
                return true;
    return false;
}

// A window smaller than the logical screen makes the bar's rule thinner than a pixel. It must still be drawn, and
// nothing that lay over the chat before, such as the video a tab showed, may stay behind in the rule's row of pixels.
TEST(PhoneChatBar, ItsRuleShowsAndLeavesNothingBehindOnAScreenScaledDown)
{
    const QColor cover(0, 0, 255);
    for (const char* deviceName : {"pad", "phone", "iphone"}) {
        Ui ui{deviceName};
        auto& chat = ui.show<RCChatMobile>();
        // The video, which a tab shows over the chat.
        QQmlComponent component(&View::engine());
        component.setData("import QtQuick\nRectangle { anchors.fill: parent; z: 10; color: \"blue\" }", {});
        std::unique_ptr<QQuickItem> video(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(video);
        video->setParentItem(&chat);
        // Each width scales the screen by its own amount, and so puts the rule at its own place between pixels.
        const int height = 900, widest = height * device().screen.width() / device().screen.height();
        for (int width = widest - 8; width <= widest; ++width) {
            SCOPED_TRACE(QString("%1 in %2x%3").arg(deviceName).arg(width).arg(height).toStdString());
            ui.stage().resize(width, height);
            ASSERT_EVENTUALLY(qFuzzyCompare(ui.stage().screenScale(), qreal(width) / device().screen.width()));
            video->setVisible(true);
            ASSERT_TRUE(shows(ui.stage().grabWindow(), cover));
            video->setVisible(false);
            const QImage shown = ui.stage().grabWindow();
            EXPECT_FALSE(shows(shown, cover));
            const qreal rule = chat.mapToScene({0, chat.height() - MobileAdapter::ChatBottomHeight()}).y();
            const int x = shown.width() / 2;
            EXPECT_TRUE(shown.pixelColor(x, int(rule)) == Theme::line() ||
                        shown.pixelColor(x, int(rule) + 1) == Theme::line())
                << "rule at " << rule;
        }
    }
}

} // namespace
} // namespace mirvala::test
