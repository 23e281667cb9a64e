// The class and one-to-one editions between desktop clients in processes of their own: what one side does, the
// other sees and hears.
#include "DesktopLesson.h"
#include "support/Environment.h"

namespace mirvala::test {
namespace {

class SidePanelClass : public DesktopLesson {
protected:
    Client& enterDesktop(const QString& customer, const QString& role, const QString& name, bool english = true)
    {
        Client& client = launchDesktop({.role = role, .userName = name, .customer = customer, .english = english},
                                       {english ? "--language=en_US" : "--language=zh_CN"});
        client.waitFor("middleGroup");
        client.skipDeviceGuide();
        return client;
    }
};

// The chime is two bell tones, the lower at 880 Hz.
TEST_F(SidePanelClass, OneToOneTheHostHearsThePupilComeAndThePupilFollowsTheHostsClock)
{
    Client& host = enterDesktop("ramsoo", "host", "Teacher");
    EXPECT_FALSE(host.hears(880));
    Client& pupil = enterDesktop("ramsoo", "normal", "Dora");
    EXPECT_EVENTUALLY(host.hears(880));

    // Every participant may open their own camera from their row.
    EXPECT_EQ(pupil.property("userListPanel/row:Dora/camera", "enabled").toBool(), true);
    pupil.tap("userListPanel/row:Dora/camera");
    EXPECT_EVENTUALLY(pupil.property("userListPanel/row:Dora/camera", "selected").toBool());
    EXPECT_EVENTUALLY(host.property("userListPanel/row:Dora/camera", "selected").toBool());
    // Her microphone came on with the camera; its level reaches the host's row and steps its icon.
    EXPECT_EVENTUALLY(host.property("userListPanel/row:Dora/mic", "selected").toBool());
    EXPECT_EVENTUALLY(host.property("userListPanel/row:Dora/mic", "step").toInt() > 1);

    EXPECT_FALSE(pupil.has("timing"));
    EXPECT_EQ(pupil.property("classTimeLabel", "text").toString(), "00:00:00");
    host.tap("timing");
    for (int i = 0; i < 3; ++i)
        host.advanceClock(1s);
    // The clients' clocks run in real time as well, so a slow machine adds seconds of its own to the three given.
    const auto seconds = [](const QString& clock) {
        return QTime::fromString(clock, "hh:mm:ss").msecsSinceStartOfDay() / 1000;
    };
    // The host sends its count on a beat of its own, so the pupil may show the count of a second before.
    QString atHost, atPupil;
    const auto follows = [&] {
        const int pupilSeconds = seconds(atPupil = pupil.property("classTimeLabel", "text").toString());
        const int hostSeconds = seconds(atHost = host.property("timing", "text").toString());
        return pupilSeconds >= 3 && hostSeconds >= pupilSeconds && hostSeconds - pupilSeconds <= 1;
    };
    EXPECT_EVENTUALLY(follows()) << atHost.toStdString() << " at the host, " << atPupil.toStdString()
                                 << " at the pupil";
}

// In a class of several editions a one-to-one pupil follows the host's swap of video and shared content: the
// video box's title then names the shared content alone, and names the video again once it is back.
TEST_F(SidePanelClass, TheOneToOnePupilsVideoTitleNamesWhatTheBoxHoldsThroughTheHostsSwap)
{
    Client& host = enterDesktop("classic", "host", "Teacher");
    host.tap("whiteboard");
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        Client& pupil = enterDesktop("ramsoo", "normal", english ? "Dora" : "Pia", english);
        pupil.waitFor("RCWhiteBoard");
        EXPECT_TRUE(pupil.has("videoTitleLabel"));

        host.tap("switchWorkspace");
        pupil.waitFor("videoWindow/RCWhiteBoard");
        EXPECT_EVENTUALLY(!pupil.has("videoTitleLabel")) << "the sharing title's own caption names the box";
        pupil.screenshot(QString("ramsoo-swapped-title-%1").arg(english ? "en" : "zh"));
        host.tap("switchWorkspace");
        pupil.waitFor("videoWindow/RCVideoGroupWebP2P");
        EXPECT_EVENTUALLY(pupil.has("videoTitleLabel"));
    }
}

TEST_F(SidePanelClass, ThreeChatMessagesShowThreeOnTheOtherSidesBadge)
{
    Client& host = enterDesktop("oskarel", "host", "Teacher");
    Client& pupil = enterDesktop("oskarel", "normal", "Dora");
    EXPECT_FALSE(host.has("messageLabel"));
    pupil.tap("chatMsgPop");
    pupil.advanceClock(600ms);
    for (const char* text : {"one", "two", "three"}) {
        pupil.type("chatPopWindow/chatInput", text);
        pupil.tap("chatPopWindow/send");
    }
    EXPECT_EVENTUALLY(host.has("messageLabel") && host.property("messageLabel", "text").toString() == "3");
    host.tap("chatMsgPop");
    host.advanceClock(600ms);
    EXPECT_TRUE(host.shows("three", "chatPopWindow"));
}

// The one-to-one host hands his role to a pupil. Nothing changed on the row of a third participant, and still it
// follows the role on both sides: the new host may act on her, and the former host no longer may.
TEST_F(SidePanelClass, OneToOneRowsOfOthersFollowTheRoleWhenTheHostHandsItOn)
{
    Client& host = enterDesktop("ramsoo", "host", "Teacher");
    Client& dora = enterDesktop("ramsoo", "normal", "Dora", false);
    Client& eli = enterDesktop("ramsoo", "normal2", "Eli");
    ASSERT_EVENTUALLY(host.has("userListPanel/row:Eli/authority") && dora.has("userListPanel/row:Eli"));
    EXPECT_TRUE(host.property("userListPanel/row:Eli/camera", "enabled").toBool());
    EXPECT_FALSE(dora.has("userListPanel/row:Eli/authority"));
    EXPECT_FALSE(dora.property("userListPanel/row:Eli/camera", "enabled").toBool());

    host.tap("userListPanel/row:Dora/authority");
    host.tap("setHost");
    ASSERT_EVENTUALLY(dora.has("timing")) << "Dora was not made host";
    ASSERT_EVENTUALLY(!host.has("timing"));
    // The list's own refresh comes a second after a change of the roster.
    for (Client* side : {&host, &dora})
        side->advanceClock(2s);
    EXPECT_EVENTUALLY(dora.has("userListPanel/row:Eli/authority")) << "the new host has no actions on a pupil";
    EXPECT_EVENTUALLY(dora.property("userListPanel/row:Eli/camera", "enabled").toBool());
    EXPECT_EVENTUALLY(!host.has("userListPanel/row:Eli/authority")) << "the former host keeps the host's actions";
    EXPECT_FALSE(host.property("userListPanel/row:Eli/camera", "enabled").toBool());

    dora.tap("userListPanel/row:Eli/camera");
    EXPECT_EVENTUALLY(eli.property("userListPanel/row:Eli/camera", "selected").toBool());
}

// The class edition's chat names no addressee while the modes choose it. A teacher who chose one pupil from the list
// for a private chat sees there whom her lines go to, and writes to everybody again from there.
TEST_F(SidePanelClass, ATeacherBackFromAPrivateChatWritesToEverybody)
{
    Client& host = enterDesktop("oskarel", "host", "Teacher");
    Client& dora = enterDesktop("oskarel", "normal", "Dora");
    Client& eli = enterDesktop("oskarel", "normal2", "Eli");
    for (Client* pupil : {&dora, &eli}) {
        pupil->tap("chatMsgPop");
        pupil->advanceClock(600ms);
    }
    ASSERT_EVENTUALLY(host.has("userListPanel/row:Dora/authority"));
    host.tap("userListPanel/row:Dora/authority");
    host.tap("chat");
    host.tap("chatMsgPop");
    host.advanceClock(600ms);
    ASSERT_EVENTUALLY(host.shows("Dora", "chatPopWindow/speakTo"));
    host.type("chatPopWindow/chatInput", "Only for Dora\n");
    EXPECT_EVENTUALLY(dora.shows("Only for Dora", "chatPopWindow"));

    host.tap("chatPopWindow/speakTo");
    host.tap("addressee:Everybody");
    host.type("chatPopWindow/chatInput", "Now to all\n");
    EXPECT_EVENTUALLY(eli.shows("Now to all", "chatPopWindow"));
    EXPECT_EVENTUALLY(dora.shows("Now to all", "chatPopWindow"));
    EXPECT_FALSE(eli.shows("Only for Dora", "chatPopWindow"));
    host.screenshot("desktop-class-chat-back-to-everybody");
}

// Each client counts the flowers it is given and sends its count into one row that every client writes, so that row
// holds only the last count sent. A pupil who comes in later still sees every count, not that one alone.
TEST_F(SidePanelClass, APupilWhoComesLaterSeesTheFlowersOfEveryone)
{
    Client& host = enterDesktop("oskarel", "host", "Teacher");
    Client& dora = enterDesktop("oskarel", "normal", "Dora");
    const auto flowers = [](Client& client, const char* name) {
        return client.property(QString("userListPanel/row:%1/flowerLabel").arg(name), "text").toString();
    };
    ASSERT_EVENTUALLY(host.has("userListPanel/row:Dora/flowerImg"));
    host.tap("userListPanel/row:Dora/flowerImg");
    EXPECT_EVENTUALLY(flowers(dora, "Dora") == "1" && flowers(host, "Dora") == "1");
    // The host then gives himself two, so that his is the count sent last.
    host.tap("userListPanel/row:Teacher/flowerImg");
    host.tap("userListPanel/row:Teacher/flowerImg");
    EXPECT_EVENTUALLY(flowers(dora, "Teacher") == "2");

    Client& eli = enterDesktop("oskarel", "normal2", "Eli");
    ASSERT_EVENTUALLY(eli.has("userListPanel/row:Dora/flowerLabel"));
    EXPECT_EVENTUALLY(flowers(eli, "Teacher") == "2");
    EXPECT_EVENTUALLY(flowers(eli, "Dora") == "1") << flowers(eli, "Dora").toStdString();
    EXPECT_EVENTUALLY(flowers(eli, "Eli") == "0") << flowers(eli, "Eli").toStdString();
}

// Those who have been given nothing send no count when someone comes in; the one who came in still sees their 0, as
// on the rows of those who came after him.
TEST_F(SidePanelClass, APupilWhoComesLaterSeesTheNoughtOfThoseGivenNothing)
{
    Client& host = enterDesktop("oskarel", "host", "Teacher", false);
    Client& dora = enterDesktop("oskarel", "normal", "Dora", false);
    const auto flowers = [](Client& client, const char* name) {
        return client.property(QString("userListPanel/row:%1/flowerLabel").arg(name), "text").toString();
    };
    ASSERT_EVENTUALLY(flowers(dora, "Dora") == "0" && flowers(host, "Dora") == "0");
    Client& eli = enterDesktop("oskarel", "normal2", "Eli", false);
    ASSERT_EVENTUALLY(flowers(eli, "Eli") == "0" && flowers(dora, "Eli") == "0");
    for (const char* name : {"Teacher", "Dora"})
        EXPECT_EVENTUALLY(flowers(eli, name) == "0") << name << ": " << flowers(eli, name).toStdString();
}

} // namespace
} // namespace mirvala::test
