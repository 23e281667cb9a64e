#include "classroom/participants/RCUserList.h"
#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "foundation/Settings.h"
#include "protocol/pdu/PduCodec.h"
#include "runtime/Texts.h"
#include "support/ui/Items.h"
#include "support/ui/Ui.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

namespace mirvala::test {
namespace {

constexpr int SELF = 7, HOST = 4, PUPIL = 22, OTHER = 23;
using Row = RCUserListEvent;

RCNodeInfoRecordPdu person(int nodeId, const QString& name, int role = NR_NORMAL, int status = 0)
{
    return {.nodeId = nodeId, .name = name, .role = role, .status = status};
}

class DesktopUserList : public testing::Test {
protected:
    DesktopUserList()
    {
        Clock::setFrozen(true);
        config().nodeID = SELF;
        config().hostID = HOST;
        config().userRole = "host";
    }

    ~DesktopUserList() override
    {
        config().enableGift = false;
        config().enableRecord = false;
        config().classMode = 0;
        config().phoneUrl.clear();
        config().customer.clear();
        config().maxAudioChannels = config().maxVideoChannels = 5;
    }

    template <class List = RCUserList>
    List& open(const QString& role = "host")
    {
        config().userRole = role;
        if (list)
            list->prepareForQuit();
        List& shown = ui.show<List>();
        list = &shown;
        return shown;
    }

    void put(const RCNodeInfoRecordPdu& record)
    {
        list->updateUser({.item = std::make_shared<RCNodeInfoRecordPdu>(record)});
    }

    void fill(int count, int first = 100)
    {
        for (int number = 0; number < count; ++number)
            put(person(first + number, QString("Pupil %1").arg(number + 1)));
    }

    QList<int> shownNodes() const
    {
        QList<int> nodes;
        for (const NodeRecord& record : list->shownRows().records())
            nodes.append(record->nodeId);
        return nodes;
    }

    Ui ui{"desktop"};
    RCUserList* list = nullptr;
};

TEST_F(DesktopUserList, EachEditionsRowOffersWhatTheViewerMayDo)
{
    struct Case {
        const char* edition;
        const char* viewer;
        int nodeId;
        int role;
        QString expected;
        int classMode = 0; ///< 1 lets everybody switch the own microphone
    };
    // c camera enabled, m mic enabled, h chat, a authority, g grab host, s set host, p presenter box, r rights, k kick
    const Case cases[] = {
        {"classic", "host", PUPIL, NR_NORMAL, "c m h a s p r k"},
        {"classic", "host", SELF, NR_MASTER, "c m s p r"},
        {"classic", "normal", PUPIL, NR_NORMAL, "h a"},
        {"classic", "normal", SELF, NR_NORMAL, "a g"},
        {"classic", "normal", SELF, NR_NORMAL, "m a g", 1},
        {"classic", "invisible", SELF, NR_INVISIBLE, "a g", 1},
        {"webNew", "invisible", SELF, NR_INVISIBLE, "a g", 1},
        {"p2p", "normal", PUPIL, NR_NORMAL, ""},
        {"p2p", "normal", SELF, NR_NORMAL, "c m a g"},
        // An observer's own picture and sound would reach nobody.
        {"p2p", "invisible", SELF, NR_INVISIBLE, "a g"},
        {"p2p", "presenter", PUPIL, NR_NORMAL, "h a"},
        {"webNew", "host", SELF, NR_MASTER, "c m s p r"},
        {"webNew", "normal", HOST, NR_MASTER, "h a"},
        {"class", "host", PUPIL, NR_SLAVE, "c m h a s p r k"},
    };
    config().cameraControlPrivilege = config().micControlPrivilege = true;
    for (const Case& each : cases) {
        config().classMode = each.classMode;
        const QString edition = each.edition;
        RCUserList& shown = edition == "p2p"      ? open<RCUserListP2P>(each.viewer)
                            : edition == "webNew" ? open<RCUserListNew>(each.viewer)
                            : edition == "class"  ? open<RCUserListClass>(each.viewer)
                                                  : open<RCUserList>(each.viewer);
        put(person(each.nodeId, "Anna", each.role));
        const RowLook look = shown.lookOf(each.nodeId);
        QStringList offered;
        for (const auto& [flag, letter] : {std::pair{look.cameraEnabled, "c"},
                                           {look.micEnabled, "m"},
                                           {look.chatShown, "h"},
                                           {look.authorityShown, "a"},
                                           {look.grabHostShown, "g"},
                                           {look.setHostShown, "s"},
                                           {look.setPresenterShown, "p"},
                                           {look.rightsShown, "r"},
                                           {look.kickOutShown, "k"}}) {
            if (flag)
                offered.append(letter);
        }
        EXPECT_EQ(offered.join(' '), each.expected) << each.edition << " " << each.viewer << " " << each.nodeId;
    }
    config().cameraControlPrivilege = config().micControlPrivilege = false;
}

TEST_F(DesktopUserList, NamesCarryTheirRoleInEachEdition)
{
    open();
    put(person(HOST, "Li", NR_MASTER));
    put(person(PUPIL, "Ann", NR_SLAVE));
    EXPECT_EQ(list->lookOf(HOST).shownName, "Li (" + localized("UserHost") + ")");
    EXPECT_TRUE(list->lookOf(PUPIL).presenterTicked);
    EXPECT_EQ(list->lookOf(PUPIL).presenterTip, localized("DisablePresenter"));

    open<RCUserListP2P>();
    put(person(HOST, "Li", NR_MASTER));
    EXPECT_EQ(list->lookOf(HOST).shownName, "Li");
    EXPECT_EQ(list->lookOf(HOST).avatar, "hostMember");

    open<RCUserListNew>();
    put({.nodeId = PUPIL,
         .name = "Ann",
         .role = NR_NORMAL,
         .status = NR_SHAMLIVE_OPEN,
         .deviceType = 3,
         .liveType = 1});
    EXPECT_EQ(list->lookOf(PUPIL).deviceIcon, "padIcon");
    EXPECT_TRUE(list->lookOf(PUPIL).cameraOn && list->lookOf(PUPIL).micOn);
}

TEST_F(DesktopUserList, ANameShortOfRoomKeepsItsRole)
{
    setTextLocale("en_US");
    open<RCUserListNew>();
    list->setWidth(226);
    put(person(PUPIL, "Pupil A", NR_SLAVE));
    put(person(OTHER, "Alexandra Konstantinopoulou-Smythe", NR_ASSISTANT));
    put(person(30, "Bo"));
    put(person(31, "Maximiliana Wolkenstein", NR_ASSISTANT, NR_HAND_UP));
    Clock::advance(1s);
    // A hand raised later comes after the name, where it would have been from the start.
    put(person(30, "Bo", NR_NORMAL, NR_HAND_UP));
    put(person(PUPIL, "Pupil A", NR_SLAVE, NR_HAND_UP));
    Clock::advance(1s);
    EXPECT_GT(ui.bounds("row:Bo/hand").left(), ui.bounds("row:Bo/userName").left());
    EXPECT_GT(ui.bounds("row:Pupil A/hand").left(), ui.bounds("row:Pupil A/userName").right() - 1);

    const QString presenter = "Pupil A (" + localized("UserTeacher") + ")";
    const QString assistant = " (" + localized("UserAssistant") + ")";
    const auto name = [this](const QString& row) { return ui.property("row:" + row + "/userName", "text").toString(); };
    EXPECT_EQ(name("Pupil A"), presenter);
    EXPECT_FALSE(ui.property("row:Pupil A/userName", "truncated").toBool());
    // A name too long for any type is cut before its role, which stays whole; a plain name is cut at its end.
    const struct {
        QString row, whole, role;
    } cut[] = {{"Alexandra", "Alexandra Konstantinopoulou-Smythe", assistant},
               {"Maxim", "Maximiliana Wolkenstein", assistant}};
    for (const auto& each : cut) {
        const QString shown = name(each.row);
        EXPECT_TRUE(shown.endsWith("… " + each.role.mid(1)) && shown.startsWith(each.whole.left(5)))
            << qPrintable(shown);
        EXPECT_FALSE(ui.property("row:" + each.row + "/userName", "truncated").toBool()) << qPrintable(shown);
    }
    EXPECT_EQ(ui.property("row:Bo/userName", "elide").toString(), "ElideRight");
    // The tip gives the whole name.
    ui.hover("row:Alexandra/userName");
    settle(700ms);
    EXPECT_TRUE(ui.shows("Alexandra Konstantinopoulou-Smythe" + assistant));
    ui.screenshot("desktop-userlist-narrow");
}

// A name written right to left stands by its avatar like any other, with its role after it.
TEST_F(DesktopUserList, ARightToLeftNameReadsFromTheLeftWithItsRoleAfterIt)
{
    setTextLocale("en_US");
    open<RCUserListNew>();
    list->setWidth(226);
    put(person(PUPIL, "محمد عبد الرحمن", NR_ASSISTANT));
    put(person(OTHER, "דנה"));
    put(person(30, "سلمى بنت خالد بن الوليد المخزومية القرشية", NR_ASSISTANT));
    // Adlam is written beyond the basic plane: each of its letters is two units.
    put(person(31, "𞤀𞤣𞤢𞤥𞤢 𞤄𞤢𞤤𞤣𞤫", NR_ASSISTANT));
    Clock::advance(1s);
    // The role's opening bracket is drawn to the right of every letter of the name, whole or cut.
    const auto roleIsRightOfTheName = [](const QString& shown) {
        QTextLayout layout(shown);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const qsizetype role = shown.lastIndexOf('(');
        for (qsizetype at = 0; at < role; ++at) {
            const bool pair = shown[at].isHighSurrogate() && shown[at + 1].isLowSurrogate();
            const auto letter =
                QChar::direction(pair ? QChar::surrogateToUcs4(shown[at], shown[at + 1]) : shown[at].unicode());
            if ((letter == QChar::DirAL || letter == QChar::DirR) && line.cursorToX(at) > line.cursorToX(role))
                return false;
        }
        return true;
    };
    for (const QString row :
         {"row:محمد/userName", "row:דנה/userName", "row:سلمى/userName", "row:𞤀𞤣𞤢𞤥𞤢/userName"}) {
        const QString shown = ui.property(row, "text").toString();
        EXPECT_FALSE(shown.isRightToLeft()) << qPrintable(shown);
        EXPECT_EQ(ui.property(row, "effectiveHorizontalAlignment").toString(), "AlignLeft") << qPrintable(shown);
    }
    for (const QString row : {"row:محمد/userName", "row:سلمى/userName", "row:𞤀𞤣𞤢𞤥𞤢/userName"}) {
        const QString shown = ui.property(row, "text").toString();
        EXPECT_TRUE(shown.endsWith(" (" + localized("UserAssistant") + ")")) << qPrintable(shown);
        EXPECT_TRUE(roleIsRightOfTheName(shown)) << qPrintable(shown);
    }
}

// A name is the participant's own text: the tip of a cut one draws what was written, never markup or entities.
TEST_F(DesktopUserList, TheTipOfACutNameShowsItAsWritten)
{
    open<RCUserListNew>();
    list->setWidth(226);
    const QString written = "<b>Eve</b> &amp; Konstantinopoulou";
    put(person(PUPIL, written));
    Clock::advance(1s);
    ASSERT_TRUE(ui.property("row:Konstantinopoulou/userName", "text").toString() != written ||
                ui.property("row:Konstantinopoulou/userName", "truncated").toBool());
    ui.hover("row:Konstantinopoulou/userName");
    settle(700ms);

    EXPECT_EVENTUALLY(tipMismatch(written).isEmpty()) << qPrintable(tipMismatch(written));
}

TEST_F(DesktopUserList, TheClassListsIconEntryIsNamedByItsTip)
{
    setTextLocale("en_US");
    open<RCUserListClass>();
    put(person(PUPIL, "Ann"));
    Clock::advance(1s);
    ui.tap("row:Ann/authority");
    ui.hover("chat");
    Clock::advance(1s);
    EXPECT_TRUE(ui.shows(localized("userListPrivateChat")));
}

// The button that opens a row's actions wears the look of its list's own edition: the class edition has its own,
// the other lists the classic one.
TEST_F(DesktopUserList, TheActionsButtonWearsTheLookOfItsEdition)
{
    for (const QString edition : {"classic", "class", "webNew"}) {
        const QString name = "Ann of " + edition;
        edition == "webNew" ? open<RCUserListNew>() : edition == "class" ? open<RCUserListClass>() : open<RCUserList>();
        put(person(PUPIL, name));
        Clock::advance(1s);
        EXPECT_EQ(ui.property("row:" + name + "/authority", "skin").toString(),
                  QString(edition == "class" ? "oskarel/AuthorityButtonSkin" : "live/AuthorityButtonSkin"))
            << qPrintable(edition);
    }
}

// A row's avatar, device mark, hand, toggles and buttons, and the entries of its menus, show the pointing hand; its
// name shows the arrow.
TEST_F(DesktopUserList, EveryControlOfARowShowsThePointingHand)
{
    config().cameraControlPrivilege = config().micControlPrivilege = true;
    open<RCUserListNew>();
    RCNodeInfoRecordPdu ann = person(PUPIL, "Ann", NR_NORMAL, NR_HAND_UP);
    ann.deviceType = 3;
    ann.userData = encodePdu(RCNodeInfoUserDataPdu{"", "ann.li", ""});
    put(ann);
    Clock::advance(1s);
    const auto shapeOver = [&](const QString& path) {
        ui.hover(path);
        return ui.stage().cursor().shape();
    };
    for (const char* control : {"head", "deviceTypeIcon", "hand", "mic", "authority", "callOut"})
        EXPECT_EQ(shapeOver(QString("row:Ann/") + control), Qt::PointingHandCursor) << control;
    EXPECT_EQ(shapeOver("row:Ann/userName"), Qt::ArrowCursor);

    ui.tap("row:Ann/authority");
    ui.waitFor("kickOut");
    EXPECT_EQ(shapeOver("kickOut"), Qt::PointingHandCursor);
    ui.tap("row:Ann/authority");
    ui.tap("row:Ann/callOut");
    ui.waitFor("callSkype");
    EXPECT_EQ(shapeOver("callSkype"), Qt::PointingHandCursor);
    config().cameraControlPrivilege = config().micControlPrivilege = false;
}

TEST_F(DesktopUserList, TheMicrophoneLevelStepsAtItsThresholds)
{
    const std::pair<double, int> cases[] = {{80, 7}, {79.9, 6}, {65, 6}, {50, 5}, {35, 4},     {20, 3},
                                            {1, 2},  {0.99, 1}, {0, 1},  {-1, 1}, {qQNaN(), 1}};
    for (const auto& [level, step] : cases)
        EXPECT_EQ(RCUserListItemRender::micStepOf(level), step) << level;
}

TEST_F(DesktopUserList, LevelsReachTheFirstRowsOfEachList)
{
    for (const bool isClassList : {false, true}) {
        isClassList ? open<RCUserListClass>() : open<RCUserList>();
        fill(70);
        Clock::advance(1s);
        const QList<int> nodes = shownNodes();
        ChainTable<RCMicLevelInfo>::Reader meter{config().micLevelChainTable};
        while (meter.next()) {
        }
        config().micLevelChainTable.add({nodes[30], 90});
        config().micLevelChainTable.add({nodes[60], 90});
        config().micLevelChainTable.add({nodes[5], 40});
        Clock::advance(200ms);
        int seenByMeter = 0;
        while (meter.next())
            ++seenByMeter;
        EXPECT_EQ(seenByMeter, 3) << "the list reads the levels and leaves them to the other readers";
        const auto step = [&](int position) {
            return list->rows()->index(position, 0).data(ParticipantRows::MicStepRole).toInt();
        };
        EXPECT_EQ(step(5), 4);
        EXPECT_EQ(step(30), isClassList ? 1 : 7);
        EXPECT_EQ(step(60), 1);
        EXPECT_EQ(list->skins()["micSet"], isClassList ? "P2P" : "live");

        // A raised hand takes the sixty-first row to the top and pushes the fiftieth beyond the first fifty.
        put({.nodeId = nodes[60], .name = "Raised", .role = NR_NORMAL, .status = NR_HAND_UP, .handUpTime = 1});
        config().micLevelChainTable.add({nodes[60], 90});
        config().micLevelChainTable.add({nodes[49], 90});
        Clock::advance(200ms);
        EXPECT_EQ(step(0), 7);
        EXPECT_EQ(step(50), 1);
    }
}

TEST_F(DesktopUserList, AMicrophoneBeyondTheLimitIsRefusedAndTheNextOneAfterAClosingGoesThrough)
{
    config().maxAudioChannels = 5;
    open();
    for (int nodeId = 10; nodeId < 15; ++nodeId)
        put(person(nodeId, "Open", NR_NORMAL, NR_MIC_OPEN));
    put(person(PUPIL, "Zoe"));
    Recorder<Row> asked(*list, Row::DEVICE_ACTION);

    ui.tap("row:Zoe/mic");
    Clock::advance(1s);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(list->audioDeviceOpened(PUPIL));
    EXPECT_TRUE(ui.shows(localized("CannotOpenDeviceAnyMore")));
    // The refusal stands over the row that asked.
    EXPECT_NEAR(ui.bounds("Alert").center().y(), ui.bounds("row:Zoe").center().y(), 2);
    ui.tap("Alert/ok");

    put(person(10, "Open"));
    ui.tap("row:Zoe/mic");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].cmd, "open.mic");
    EXPECT_TRUE(asked[0].micOpened);
    EXPECT_EQ(list->users().countWithStatus(NR_MIC_OPEN), 5);
}

// The one-to-one list does not read a row again whose participant did not change: a pupil who becomes host finds the
// toggles of the others enabled, and they say, to her and to a screen reader, what a click does.
TEST_F(DesktopUserList, TogglesThatANewHostMaySwitchSayWhatAClickDoes)
{
    open<RCUserListP2P>("normal");
    put(person(SELF, "Me"));
    put(person(PUPIL, "Ann", NR_NORMAL, NR_MIC_OPEN));
    Clock::advance(1s);
    ASSERT_EQ(list->lookOf(PUPIL).cameraTip, "");

    config().userRole = "host";
    list->followRole();
    const RowLook look = list->lookOf(PUPIL);
    EXPECT_TRUE(look.cameraEnabled);
    EXPECT_EQ(look.cameraTip, localized("OpenOtherCamera"));
    EXPECT_EQ(look.micTip, localized("CloseOtherMic"));
    EXPECT_EQ(ui.property("row:Ann/mic", "description").toString(), localized("CloseOtherMic"));
}

TEST_F(DesktopUserList, HandsRolesAndPrivateChatsGoOutOnlyFromThoseWhoMayAsk)
{
    struct Case {
        const char* viewer;
        bool p2p;
        std::function<void(RCUserList&)> click;
        QString expected; ///< the types raised
    };
    const Case cases[] = {
        {"host", false, [](RCUserList& shown) { shown.handClicked(PUPIL); }, "HAND_DOWN"},
        {"normal", false, [](RCUserList& shown) { shown.handClicked(PUPIL); }, ""},
        {"normal", false, [](RCUserList& shown) { shown.handClicked(SELF); }, "HAND_DOWN"},
        {"host", false, [](RCUserList& shown) { shown.setHostClicked(PUPIL); }, "SET_HOST"},
        {"normal", false, [](RCUserList& shown) { shown.grabHostClicked(SELF); }, "GRAB_HOST"},
        {"normal", false, [](RCUserList& shown) { shown.rowDoubleClicked(PUPIL); }, "PRIVATE_CHAT"},
        {"normal", false, [](RCUserList& shown) { shown.rowDoubleClicked(SELF); }, ""},
        {"host", true, [](RCUserList& shown) { shown.rowDoubleClicked(PUPIL); }, ""},
    };
    for (const Case& each : cases) {
        RCUserList& shown = each.p2p ? open<RCUserListP2P>(each.viewer) : open<RCUserList>(each.viewer);
        put(person(SELF, "Me", NR_NORMAL, NR_HAND_UP));
        put(person(PUPIL, "Ann", NR_NORMAL, NR_HAND_UP));
        QStringList raised;
        for (const Topic<Row> type : {Row::HAND_DOWN, Row::SET_HOST, Row::GRAB_HOST, Row::PRIVATE_CHAT})
            shown.listen(type, &shown, [&raised, type] { raised.append(QString::fromLatin1(type.name)); });
        each.click(shown);
        EXPECT_EQ(raised.join(' '), each.expected) << each.viewer << " " << each.expected.toStdString();
    }
}

// With the keyboard alone a row's menu opens on Space with the keys in it, and gives them back to its button when
// it closes, by Escape or by a choice.
TEST_F(DesktopUserList, ARowsMenuTakesTheKeysAndGivesThemBackToItsButton)
{
    open("host");
    put(person(SELF, "Me", NR_MASTER));
    put(person(PUPIL, "Ann", NR_NORMAL));
    std::vector<int> chats;
    list->listen(Row::PRIVATE_CHAT, list, [&chats](const Row& row) { chats.push_back(row.node_id); });
    const auto hasKeys = [this](const QString& path) { return ui.property(path, "activeFocus").toBool(); };
    for (int presses = 0; presses < 40 && !hasKeys("row:Ann/authority"); ++presses)
        ui.press(Qt::Key_Tab);
    ASSERT_TRUE(hasKeys("row:Ann/authority"));

    ui.press(Qt::Key_Space);
    ASSERT_TRUE(ui.has("chat"));
    ui.press(Qt::Key_Tab);
    EXPECT_TRUE(hasKeys("chat"));
    ui.press(Qt::Key_Escape);
    EXPECT_FALSE(ui.has("chat"));
    EXPECT_TRUE(hasKeys("row:Ann/authority"));

    // The menu opens again on the entry that had the keys last.
    ui.press(Qt::Key_Space);
    for (int presses = 0; presses < 8 && !hasKeys("chat"); ++presses)
        ui.press(Qt::Key_Tab);
    ASSERT_TRUE(hasKeys("chat"));
    ui.press(Qt::Key_Space);
    EXPECT_EQ(chats, std::vector<int>{PUPIL});
    EXPECT_FALSE(ui.has("chat"));
    EXPECT_TRUE(hasKeys("row:Ann/authority"));
}

// A teacher at the keyboard goes down the rows as they stand, not in the order in which the list first made them,
// and sees on which of them the keys are, the microphone included.
TEST_F(DesktopUserList, TheKeysGoDownTheRowsAsShownAndShowWhereTheyAre)
{
    open("host");
    put(person(SELF, "Me", NR_MASTER));
    Clock::advance(1s);
    for (const int nodeId : {100, 101, 102, 103}) {
        put(person(nodeId, QString("Pupil %1").arg(nodeId)));
        Clock::advance(1s);
        ui.waitFor(QString("row:Pupil %1").arg(nodeId));
    }
    put({.nodeId = 103, .name = "Pupil 103", .role = NR_NORMAL, .status = NR_HAND_UP, .handUpTime = 5});
    Clock::advance(1s);
    ui.waitFor("row:Pupil 103/hand");
    put(person(103, "Pupil 103"));
    Clock::advance(1s);
    put(person(102, "Pupil 102", NR_SLAVE));
    Clock::advance(1s);
    ui.waitFor("row:Pupil 102 (" + localized("UserTeacher") + ")");
    settle();

    const auto rowWithKeys = [this]() -> QQuickItem* {
        for (QQuickItem* item = list->window()->activeFocusItem(); item; item = item->parentItem()) {
            if (item->objectName() == "row")
                return item;
        }
        return nullptr;
    };
    QStringList rows;
    bool micFocusShown = false, micHadKeys = false;
    for (int presses = 0; presses < 60 && rows.size() < 5; ++presses) {
        ui.press(Qt::Key_Tab);
        QQuickItem* focused = list->window()->activeFocusItem();
        if (focused && focused->objectName() == "mic" && !micHadKeys) {
            micHadKeys = true;
            const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
                for (QQuickItem* layer : item->childItems()) {
                    if (layer->isVisible() && layer->property("name").toString().contains("MicLevel"))
                        micFocusShown = layer->property("hovered").toBool();
                    look(layer);
                }
            };
            look(focused);
        }
        const QQuickItem* row = rowWithKeys();
        const QString name = row ? row->property("look").value<RowLook>().name : QString();
        if (!name.isEmpty() && (rows.isEmpty() || rows.last() != name))
            rows.append(name);
    }
    EXPECT_EQ(rows, (QStringList{"Pupil 102", "Me", "Pupil 100", "Pupil 101", "Pupil 103"}));
    EXPECT_TRUE(micHadKeys);
    EXPECT_TRUE(micFocusShown);
}

TEST_F(DesktopUserList, TheNewRowsAskAboutAReplayBeforeDeviceAndHostChanges)
{
    config().isOpenShamLive = true;
    open<RCUserListNew>();
    put(person(PUPIL, "Ann", NR_NORMAL, NR_MIC_OPEN));
    Recorder<Row> prompts(*list, Row::CLOSE_SHAMLIVE_PROMPT);
    Recorder<Row> devices(*list, Row::DEVICE_ACTION);
    list->micClicked(PUPIL);
    list->setHostClicked(PUPIL);
    EXPECT_EQ(prompts.size(), 2);
    EXPECT_TRUE(devices.empty());
    EXPECT_TRUE(list->audioDeviceOpened(PUPIL));
    config().isOpenShamLive = false;
}

TEST_F(DesktopUserList, TheHostsOwnRecordedDevicesAskAboutTheRecordingFirst)
{
    config().enableRecord = true;
    config().hostID = SELF;
    open();
    put(person(SELF, "Me", NR_MASTER, NR_CAMERA_OPEN));
    put(person(PUPIL, "Ann", NR_NORMAL, NR_CAMERA_OPEN));
    Recorder<Row> prompts(*list, Row::CLOSE_CAMERA_MIC);
    Recorder<Row> devices(*list, Row::DEVICE_ACTION);

    list->cameraClicked(SELF);
    list->cameraClicked(PUPIL);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].cmd, "close.camera");
    EXPECT_TRUE(list->videoDeviceOpened(SELF));
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0].node_id, PUPIL);
    config().hostID = HOST;
}

TEST_F(DesktopUserList, RightsAreGrantedByTheHostAndRememberedForEachParticipant)
{
    open();
    put(person(PUPIL, "Ann"));
    put(person(OTHER, "Bo"));
    Recorder<Row> granted(*list, Row::AUTHORIZE);
    list->annotateChanged(PUPIL, true);
    list->shareDocChanged(PUPIL, true);
    list->annotateChanged(PUPIL, false);
    list->presenterChanged(PUPIL, true);
    EXPECT_TRUE(list->lookOf(PUPIL).rightsLocked);
    list->presenterChanged(PUPIL, false);
    list->annotateChanged(OTHER, true);

    std::vector<QString> values;
    std::ranges::transform(granted, std::back_inserter(values), &Row::name);
    EXPECT_EQ(values, (std::vector<QString>{"1", "3", "2", "127", "0", "1"}));
    EXPECT_FALSE(list->lookOf(PUPIL).annotateTicked);

    open("normal");
    put(person(PUPIL, "Ann"));
    Recorder<Row> refused(*list, Row::AUTHORIZE);
    list->annotateChanged(PUPIL, true);
    EXPECT_TRUE(refused.empty());
    EXPECT_FALSE(list->lookOf(PUPIL).rightsShown);
}

// The host makes Ann presenter from her row and then Bo from his: Ann's role goes to Bo, and with it the rights that
// her presenter box had ticked and locked.
TEST_F(DesktopUserList, APresenterWhoseRoleGoesElsewhereHasHerRightsBoxesFreed)
{
    open();
    put(person(PUPIL, "Ann"));
    put(person(OTHER, "Bo", NR_NORMAL, NR_HAND_UP));
    Recorder<Row> granted(*list, Row::AUTHORIZE);
    list->presenterChanged(PUPIL, true);
    // Her own record comes back before the grant has reached her: the boxes stay as the host ticked them.
    put(person(PUPIL, "Ann", NR_NORMAL, NR_HAND_UP));
    Clock::advance(2s);
    EXPECT_TRUE(list->lookOf(PUPIL).rightsLocked);
    put(person(PUPIL, "Ann", NR_SLAVE));
    EXPECT_TRUE(list->lookOf(PUPIL).rightsLocked);

    list->presenterChanged(OTHER, true);
    put(person(OTHER, "Bo", NR_SLAVE));
    put(person(PUPIL, "Ann"));
    const RowLook ann = list->lookOf(PUPIL);
    EXPECT_FALSE(ann.presenterTicked);
    EXPECT_FALSE(ann.rightsLocked);
    EXPECT_FALSE(ann.annotateTicked);
    EXPECT_FALSE(ann.shareDocTicked);
    EXPECT_TRUE(list->lookOf(OTHER).rightsLocked);

    // What the host grants her now is that right alone.
    list->annotateChanged(PUPIL, true);
    std::vector<QString> values;
    std::ranges::transform(granted, std::back_inserter(values), &Row::name);
    EXPECT_EQ(values, (std::vector<QString>{"127", "127", "1"}));
}

// An assistant whom a box made presenter goes back to assisting when the role goes to a pupil. Her row then claims
// no role and no rights that she lacks, so that the next box ticked for her grants and does not take back.
// The host and assistants keep whatever their presenter box showed before; a box that has shown nobody yet is
// unticked, and its caption and tip must still say what ticking it does.
TEST_F(DesktopUserList, ThePresenterBoxOfAnAssistantsFirstRowSaysWhatItDoes)
{
    setTextLocale("en_US");
    const auto firstLook = [this](int role) {
        put(person(PUPIL, "Ann", role));
        return list->lookOf(PUPIL);
    };
    for (const int role : {NR_ASSISTANT, NR_MASTER}) {
        SCOPED_TRACE(role);
        open();
        RowLook ann = firstLook(role);
        EXPECT_FALSE(ann.presenterTicked);
        EXPECT_EQ(ann.presenterTip, localized("AuthPresenter"));
        open<RCUserListNew>();
        EXPECT_EQ(firstLook(role).presenterTip, localized("AuthPresenter"));
        open<RCUserListClass>();
        ann = firstLook(role);
        EXPECT_FALSE(ann.presenterTicked);
        EXPECT_EQ(ann.presenterTip, localized("AuthPresenterClass"));
    }
}

// The host lends the role to an assistant and takes it back with the same box: the box offers the role again.
TEST_F(DesktopUserList, AnAssistantWhosePresenterBoxIsUntickedIsOfferedTheRoleAgain)
{
    setTextLocale("en_US");
    for (const bool oskarel : {false, true}) {
        SCOPED_TRACE(oskarel ? "class list" : "list");
        oskarel ? open<RCUserListClass>() : open();
        const QString offer = localized(oskarel ? "AuthPresenterClass" : "AuthPresenter");
        put(person(PUPIL, "Ann", NR_ASSISTANT));
        list->presenterChanged(PUPIL, true);
        put(person(PUPIL, "Ann", NR_SLAVE));
        EXPECT_NE(list->lookOf(PUPIL).presenterTip, offer);
        list->presenterChanged(PUPIL, false);
        put(person(PUPIL, "Ann", NR_ASSISTANT));
        const RowLook ann = list->lookOf(PUPIL);
        EXPECT_FALSE(ann.presenterTicked);
        EXPECT_EQ(ann.presenterTip, offer);
    }
}

TEST_F(DesktopUserList, AnAssistantWhoseLentRoleGoesElsewhereHasHerRowFreed)
{
    for (const bool byPresenterBox : {false, true}) {
        SCOPED_TRACE(byPresenterBox ? "presenter box" : "annotate box");
        open();
        put(person(PUPIL, "Ann", NR_ASSISTANT));
        put(person(OTHER, "Bo"));
        Recorder<Row> granted(*list, Row::AUTHORIZE);
        byPresenterBox ? list->presenterChanged(PUPIL, true) : list->annotateChanged(PUPIL, true);
        put(person(PUPIL, "Ann", NR_SLAVE));
        EXPECT_TRUE(list->lookOf(PUPIL).presenterTicked);
        EXPECT_TRUE(list->lookOf(PUPIL).rightsLocked);

        list->shareDocChanged(OTHER, true);
        put(person(OTHER, "Bo", NR_SLAVE));
        put(person(PUPIL, "Ann", NR_ASSISTANT));
        const RowLook ann = list->lookOf(PUPIL);
        EXPECT_FALSE(ann.presenterTicked);
        EXPECT_EQ(ann.presenterTip, localized("AuthPresenter"));
        EXPECT_FALSE(ann.rightsLocked);
        EXPECT_FALSE(ann.annotateTicked);
        EXPECT_FALSE(ann.shareDocTicked);

        list->annotateChanged(PUPIL, !ann.annotateTicked);
        ASSERT_EQ(granted.size(), 3u);
        EXPECT_EQ(granted.back().name, "1");
    }
}

// Ann was made presenter before this host came (by a host who then lost his link, or by the first of two logins). Her
// single rights boxes must not read as rights she lacks: ticking one would send her that right alone, and so end her
// presenting.
TEST_F(DesktopUserList, APresenterMadeBeforeTheHostCameHasHerRightsBoxesLocked)
{
    for (const QString edition : {"classic", "webNew", "class"}) {
        SCOPED_TRACE(edition.toStdString());
        edition == "webNew" ? open<RCUserListNew>() : edition == "class" ? open<RCUserListClass>() : open<RCUserList>();
        put(person(PUPIL, "Ann", NR_SLAVE));
        RowLook ann = list->lookOf(PUPIL);
        EXPECT_TRUE(ann.presenterTicked);
        EXPECT_TRUE(ann.rightsLocked);
        EXPECT_TRUE(ann.annotateTicked);
        EXPECT_TRUE(ann.shareDocTicked);

        // Her role ends elsewhere: the boxes come free, and what the host grants next is that right alone.
        put(person(PUPIL, "Ann"));
        ann = list->lookOf(PUPIL);
        EXPECT_FALSE(ann.rightsLocked);
        EXPECT_FALSE(ann.annotateTicked);
        Recorder<Row> granted(*list, Row::AUTHORIZE);
        list->annotateChanged(PUPIL, true);
        put(person(PUPIL, "Ann", NR_SLAVE));
        list->presenterChanged(PUPIL, false);
        std::vector<QString> values;
        std::ranges::transform(granted, std::back_inserter(values), &Row::name);
        EXPECT_EQ(values, (std::vector<QString>{"1", "0"}));
    }
}

// A Quobel host's rows offer no presenter box: the rights boxes that made a pupil presenter are the only way to take
// the role back, so they stay free. Ann, made presenter by a tick, is unticked; Bo, who was presenting before this
// host came, shows both rights, and loses the role once both are unticked.
TEST_F(DesktopUserList, AQuobelHostTakesThePresentersRoleBackWithTheRightsBoxes)
{
    config().customer = Config::customerQuobel;
    open<RCUserListNew>();
    put(person(PUPIL, "Ann"));
    put(person(OTHER, "Bo", NR_SLAVE));
    RowLook bo = list->lookOf(OTHER);
    EXPECT_FALSE(bo.setPresenterShown);
    EXPECT_FALSE(bo.rightsLocked);
    EXPECT_TRUE(bo.annotateTicked);
    EXPECT_TRUE(bo.shareDocTicked);

    Recorder<Row> granted(*list, Row::AUTHORIZE);
    list->shareDocChanged(OTHER, false);
    put(person(OTHER, "Bo", NR_SLAVE));
    EXPECT_FALSE(list->lookOf(OTHER).shareDocTicked);
    list->annotateChanged(OTHER, false);

    list->annotateChanged(PUPIL, true);
    put(person(OTHER, "Bo"));
    put(person(PUPIL, "Ann", NR_SLAVE));
    RowLook ann = list->lookOf(PUPIL);
    EXPECT_FALSE(ann.rightsLocked);
    EXPECT_TRUE(ann.annotateTicked);
    EXPECT_FALSE(ann.shareDocTicked);
    list->annotateChanged(PUPIL, false);
    // Until her role ends the boxes stay as the host left them.
    put(person(PUPIL, "Ann", NR_SLAVE));
    EXPECT_FALSE(list->lookOf(PUPIL).annotateTicked);
    put(person(PUPIL, "Ann"));
    bo = list->lookOf(OTHER);
    EXPECT_FALSE(bo.annotateTicked);
    EXPECT_FALSE(bo.shareDocTicked);

    std::vector<QString> values;
    std::ranges::transform(granted, std::back_inserter(values), &Row::name);
    EXPECT_EQ(values, (std::vector<QString>{"1", "0", "1", "0"}));
}

// The host makes Ann presenter on a link that is lost before the roster shows it. Back in the class, her boxes show
// what the server says: free and unticked if the grant never arrived, locked if it did; a presenter whom the roster
// had shown stays locked.
TEST_F(DesktopUserList, APresenterGrantLostWithTheLinkLeavesNoBoxesTicked)
{
    struct Case {
        const char* what;
        bool shownBefore;
        int roleAfter;
        bool locked;
    };
    for (const Case& c : {Case{"lost", false, NR_NORMAL, false}, Case{"arrived", false, NR_SLAVE, true},
                          Case{"shown", true, NR_SLAVE, true}}) {
        SCOPED_TRACE(c.what);
        open();
        put(person(PUPIL, "Ann"));
        list->presenterChanged(PUPIL, true);
        if (c.shownBefore)
            put(person(PUPIL, "Ann", NR_SLAVE));
        list->removeAllUser();
        put(person(PUPIL, "Ann", c.roleAfter));
        Clock::advance(2s);
        const RowLook ann = list->lookOf(PUPIL);
        EXPECT_EQ(ann.presenterTicked, c.locked);
        EXPECT_EQ(ann.rightsLocked, c.locked);
        EXPECT_EQ(ann.annotateTicked, c.locked);
        EXPECT_EQ(ann.shareDocTicked, c.locked);
    }
    // What the host grants after a lost grant is that right alone.
    open();
    put(person(PUPIL, "Ann"));
    list->presenterChanged(PUPIL, true);
    list->removeAllUser();
    put(person(PUPIL, "Ann"));
    Recorder<Row> granted(*list, Row::AUTHORIZE);
    list->shareDocChanged(PUPIL, true);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted.front().name, "2");
}

// Any right makes Ann presenter, so a single box ticked on a link that is lost before the roster shows her presenting
// is a lost grant too: back in the class she holds nothing, and her boxes say so. Had the grant arrived, the roster
// shows her presenting and the boxes lock. The next box that the host ticks sends its right, not a take-back.
TEST_F(DesktopUserList, SingleRightsLostWithTheLinkLeaveNoBoxesTicked)
{
    struct Case {
        const char* what;
        bool annotate;
        bool shareDoc;
        bool presenter;
        int roleAfter;
    };
    for (const Case& c :
         {Case{"annotate", true, false, false, NR_NORMAL}, Case{"share", false, true, false, NR_NORMAL},
          Case{"both", true, true, false, NR_NORMAL}, Case{"both, then presenter", true, true, true, NR_NORMAL},
          Case{"annotate arrived", true, false, false, NR_SLAVE}}) {
        SCOPED_TRACE(c.what);
        open();
        put(person(PUPIL, "Ann"));
        if (c.annotate)
            list->annotateChanged(PUPIL, true);
        if (c.shareDoc)
            list->shareDocChanged(PUPIL, true);
        if (c.presenter)
            list->presenterChanged(PUPIL, true);
        list->removeAllUser();
        put(person(PUPIL, "Ann", c.roleAfter));
        Clock::advance(2s);
        const bool presents = c.roleAfter == NR_SLAVE;
        const RowLook ann = list->lookOf(PUPIL);
        EXPECT_EQ(ann.presenterTicked, presents);
        EXPECT_EQ(ann.rightsLocked, presents);
        EXPECT_EQ(ann.annotateTicked, presents);
        EXPECT_EQ(ann.shareDocTicked, presents);
        if (presents)
            continue;

        Recorder<Row> granted(*list, Row::AUTHORIZE);
        list->annotateChanged(PUPIL, !ann.annotateTicked);
        ASSERT_EQ(granted.size(), 1u);
        EXPECT_EQ(granted.front().name, "1");
    }
}

TEST_F(DesktopUserList, GiftCountsBelongToTheirParticipant)
{
    config().enableGift = true;
    open();
    put(person(SELF, "Me", NR_MASTER));
    put(person(PUPIL, "Ann"));
    Recorder<Row> published(*list, Row::UPDATE_GIFT_STATUS);
    config().selfFlowerGiftNum = 1;
    Clock::advance(3s);
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published[0].node_id, SELF);
    EXPECT_EQ(list->flowerNum(SELF), 1);
    EXPECT_EQ(list->lookOf(SELF).height, 50);

    list->onUpdateNodeGift(PUPIL, 3, 2);
    EXPECT_FALSE(list->updateGift(PUPIL, 3, 2));
    EXPECT_TRUE(list->updateGift(PUPIL, -1, 5));
    EXPECT_EQ(list->eggNum(PUPIL), 5);
    EXPECT_EQ(list->lookOf(PUPIL).flowers, "3");
    EXPECT_EQ(list->lookOf(OTHER).flowers, "");
    config().selfFlowerGiftNum = 0;
}

// The host sends his counts as they change, and again to newcomers only when he has any: one who came in after a
// count of nought has heard none and must see nought, as those who came before him do.
TEST_F(DesktopUserList, TheHostsRowCountsNoughtUntilGiftsAreHeardOf)
{
    config().enableGift = true;
    for (const char* edition : {"classic", "webNew", "p2p"}) {
        const QString name = edition;
        name == "p2p"      ? open<RCUserListP2P>("normal")
        : name == "webNew" ? open<RCUserListNew>("normal")
                           : open<RCUserList>("normal");
        put(person(HOST, "Li", NR_MASTER));
        put(person(SELF, "Me"));
        Clock::advance(2s);
        ui.waitFor("flowerLabel");
        EXPECT_EQ(ui.texts("flowerLabel"), QStringList{"0"}) << edition;
        EXPECT_EQ(ui.texts("eggLabel"), QStringList{"0"}) << edition;

        list->onUpdateNodeGift(HOST, 2, 1);
        EXPECT_EQ(list->lookOf(HOST).flowers, "2") << edition;
        EXPECT_EQ(list->lookOf(HOST).eggs, "1") << edition;
    }
}

// A long class sees hundreds of pupils come and go; what the list noted for each goes with them, and a lost link,
// after which the same people come back under the same ids, keeps it.
TEST_F(DesktopUserList, WhatIsNotedForAParticipantLeavesWithThem)
{
    config().enableGift = true;
    open();
    put(person(PUPIL, "Ann"));
    list->updateGift(PUPIL, 3, 2);
    for (int node = 1000; node < 1300; ++node) {
        put(person(node, "Kid"));
        list->updateGift(node, 4, 1);
        list->annotateChanged(node, true);
        list->deleteUser({.item = node});
    }
    Clock::advance(2s);
    for (const int node : {1000, 1150, 1299}) {
        EXPECT_EQ(list->flowerNum(node), 0) << node;
        EXPECT_EQ(list->eggNum(node), 0) << node;
    }

    list->removeAllUser();
    put(person(PUPIL, "Ann"));
    Clock::advance(2s);
    EXPECT_EQ(list->flowerNum(PUPIL), 3);
    EXPECT_EQ(list->lookOf(PUPIL).flowers, "3");
}

TEST_F(DesktopUserList, TheSearchFindsBeyondTheWindowAndSurvivesARefresh)
{
    open("normal");
    fill(300);
    put(person(SELF, "anna"));
    Clock::advance(1s);
    EXPECT_EQ(list->shownRows().size(), 100);

    list->showSearch(true);
    ui.type("search", "Pupil 250");
    EXPECT_EQ(shownNodes(), QList<int>{349});
    EXPECT_TRUE(ui.has("closeButton"));

    list->setSearchText("an");
    EXPECT_EQ(shownNodes(), QList<int>{SELF});
    put(person(104, "Jan"));
    EXPECT_EQ(shownNodes(), QList<int>{SELF});
    Clock::advance(1s);
    EXPECT_EQ(shownNodes(), (QList<int>{SELF, 104}));

    // A pupil found beyond the window who leaves goes from the result: no row is left for the host to act on.
    list->setSearchText("Pupil 25");
    ASSERT_TRUE(shownNodes().contains(349));
    list->deleteUser({.item = 349});
    Clock::advance(1s);
    EXPECT_FALSE(shownNodes().contains(349));
    EXPECT_TRUE(shownNodes().contains(350));

    ui.tap("closeButton");
    EXPECT_EQ(list->shownRows().size(), 100);
    EXPECT_FALSE(ui.has("closeButton"));
}

// An accent may be typed as its own character after the letter, or stored so in a name: the name is found either way,
// and the search stays case-sensitive.
TEST_F(DesktopUserList, TheSearchFindsANameWhoseAccentIsTypedApart)
{
    open();
    put(person(PUPIL, "Jos\u00E9 Mar\u00EDa"));
    put(person(OTHER, "Zoe\u0308 Nguye\u0302\u0303n"));
    put(person(30, "Anna"));
    Clock::advance(1s);
    list->showSearch(true);

    const struct {
        QString typed;
        QList<int> found;
    } searches[] = {
        {"Jose\u0301", {PUPIL}},  {"Mari\u0301a", {PUPIL}}, {"Zo\u00EB", {OTHER}},
        {"Nguy\u1EC5n", {OTHER}}, {"Zoe\u0308", {OTHER}},   {"jose\u0301", {}},
    };
    for (const auto& search : searches) {
        ui.type("search", search.typed);
        EXPECT_EQ(shownNodes(), search.found) << qPrintable(search.typed);
        list->setSearchText({});
    }
}

TEST_F(DesktopUserList, ALateHostComesInPlaceWithOneMove)
{
    open("normal");
    fill(300);
    Clock::advance(1s);
    QSignalSpy moved(list->rows(), &QAbstractItemModel::rowsMoved);
    QSignalSpy inserted(list->rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(list->rows(), &QAbstractItemModel::modelReset);
    put(person(HOST, "Teacher", NR_MASTER));
    EXPECT_EQ(shownNodes().first(), HOST);
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(reset.size(), 0);

    // A hand raised at a time whose low 32 bits read negative still comes before every lowered hand.
    put({.nodeId = 150, .name = "Raised", .role = NR_NORMAL, .status = NR_HAND_UP, .handUpTime = -5});
    EXPECT_EQ(shownNodes()[1], 150);
    EXPECT_EQ(moved.size() + inserted.size(), 2);
    EXPECT_EQ(shownNodes().size(), 100);

    // The refresh that follows redraws only rows whose look changed, not the hundred.
    QSignalSpy changed(list->rows(), &QAbstractItemModel::dataChanged);
    settle();
    Clock::advance(1s);
    int rowsRedrawn = 0;
    for (const QList<QVariant>& signal : changed)
        rowsRedrawn += signal[1].toModelIndex().row() - signal[0].toModelIndex().row() + 1;
    EXPECT_LE(rowsRedrawn, 1);
    ui.waitFor("row:Raised");
    changed.clear();
    put({.nodeId = 150, .name = "Raised", .role = NR_NORMAL, .status = NR_HAND_UP | NR_MIC_OPEN, .handUpTime = -5});
    Clock::advance(1s);
    ASSERT_EQ(changed.size(), 1) << "a shown row whose microphone opened is redrawn";
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
}

// Rows that leave the window wait to show others: one takes its open menu along, and none shows who has left.
TEST_F(DesktopUserList, ARowThatLeavesTheWindowClosesItsMenuAndARemovedOneLeavesTheScreen)
{
    open("host");
    put(person(HOST, "Teacher", NR_MASTER));
    put(person(100, "Ann"));
    fill(38, 101);
    Clock::advance(1s);
    ui.tap("row:Ann/authority");
    ASSERT_TRUE(ui.has("setPresenter"));

    for (int nodeId = 150; nodeId < 200; ++nodeId)
        put({.nodeId = nodeId,
             .name = QString("Hand %1").arg(nodeId),
             .role = NR_NORMAL,
             .status = NR_HAND_UP,
             .handUpTime = nodeId});
    Clock::advance(1s);
    EXPECT_EVENTUALLY(!ui.has("row:Ann"));
    EXPECT_FALSE(ui.has("setPresenter"));

    ui.waitFor("row:Hand 151");
    list->deleteUser({.item = 151});
    Clock::advance(1s);
    EXPECT_EVENTUALLY(!ui.has("row:Hand 151"));
    EXPECT_TRUE(ui.has("row:Hand 152"));
}

// In a busy class a row moves whenever a hand goes up or somebody leaves above it. Its open menu would move with it and
// slide another entry under the pointer that was about to press one, so that the host makes the pupil host when he
// meant to make her presenter: the menu goes when its row moves, and stays while the changes leave the row in place.
TEST_F(DesktopUserList, ARowsOpenMenuGoesWhenTheRowMovesAndStaysWhileItStays)
{
    const auto raised = [](int nodeId, bool up) {
        return RCNodeInfoRecordPdu{.nodeId = nodeId,
                                   .name = QString("Pupil %1").arg(nodeId - 99),
                                   .role = NR_NORMAL,
                                   .status = up ? NR_HAND_UP : 0,
                                   .handUpTime = up ? nodeId : RCNodeInfoRecordPdu::HAND_DOWN_TIME};
    };
    const struct {
        const char* change;
        std::function<void()> make;
        bool moves;
    } cases[] = {
        {"a hand goes up below her", [&] { put(raised(108, true)); }, true},
        {"a raiser above her leaves", [&] { list->deleteUser({.item = 101}); }, true},
        {"a hand above her goes down into its place above her", [&] { put(raised(100, false)); }, false},
        {"somebody comes in below her", [&] { put(person(300, "Late")); }, false},
        {"her own microphone opens", [&] { put(person(104, "Pupil 5", NR_NORMAL, NR_MIC_OPEN)); }, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.change);
        open("host");
        put(person(HOST, "Teacher", NR_MASTER));
        fill(10);
        put(raised(100, true));
        put(raised(101, true));
        Clock::advance(1s);
        ui.tap("row:Pupil 5/authority");
        ui.waitFor("setPresenter");

        each.make();
        Clock::advance(1s);
        if (each.moves) {
            EXPECT_EVENTUALLY(!ui.has("setPresenter"));
        } else {
            QTest::qWait(200);
            EXPECT_TRUE(ui.has("setPresenter"));
        }
    }
}

// A list scrolled to its foot moves every row in sight when it gets shorter, or when a pupil below the window goes to
// its head, though none of them changes its place in the list; and when a row in sight above goes, the list keeps the
// rows below where they were on the screen. Where the row stands in the window is what the pointer meets.
TEST_F(DesktopUserList, ARowsOpenMenuInAListScrolledToItsFootGoesWhenTheRowMovesOnTheScreen)
{
    const struct {
        const char* change;
        std::function<void()> make;
        bool moves;
    } cases[] = {
        {"the lowest pupil leaves", [&] { list->deleteUser({.item = 139}); }, true},
        {"a hand goes up below her",
         [&] { put({.nodeId = 136, .name = "Pupil 37", .role = NR_NORMAL, .status = NR_HAND_UP, .handUpTime = 5}); },
         true},
        {"a pupil in sight above her leaves", [&] { list->deleteUser({.item = 120}); }, false},
        {"somebody comes in below her", [&] { put(person(300, "Late")); }, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.change);
        open("host");
        put(person(HOST, "Teacher", NR_MASTER));
        fill(40);
        Clock::advance(1s);
        ui.wheel("row:Pupil 2/userName", -60);
        EXPECT_EVENTUALLY(ui.property("dg", "contentY").toDouble() > 0);
        QTest::qWait(300);
        ui.tap("row:Pupil 25/authority");
        ui.waitFor("setPresenter");
        const qreal top = ui.bounds("row:Pupil 25").top();

        each.make();
        Clock::advance(1s);
        QTest::qWait(300);
        ASSERT_EQ(ui.bounds("row:Pupil 25").top() != top, each.moves) << "the row moves on the screen or stays";
        EXPECT_NE(ui.has("setPresenter"), each.moves);
        ui.press(Qt::Key_Escape);
    }
}

// A row's menus hang from the row in a list that scrolls: the turn of the wheel that closes one scrolls nothing, so
// that no menu is left over the rows of other pupils, and a turn over the open menu leaves it and the list as they are.
TEST_F(DesktopUserList, AWheelOverTheListClosesARowsOpenMenuAndScrollsNothing)
{
    open("host");
    put(person(HOST, "Teacher", NR_MASTER));
    for (int number = 0; number < 40; ++number) {
        RCNodeInfoRecordPdu pupil = person(100 + number, QString("Pupil %1").arg(number + 1));
        pupil.userData = encodePdu(RCNodeInfoUserDataPdu{"", "pupil.skype", ""});
        put(pupil);
    }
    Clock::advance(1s);
    const struct {
        const char* button;
        const char* entry;
    } menus[] = {{"authority", "kickOut"}, {"callOut", "callSkype"}};
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.button);
        const double top = ui.property("dg", "contentY").toDouble();
        ui.tap(QString("row:Pupil 2/") + menu.button);
        ui.waitFor(menu.entry);

        ui.wheel(menu.entry, -3);
        QTest::qWait(300);
        EXPECT_TRUE(ui.has(menu.entry)) << "a turn over the open menu leaves it open";
        EXPECT_EQ(ui.property("dg", "contentY").toDouble(), top);

        ui.wheel("row:Pupil 12/userName", -3);
        EXPECT_EVENTUALLY(!ui.has(menu.entry)) << "a wheel over the list closes the menu, as a press there does";
        QTest::qWait(300);
        EXPECT_EQ(ui.property("dg", "contentY").toDouble(), top) << "the turn that closed the menu scrolls nothing";

        ui.wheel("row:Pupil 12/userName", -3);
        EXPECT_EVENTUALLY(ui.property("dg", "contentY").toDouble() > top) << "closed, the menu is no obstacle";
        ui.wheel("row:Pupil 2/userName", 30);
        EXPECT_EVENTUALLY(ui.property("dg", "contentY").toDouble() == top);
    }
}

// The lowest rows of a window 640 high have no room below them for the host's menu: it stays whole on the screen.
// In a window narrower than the frame's columns, which shows them scaled down, the menu shrinks with its row.
TEST_F(DesktopUserList, ARowsMenuAtTheFootOfTheWindowStaysWholeOnTheScreen)
{
    std::optional<qreal> entryWidth;
    for (const QSize window : {QSize(1024, 640), QSize(800, 500)}) {
        SCOPED_TRACE(window.width());
        ui.resizeWindow(window);
        open<RCUserListClass>("host");
        put(person(HOST, "Teacher", NR_MASTER));
        fill(40);
        Clock::advance(1s);
        const qreal foot = ui.bounds("").height();
        QString lowest;
        qreal lowestBottom = 0;
        for (int number = 1; number <= 40; ++number) {
            const QString path = QString("row:Pupil %1/authority").arg(number);
            if (!ui.has(path))
                continue;
            const qreal bottom = ui.bounds(path).bottom();
            if (bottom <= foot && bottom > lowestBottom)
                std::tie(lowest, lowestBottom) = std::pair(path, bottom);
        }
        ASSERT_GT(lowestBottom, foot - 60) << ui.tree().toStdString();
        ui.tap(lowest);
        ui.waitFor("kickOut");
        EXPECT_LE(ui.bounds("kickOut").bottom(), foot);
        EXPECT_GE(ui.bounds("chat").top(), 0);
        EXPECT_NEAR(ui.bounds("kickOut").width(), entryWidth.value_or(ui.bounds("kickOut").width()), 1);
        entryWidth = ui.bounds("kickOut").width();
        // The menu outlives its list in Qt's overlay until it closes.
        for (QQuickItem* up = findItems("kickOut").value(0); up; up = up->parentItem()) {
            if (up->inherits("QQuickPopupItem"))
                QMetaObject::invokeMethod(up->parent(), "close");
        }
        ASSERT_FALSE(ui.has("kickOut"));
    }
}

TEST_F(DesktopUserList, RemovalAsksFirstAndLinksCarryThePeersTextsEncoded)
{
    config().phoneUrl = "https://school.example/call";
    settings().messenger = "https://im.example/";
    settings().messengerSite = "School";
    config().hostUserID = "t 1";
    open();
    RCNodeInfoRecordPdu ann = person(PUPIL, "Ann");
    ann.userData = encodePdu(RCNodeInfoUserDataPdu{"12&Menu=no", "ann?x", ""});
    ann.userId = "../u";
    put(ann);
    Recorder<Row> removed(*list, Row::KICK_OUT);

    list->kickOutClicked(PUPIL);
    Clock::advance(1s);
    ui.tap("Alert/cancel");
    list->kickOutClicked(PUPIL);
    Clock::advance(1s);
    ui.tap("Alert/ok");
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0].cmd, "kick.out");

    EXPECT_TRUE(list->lookOf(PUPIL).callOutShown);
    list->callQQClicked(PUPIL);
    list->callSkypeClicked(PUPIL);
    list->callPhoneClicked(PUPIL);
    config().phoneUrl = "javascript:alert(1)//";
    list->callPhoneClicked(PUPIL);
    EXPECT_EQ(ui.openedLinks(), (QStringList{"https://im.example/Message/?uin=NaN&websiteName=School&Menu=yes",
                                             "skype:ann%3Fx?call", "https://school.example/call/t 1/..%2Fu"}));
    settings().messenger.clear();
    settings().messengerSite.clear();
}

// A school that names no messenger page, as a default install does, gets no messenger entry that would open nothing.
TEST_F(DesktopUserList, TheMessengerChatIsOfferedOnlyWhereAMessengerPageIsSet)
{
    open();
    RCNodeInfoRecordPdu ann = person(PUPIL, "Ann");
    ann.userData = encodePdu(RCNodeInfoUserDataPdu{"12345", "", ""});
    RCNodeInfoRecordPdu bo = person(OTHER, "Bo");
    bo.userData = encodePdu(RCNodeInfoUserDataPdu{"678", "bo.li", ""});
    put(ann);
    put(bo);
    EXPECT_FALSE(list->lookOf(PUPIL).callQQShown);
    EXPECT_FALSE(list->lookOf(PUPIL).callOutShown);
    EXPECT_FALSE(list->lookOf(OTHER).callQQShown);
    EXPECT_TRUE(list->lookOf(OTHER).callSkypeShown);
    EXPECT_TRUE(list->lookOf(OTHER).callOutShown);

    settings().messenger = "https://im.example/";
    EXPECT_TRUE(list->lookOf(PUPIL).callQQShown);
    EXPECT_TRUE(list->lookOf(PUPIL).callOutShown);
    list->callQQClicked(PUPIL);
    EXPECT_EQ(ui.openedLinks(), (QStringList{"https://im.example/Message/?uin=12345&websiteName=&Menu=yes"}));
    settings().messenger.clear();
}

// A row's web links on a computer without a browser: the user is told which page could not open, and nothing opens.
TEST_F(DesktopUserList, ARowsWebLinkThatFindsNoBrowserIsSaidSo)
{
    config().phoneUrl = "https://school.example/call";
    config().hostUserID = "t1";
    settings().messenger = "https://im.example/";
    open();
    RCNodeInfoRecordPdu ann = person(PUPIL, "Ann");
    ann.userData = encodePdu(RCNodeInfoUserDataPdu{"12345", "", ""});
    ann.userId = "u9";
    put(ann);
    const struct {
        const char* name;
        void (RCUserList::*click)(int);
        QString link;
    } links[] = {
        {"messenger", &RCUserList::callQQClicked, "https://im.example/Message/?uin=12345&websiteName=&Menu=yes"},
        {"telephone page", &RCUserList::callPhoneClicked, "https://school.example/call/t1/u9"},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        const qsizetype opened = ui.openedLinks().size();
        ui.setBrowser(false);
        (list->*link.click)(PUPIL);
        Clock::advance(1s);
        ASSERT_EVENTUALLY(ui.shows(localized("webNoBrowser").arg(link.link), "Alert"));
        EXPECT_EQ(ui.openedLinks().size(), opened);
        ui.tap("Alert/ok");
        Clock::advance(1s);
        ASSERT_EVENTUALLY(!ui.has("Alert"));

        ui.setBrowser(true);
        (list->*link.click)(PUPIL);
        EXPECT_EQ(ui.openedLinks().mid(opened), QStringList{link.link});
        Clock::advance(1s);
        EXPECT_FALSE(ui.has("Alert"));
    }
    settings().messenger.clear();
}

// The host is asked whether to remove a pupil, who leaves of his own accord meanwhile: the question goes with him,
// while another's leaving leaves it standing.
TEST_F(DesktopUserList, TheQuestionWhetherToRemoveSomeoneGoesWhenHeLeaves)
{
    open();
    put(person(PUPIL, "Ann"));
    put(person(OTHER, "Bo"));
    Recorder<Row> removed(*list, Row::KICK_OUT);
    list->kickOutClicked(PUPIL);
    Clock::advance(1s);
    list->deleteUser({.item = OTHER});
    Clock::advance(1s);
    EXPECT_TRUE(ui.has("Alert"));
    list->deleteUser({.item = PUPIL});
    Clock::advance(1s);
    EXPECT_FALSE(ui.has("Alert")) << "a question about someone who has gone";
    EXPECT_TRUE(removed.empty());
}

// The role goes while the host is asked whether to remove a pupil: told of it, the list takes the question away, and
// one answered before the list heard of the role removes nobody either.
TEST_F(DesktopUserList, AQuestionWhetherToRemoveSomeoneRemovesNobodyOnceTheHostRoleHasGone)
{
    open();
    put(person(PUPIL, "Ann"));
    Recorder<Row> removed(*list, Row::KICK_OUT);
    list->kickOutClicked(PUPIL);
    Clock::advance(1s);
    config().userRole = "normal";
    ui.tap("Alert/ok");
    EXPECT_TRUE(removed.empty()) << "a former host put a pupil out";

    config().userRole = "host";
    list->kickOutClicked(PUPIL);
    Clock::advance(1s);
    config().userRole = "normal";
    list->followRole();
    Clock::advance(1s);
    EXPECT_FALSE(ui.has("Alert"));
    EXPECT_TRUE(removed.empty());
}

TEST_F(DesktopUserList, AClassShowsItsRolesDevicesAndHands)
{
    config().enableVideo = true;
    config().enableGift = true;
    for (const QString& language : {QString(Config::LANGUAGE_CN), QString(Config::LANGUAGE_EN)}) {
        config().language = language;
        setTextLocale(language == Config::LANGUAGE_CN ? "zh_CN" : "en_US");
        open();
        put(person(SELF, "Li Wei", NR_MASTER, NR_CAMERA_OPEN | NR_MIC_OPEN));
        put(person(PUPIL, "Anna", NR_SLAVE, NR_MIC_OPEN));
        put({.nodeId = OTHER, .name = "Bo", .role = NR_NORMAL, .status = NR_HAND_UP, .handUpTime = 5});
        put(person(30, "Chen", NR_ASSISTANT, NR_CAMERA_OPEN));
        config().micLevelChainTable.add({PUPIL, 70});
        list->showSearch(true);
        Clock::advance(1s);
        ui.tap("row:Anna/authority");
        ui.screenshot("desktop-userlist-" + language);
        EXPECT_TRUE(ui.has("setPresenter"));
        ui.press(Qt::Key_Escape);
    }
    config().language = Config::LANGUAGE_CN;
    setTextLocale("en_US");
    config().enableVideo = false;
}

} // namespace
} // namespace mirvala::test
