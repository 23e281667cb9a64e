/*
 * Drives the phone's user list and the sheet of operations on one participant through a rendered
 * Ui, and reads both back by object names. Records go into the list through updateUser, and
 * presses on a row or a button come out as events that recorders keep. The global config() says
 * who is looking and who is host, and tests change it between presses, so the views must go by its
 * present values. The last test also starts local servers, because there a portal judges the
 * host's key.
 */
#include "classroom/participants/RCUserListEvent.h"
#include "foundation/Config.h"
#include "phone/participants/RCPopupOperateUsersWindow.h"
#include "phone/participants/RCUserListMobile.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Texts.h"
#include "support/LocalServers.h"
#include "support/ui/Ui.h"
#include "toolkit/Theme.h"

namespace mirvala::test {
namespace {

constexpr int HOST = 20, PRESENTER = 21, PUPIL = 22, OTHER = 23;

class PhoneList : public testing::Test {
protected:
    PhoneList() { Clock::setFrozen(true); }

    // All records of one call arrive at the same instant of the frozen clock; the second that
    // follows gives the list time to take them in.
    void add(const QList<RCNodeInfoRecordPdu>& records)
    {
        for (const RCNodeInfoRecordPdu& record : records)
            list.updateUser({.item = std::make_shared<RCNodeInfoRecordPdu>(record)});
        Clock::advance(1s);
    }

    Ui ui;
    RCUserListMobile& list = ui.show<RCUserListMobile>();
};

// Staff come before pupils, and the gap lies under the last of the staff. It starts under Pat,
// then has to move to Hal once he sorts below Pat: the expected order follows neither the node ids
// nor the order of arrival.
TEST_F(PhoneList, RowsShowRolesDevicesAndWhereTheStaffEnds)
{
    config().nodeID = HOST;
    add({{.nodeId = PRESENTER, .name = "Pat", .role = NR_SLAVE}});
    ui.waitFor("row:Pat");
    EXPECT_FALSE(ui.has("gapArea"));

    add({{.nodeId = PUPIL, .name = "<b>Ann", .role = NR_NORMAL, .status = NR_HAND_UP | NR_CAMERA_OPEN}});
    ui.waitFor("row:Pat/gapArea");

    add({{.nodeId = HOST, .name = "Hal", .role = NR_MASTER}, {.nodeId = OTHER, .name = "Asa", .role = NR_ASSISTANT}});
    EXPECT_EVENTUALLY(ui.texts("row") == QStringList{"Asa", "Pat(presenter)", "Hal(me)(host)", "<b>Ann"});
    EXPECT_TRUE(ui.has("row:Hal/gapArea") && ui.count("gapArea") == 1);
    EXPECT_EQ(ui.property("row:Hal/userName", "color").value<QColor>(), QColor(0x5898F9));
    EXPECT_TRUE(ui.has("row:Asa/normalPicture"));
    EXPECT_TRUE(ui.has("row:Ann/hand") && ui.has("row:Ann/camera") && !ui.has("mic"));
}

// A window smaller than the logical screen makes the rules under the rows thinner than a pixel: each must still show.
TEST(PhoneListRules, EveryRuleShowsOnAScreenScaledDown)
{
    for (const char* deviceName : {"pad", "phone"}) {
        Clock::setFrozen(true);
        Ui ui{deviceName};
        config().nodeID = HOST;
        auto& list = ui.show<RCUserListMobile>();
        for (const RCNodeInfoRecordPdu& record :
             {RCNodeInfoRecordPdu{.nodeId = PRESENTER, .name = "Pat", .role = NR_SLAVE},
              RCNodeInfoRecordPdu{.nodeId = PUPIL, .name = "Ann", .role = NR_NORMAL}})
            list.updateUser({.item = std::make_shared<RCNodeInfoRecordPdu>(record)});
        Clock::advance(1s);
        ui.waitFor("row:Pat/gapArea");
        ui.waitFor("row:Ann");
        // At this width, rounded down, or less, the width and not the height limits the scale, so
        // that each of the nine widths gives width / logical width, the value waited for before
        // the picture is taken.
        const int widest = 900 * device().screen.width() / device().screen.height();
        for (int width = widest - 8; width <= widest; ++width) {
            SCOPED_TRACE(QString("%1 in %2x900").arg(deviceName).arg(width).toStdString());
            ui.stage().resize(width, 900);
            ASSERT_EVENTUALLY(qFuzzyCompare(ui.stage().screenScale(), qreal(width) / device().screen.width()));
            const QImage shown = ui.stage().grabWindow();
            // Pat's row ends the staff, then the gap's own rule, then Ann's row.
            int rules = 0;
            // Only the top pixel of a run in the rule's colour counts, so a rule two pixels thick
            // is still one. The scan starts at 1 because each pixel is compared with the one above
            // it.
            for (int y = 1; y < shown.height(); ++y)
                rules += shown.pixelColor(width * 3 / 4, y) == Theme::line() &&
                         shown.pixelColor(width * 3 / 4, y - 1) != Theme::line();
            EXPECT_EQ(rules, 3);
        }
    }
}

TEST_F(PhoneList, ARightToLeftNameReadsFromTheLeftWithItsMarksAfterIt)
{
    config().nodeID = PRESENTER;
    add({{.nodeId = PRESENTER, .name = "محمد علي", .role = NR_SLAVE}, {.nodeId = PUPIL, .name = "דנה"}});
    for (const QString row : {"row:محمد/userName", "row:דנה/userName"}) {
        // isRightToLeft goes by the first strongly directed character, which the bare names would
        // make true, so the shown text must carry something before the name that reads left to
        // right.
        const QString shown = ui.property(row, "text").toString();
        EXPECT_FALSE(shown.isRightToLeft()) << qPrintable(shown);
        EXPECT_EQ(ui.property(row, "effectiveHorizontalAlignment").toString(), "AlignLeft") << qPrintable(shown);
    }
    EXPECT_TRUE(ui.property("row:محمد/userName", "text").toString().endsWith("(me)(presenter)"));
}

// A pupil's phone writes the class's gift row only once it has been given something, as in a class whose teacher
// gives flowers to anybody's row; elsewhere it stays silent, however many come and go.
TEST_F(PhoneList, APupilsPhoneTellsItsCountsOnlyOnceItIsGivenSome)
{
    Recorder<RCUserListEvent> published(list, RCUserListEvent::UPDATE_GIFT_STATUS);
    config().enableGift = true;
    config().nodeID = PUPIL;
    add({{.nodeId = HOST, .name = "Hal", .role = NR_MASTER}, {.nodeId = PUPIL, .name = "Ann", .role = NR_NORMAL}});
    add({{.nodeId = OTHER, .name = "Bo"}});
    Clock::advance(3s);
    EXPECT_TRUE(published.empty()) << "a pupil with nothing to tell wrote the gift row";

    // Only the count in config() changes and the list is not told, so it has to notice by itself
    // as the clock moves on.
    ++config().selfFlowerGiftNum;
    Clock::advance(3s);
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published[0].node_id, PUPIL);

    add({{.nodeId = PRESENTER, .name = "Pat", .role = NR_SLAVE}});
    Clock::advance(3s);
    EXPECT_EQ(published.size(), 2) << "a newcomer hears the pupil's counts once";
}

TEST_F(PhoneList, OnlyTheHostOpensOtherPeoplesRows)
{
    Recorder requests(list, RCMobileEvent::SHOW_USER_CONTROL);
    config().nodeID = PUPIL;
    add({{.nodeId = HOST, .name = "Hal", .role = NR_MASTER}, {.nodeId = PUPIL, .name = "Ann", .role = NR_NORMAL}});
    // Forty guests make 42 participants, of whom 30 get rows. The host's request must still say
    // that 40 audio devices are open, so the count has to cover people without a row.
    for (int nodeId = 100; nodeId < 140; ++nodeId)
        add({{.nodeId = nodeId, .role = NR_GUEST, .status = NR_MIC_OPEN}});
    EXPECT_EQ(list.rows()->rowCount(), 30);

    ui.tap("row:Hal");
    EXPECT_TRUE(requests.empty());
    // A pupil may open the pupil's own row, which is the first request. The host's tap is the
    // second, with no record sent in between, so the viewer is looked up at the tap.
    ui.tap("row:Ann");
    config().nodeID = HOST;
    ui.tap("row:Ann");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(std::pair(requests[1].participant.nodeId, requests[1].audioDeviceOpenedUsers), std::pair(PUPIL, 40));
}

// The viewer starts as the host, since nodeID and hostID are equal; tests that need a pupil set
// nodeID before showFor.
class Operations : public testing::Test {
protected:
    Operations()
    {
        Clock::setFrozen(true);
        config().nodeID = config().hostID = HOST;
        config().hostKey = "Key";
    }

    /// "CONTROLMEDIA 22 open.mic" for each request.
    QStringList requested() const
    {
        // simplified() closes the holes that an empty cmd or name leaves: for REMOVE with no cmd,
        // "REMOVE 22  Ann" becomes "REMOVE 22 Ann".
        QStringList lines;
        for (const UserOperation& each : operations)
            lines << QString("%1 %2 %3 %4")
                         .arg(each.operationType)
                         .arg(each.node_id)
                         .arg(each.cmd, each.name)
                         .simplified();
        return lines;
    }

    // Gives the names in the order listed here, not in that of the screen. A control missing from
    // this list goes unnoticed: selectCamBtn is on the sheet in the picture test, yet only
    // selectImgBtn is returned there.
    QStringList offered()
    {
        QStringList controls{"controlVedio", "controlVoice", "setPresenter", "remove",
                             "hostApply",    "privateChat",  "selectImgBtn"};
        controls.removeIf([&](const QString& control) { return !ui.has(control); });
        return controls;
    }

    void applyWith(const QString& key)
    {
        ui.waitFor("passwordInput");
        ui.typeText(key);
        ui.press(Qt::Key_Return);
    }

    QStringList toasts() { return ui.texts("RCPopupWindow"); }

    Ui ui;
    RCPopupOperateUsersWindow& panel = ui.show<RCPopupOperateUsersWindow>();
    Recorder<UserOperation> operations{panel, RCMainFrameEvent::USER_OPERATION};
    Recorder<NoBody> hides{panel, RCMobileEvent::HIDE_USER_CONTROL};
};

TEST_F(Operations, DependOnViewerAndParticipant)
{
    const std::tuple<int, int, QStringList> cases[] = {
        {HOST, HOST, {"controlVedio", "controlVoice"}},
        {HOST, PUPIL, {"controlVedio", "controlVoice", "setPresenter", "remove"}},
        {PUPIL, PUPIL, {"hostApply"}},
        {PUPIL, OTHER, {"privateChat"}},
    };
    for (const auto& [viewer, participant, controls] : cases) {
        config().nodeID = viewer;
        panel.showFor({{participant}});
        EXPECT_EQ(offered(), controls) << viewer << ' ' << participant;
    }

    // The sheet is still the one of the last case, pupil 22 looking at 23, so that case has to
    // stay last. A private chat neither hides the sheet nor shows a toast.
    ui.tap("privateChat");
    EXPECT_EQ(requested(), QStringList{"PRIVATECHAT 23"});
    EXPECT_TRUE(hides.empty() && toasts().isEmpty());
}

TEST_F(Operations, AreAnnouncedConfirmedAndHideThePanel)
{
    const std::tuple<const char*, int, int, const char*, const char*> cases[] = {
        {"controlVoice", NR_NORMAL, 0, "CONTROLMEDIA 22 open.mic", "mobileTipVoiceOn"},
        {"controlVoice", NR_NORMAL, NR_MIC_OPEN, "CONTROLMEDIA 22 close.mic", "mobileTipVoiceOff"},
        {"controlVedio", NR_NORMAL, 0, "CONTROLMEDIA 22 open.camera", "mobileTipVideoOn"},
        {"controlVedio", NR_NORMAL, NR_CAMERA_OPEN, "CONTROLMEDIA 22 close.camera", "mobileTipVideoOff"},
        {"setPresenter", NR_NORMAL, 0, "SETPRESENTER 22 authorize 127", "mobileTipPresenterOn"},
        {"setPresenter", NR_SLAVE, 0, "SETPRESENTER 22 authorize 0", "mobileTipPresenterOff"},
        {"remove", NR_NORMAL, 0, "REMOVE 22 Ann", "mobileTipRemoveSuc"},
    };
    // The recorders are cleared for each case but the toasts are not, so a new toast must take the
    // place of the one before.
    for (const auto& [control, role, status, request, toast] : cases) {
        operations.clear();
        hides.clear();
        panel.showFor({{PUPIL, role, status, "Ann"}, 4, 4});
        ui.tap(control, {0.5, 0.9});
        EXPECT_EQ(requested(), QStringList{request});
        EXPECT_EQ(toasts(), QStringList{localized(toast)});
        EXPECT_EQ(hides.size(), 1);
    }
}

TEST_F(Operations, RespectTheChannelLimitAndTheRecording)
{
    panel.showFor({{PUPIL}, 5, 0});
    ui.tap("controlVoice");
    EXPECT_EQ(toasts(), QStringList{localized("CannotOpenDeviceAnyMore")});
    Clock::advance(2s);

    // The host's devices stay open while the class is recorded, and his toggles go on saying so.
    config().enableRecord = true;
    panel.showFor({{HOST, NR_MASTER, NR_CAMERA_OPEN | NR_MIC_OPEN}});
    for (const char* toggle : {"controlVedio", "controlVoice"}) {
        ui.tap(toggle);
        EXPECT_TRUE(operations.empty() && toasts().isEmpty()) << toggle;
        EXPECT_EQ(hides.size(), 1) << toggle;
        EXPECT_TRUE(panel.property("cameraSelected").toBool() && panel.property("micSelected").toBool()) << toggle;
    }
    // Had the press before turned the toggle off in the sheet's own memory, this one would ask to
    // open the camera.
    ui.tap("controlVedio");
    EXPECT_TRUE(operations.empty()) << "a second press asked to open the open camera";
}

// A link that fails makes the host a new node while his sheet on his own row stays open.
TEST_F(Operations, TheHostsOwnSheetActsOnTheNodeHeIsAfterALostLink)
{
    constexpr int REJOINED = 30;
    panel.showFor({{HOST, NR_MASTER}});
    // The sheet was opened for node 20, but the request has to name 30, the node the host has
    // become.
    config().nodeID = config().hostID = REJOINED;
    ui.tap("controlVoice");
    EXPECT_EQ(requested(), QStringList{"CONTROLMEDIA 30 open.mic"});

    // The other way round: the sheet shows node 30 and the host is 20 again. If the recording rule
    // compared the two numbers, it would take the row for another person's and close the camera.
    config().enableRecord = true;
    panel.showFor({{REJOINED, NR_MASTER, NR_CAMERA_OPEN}});
    config().nodeID = config().hostID = HOST;
    operations.clear();
    ui.tap("controlVedio");
    EXPECT_TRUE(operations.empty()) << "the recording lost the host's camera";
}

TEST_F(Operations, ThePictureChoiceSurvivesAResize)
{
    Recorder pictures(panel, RCMainFrameEvent::NEW_PICTURE_PAGE);
    panel.showFor({.ifOperatePic = true});
    panel.setHeight(700);
    EXPECT_EQ(offered(), QStringList{"selectImgBtn"});
    ui.tap("selectCamBtn");
    EXPECT_EQ(pictures.at(0).pictureType, "SELECTCAMERA");
}

// The key that the meeting data gave the phone is no proof: the portal judges what was typed.
TEST_F(Operations, OnlyAKeyThatThePortalAcceptsApplies)
{
    LocalServers servers;
    servers.configureFor(UserType::Attendee, "Anna");
    config().hostKey = "Key";
    config().nodeID = PUPIL;
    panel.showFor({{PUPIL}});
    ui.tap("hostApply");
    ui.tap("closeBtn");
    EXPECT_FALSE(ui.has("passwordInput"));

    ui.tap("hostApply");
    // These are an empty key, the one held in config(), and the right one in capitals: the first
    // two show that nothing local is accepted, the last that case counts.
    for (const QString& wrong : {QString(""), QString("Key"), QString(Portal::DEMO_HOST_KEY).toUpper()}) {
        applyWith(wrong);
        EXPECT_EVENTUALLY(ui.property("passwordInput", "text").toString().isEmpty()) << wrong.toStdString();
        EXPECT_EQ(toasts().value(0), localized("mobileHostPasswordWrong")) << wrong.toStdString();
    }
    EXPECT_TRUE(operations.empty());

    servers.portal().http().stop();
    applyWith(Portal::DEMO_HOST_KEY);
    EXPECT_EVENTUALLY(ui.shows(localized("GrabHostNotChecked")));
    EXPECT_EQ(ui.property("passwordInput", "text"), Portal::DEMO_HOST_KEY) << "the key stays for another try";
    EXPECT_TRUE(operations.empty());

    // It listens on the same port again, so the client's address still holds and Return alone
    // sends the key left in the field.
    ASSERT_TRUE(servers.portal().http().listen(servers.portal().http().port()));
    ui.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(requested() == QStringList{"APPLYHOST 0"});
    EXPECT_EQ(toasts().value(0), localized("mobileTipHostOn"));
    EXPECT_FALSE(ui.has("passwordInput"));
}

} // namespace
} // namespace mirvala::test
