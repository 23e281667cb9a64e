// A document tab with its mediators, in a class whose other members the test plays.
#include "SampleFiles.h"
#include "classroom/documents/RCDocSharing.h"
#include "classroom/documents/RenderedItem.h"
#include "classroom/documents/mediators/DocSharingMediator.h"
#include "classroom/documents/mediators/PageState.h"
#include "classroom/documents/paged/RCPagrelViewer.h"
#include "drawing/area/LaserPen.h"
#include "drawing/toolbar/RCToolBarEvent.h"
#include "meeting/ScriptedClass.h"
#include "meeting/entities/RCWhiteBoardApe.h"
#include "support/LocalServers.h"
#include "support/ui/Ui.h"
#include "toolkit/FullScreenUtil.h"

#include <QScopeGuard>
#include <QTest>

#include <functional>

namespace mirvala::test {
namespace {

constexpr int TAB = 12;
constexpr QRgb RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;
const QString OPEN = RCDocSharingApe::NT_DOC_OPEN;
const QString CHANGE = RCDocSharingApe::NT_DOC_UPDATE;

class DocumentTab : public ScriptedClass {
protected:
    ~DocumentTab() override { facade.removeMediator(RCIMediator::nameFor(TAB)); }

    void openTab(const QString& role)
    {
        enterAs(role);
        config().docServerAddr = "127.0.0.1";
        config().docServerPort = servers.ports().documents;

        view = makeView<RCDocSharing>(&owner);
        view->setParentItem(ui.stage().screenArea());
        view->setPosition({0, 40});
        view->setSize({800, 600});
        view->toolBar()->setParentItem(ui.stage().screenArea());
        view->toolBar()->setWidth(800);
        // Off the tool bar, whose tips would cover the document.
        ui.hover("RCDocSharing", {0.9, 0.9});
        facade.registerMediator(std::make_unique<DocSharingMediator>(TAB, *view));
        view->disableSharingControl(role != "host");
        view->setToolBarVisible(role == "host");
    }

    void hear(const QString& action, const QString& type, const QByteArray& status = {}, int from = PRESENTER)
    {
        const RCDocData_T record{TAB, type, uri, PRESENTER, from, "Lesson", status};
        facade.send(notify::DOC_UPDATE, {action, TAB, RCShareDataPack::packDocData(record)});
    }

    void show(const QString& type, const QByteArray& content)
    {
        uri = servers.documents().uploads().publish("Lesson", content);
        hear(OPEN, type);
        ASSERT_EVENTUALLY(view->docPage > 0);
    }

    /// The document records that have gone out since the last time.
    QList<WrittenRow> sentRecords()
    {
        QList<WrittenRow> records;
        for (const WrittenRow& row : written()) {
            if (row.objectId == DOCSHARING_OBJ_TABLE_ID)
                records << row;
        }
        return records;
    }

    /// Hands records back to their writer, as the server does.
    void echo(const QList<WrittenRow>& records)
    {
        for (const WrittenRow& row : records)
            reportRow(RCPduType_E(row.operation), row.objectId, row.rowId, row.bytes);
    }

    /// The status of every record that has gone out since the last time, each handed back.
    QList<QByteArray> sentStates()
    {
        const QList<WrittenRow> records = sentRecords();
        echo(records);
        QList<QByteArray> states;
        for (const WrittenRow& row : records)
            states << RCShareDataPack::unpackDocData(row.bytes).status;
        return states;
    }

    RCPagrelViewer& paged() { return dynamic_cast<RCPagrelViewer&>(*view->view()); }
    bool showsColor(const QString& item, QRgb color) { return ui.has(item) && ui.grab(item).pixel(90, 90) == color; }

    LocalServers servers;
    Ui ui{"desktop"};
    QObject owner;
    RCDocSharing* view = nullptr;
    QString uri;
};

TEST(PageState, IsBigEndianAndMayBeCutShort)
{
    const QByteArray status = hex("00000003 3fd0000000000000 3fe0000000000000 4000000000000000 00000002");
    EXPECT_EQ((PageState{3, 0.25, 0.5, 2, 2}.write()), status);
    EXPECT_EQ(PageState::read(status.left(31)), (PageState{3, 0.25, 0.5, 2, -1}));
    EXPECT_EQ(PageState::read(status.left(4)), (PageState{3, 0, 0, 1, -1}));
    EXPECT_FALSE((AnnotationKey{TAB, 1024}.fits() || AnnotationKey{1 << 21, 1}.fits()));
}

TEST_F(DocumentTab, ASharerSendsOneStateForABurstAndNoneForWhatAnotherSent)
{
    openTab("host");
    show("pdf", pdfFile(5));
    Clock::advance(2s);
    EXPECT_TRUE(sentStates().isEmpty());

    ui.wheel("pages", -1);
    ui.wheel("pages", -1);
    Clock::advance(10ms);
    EXPECT_EQ(sentStates(), QList{(PageState{1, 0, 0.2, 1, 0}.write())});

    ui.tap("fitHeight");
    EXPECT_EQ(PageState::read(sentStates().at(0)).scaleMode, 1);

    hear(CHANGE, "pdf2swf", PageState{4, 0, 0.25, 1, 2}.write());
    Clock::advance(1s);
    EXPECT_EQ(ui.bounds("page4"), QRectF(0, 40 - 300, 800, 1200));
    EXPECT_TRUE(ui.property("fitWidth", "selected").toBool() && !ui.property("fitHeight", "selected").toBool());
    EXPECT_TRUE(sentStates().isEmpty());

    // The other sharer's zoom leaves neither fit lit; a record cut short before the mode changes nothing.
    hear(CHANGE, "pdf2swf", PageState{4, 0, 0.25, 1.5, 1}.write().left(28));
    Clock::advance(1s);
    EXPECT_TRUE(ui.property("fitWidth", "selected").toBool());
    hear(CHANGE, "pdf2swf", PageState{4, 0, 0.25, 1.5, 0}.write());
    Clock::advance(1s);
    EXPECT_FALSE(ui.property("fitWidth", "selected").toBool() || ui.property("fitHeight", "selected").toBool());
    EXPECT_TRUE(sentStates().isEmpty());
}

// Two sharers turn the page at the same moment. The server keeps the record that it takes last, and each of the two
// must end on that page, as the class does: the other's record that comes back before this one's own was stored
// before it.
TEST_F(DocumentTab, TwoSharersWhoTurnThePageAtOnceEndOnThePageThatTheServerKept)
{
    openTab("host");
    show("pdf", pdfFile(5));
    Clock::advance(2s);
    ui.tap("nextPage");
    Clock::advance(100ms);
    const QList<WrittenRow> sent = sentRecords();
    ASSERT_FALSE(sent.isEmpty());
    ASSERT_EQ(PageState::read(RCShareDataPack::unpackDocData(sent.back().bytes).status).page, 2);

    hear(CHANGE, "pdf2swf", PageState{4}.write());
    Clock::advance(1s);
    EXPECT_EQ(paged().getCurrPage(), 2);
    echo(sent);
    Clock::advance(1s);
    EXPECT_EQ(paged().getCurrPage(), 2);
    EXPECT_TRUE(sentStates().isEmpty());

    // Once its own record is back, this sharer follows the other again.
    hear(CHANGE, "pdf2swf", PageState{5}.write());
    Clock::advance(1s);
    EXPECT_EQ(paged().getCurrPage(), 5);
}

TEST_F(DocumentTab, AnnotationsThatComeFirstAreKeptOnBothRoads)
{
    for (const QString& action : {OPEN, CHANGE}) {
        view = makeView<RCDocSharing>(&owner);
        facade.registerMediator(std::make_unique<DocSharingMediator>(TAB, *view));
        for (const DrawingChange& change : {DrawingChange{0, TAB * 1024 + 2, "<old/>"},
                                            {0, TAB * 1024 + 2, "<new/>"},
                                            {0, TAB * 1024, "<none/>"},
                                            {0, 13 * 1024 + 1, "<other/>"}})
            facade.send(notify::DOC_ANNOTATION, change);
        hear(action, "pdf2swf");
        EXPECT_EQ(paged().annotations().getAnnotationData(2), "<new/>");
        EXPECT_EQ(paged().annotations().getAnnotationData(1), "");
    }
}

TEST_F(DocumentTab, InkGoesOutUnderItsOwnPageThoughThePageIsTurnedAtOnce)
{
    openTab("host");
    show("pdf", pdfFile(2));
    ui.hover("brush_collection");
    ui.tap("brush_button");
    ui.drag("page1", {{0.2, 0.5}, {0.6, 0.5}});
    ui.tap("nextPage");
    Clock::advance(200ms);

    QList<int> keys;
    for (const WrittenRow& row : written()) {
        if (row.objectId == WHITEBOARD_OBJ_TABLE_ID)
            keys << row.rowId;
    }
    EXPECT_EQ(keys, QList{TAB * 1024 + 1});
}

// The first ink of a viewer goes out 200 ms after its stroke, every later one 5 ms after its own.
TEST_F(DocumentTab, TheFirstInkGoesOutAfterTwoHundredMillisecondsAndTheLaterAfterFive)
{
    openTab("host");
    show("pdf", pdfFile(2));
    ui.tap("brush_collection");
    std::ignore = written();
    const auto inkRows = [&] { return std::ranges::count(written(), WHITEBOARD_OBJ_TABLE_ID, &WrittenRow::objectId); };

    Clock::setFrozen(true);
    for (const auto& [y, still] : {std::pair{0.3, 199ms}, {0.5, 4ms}, {0.7, 4ms}}) {
        ui.drag("page1", {{0.2, y}, {0.6, y}});
        Clock::advance(still);
        EXPECT_EQ(inkRows(), 0) << y;
        Clock::advance(1ms);
        EXPECT_EQ(inkRows(), 1) << y;
        Clock::advance(300ms);
        EXPECT_EQ(inkRows(), 0) << "later " << y;
    }
}

// The other sharer turns the page while this one still holds the pen down: the page goes out of view under the pen,
// and what was drawn on it so far stays there and goes to the class under that page.
TEST_F(DocumentTab, AStrokeOnAPageTurnedAwayUnderThePenStaysOnItsPage)
{
    openTab("host");
    show("pdf", pdfFile(2));
    ui.tap("brush_collection");
    const QRectF page = ui.bounds("page1");
    const auto at = [&](qreal x) { return QPointF(page.left() + x * page.width(), page.top() + x * 100).toPoint(); };
    QTest::mousePress(&ui.stage(), Qt::LeftButton, {}, at(0.2));
    for (const qreal x : {0.3, 0.4, 0.5})
        QTest::mouseMove(&ui.stage(), at(x), 20);

    hear(CHANGE, "pdf2swf", PageState{2}.write());
    Clock::advance(1s);
    ASSERT_EQ(paged().getCurrPage(), 2);
    ASSERT_FALSE(ui.has("page1")) << "the first page has gone out of view";
    QTest::mouseMove(&ui.stage(), at(0.6), 20);
    QTest::mouseRelease(&ui.stage(), Qt::LeftButton, {}, at(0.6));
    Clock::advance(1s);

    EXPECT_TRUE(paged().annotations().getAnnotationData(1).contains("brush_"));
    EXPECT_TRUE(paged().annotations().getAnnotationData(2).isEmpty()) << "nothing is drawn on the page that came";
    QMap<int, QString> sent;
    for (const WrittenRow& row : written()) {
        if (row.objectId == WHITEBOARD_OBJ_TABLE_ID)
            sent[row.rowId] = unpackWhiteBoardRow(row.rowId, row.bytes).data;
    }
    EXPECT_EQ(sent.keys(), QList{TAB * 1024 + 1});
    EXPECT_EQ(sent.value(TAB * 1024 + 1), paged().annotations().getAnnotationData(1));
}

// A pupil who has gone on to another page for herself sees the sharer's dot on the page that he points at, and not at
// the same place on her own page; a position without its page, from an earlier build, counts from her page as before.
TEST_F(DocumentTab, TheLaserShowsOnThePageThatThePointerIsOn)
{
    openTab("normal");
    show("pdf", pdfFile(3));
    ui.press(Qt::Key_PageDown);
    ui.press(Qt::Key_PageDown);
    ASSERT_EQ(paged().getCurrPage(), 3);
    ASSERT_FALSE(ui.has("page1"));
    const auto pointAt = [&](const QString& position) {
        facade.send(notify::WBD_LASER_PEN, {"PG_" + QString::number(TAB), RCWhiteBoardApe::LASER_PEN, position});
        Clock::advance(100ms);
    };
    for (const auto& [position, shownOn] : {std::pair(QString(R"({"x":50,"y":50,"page":3})"), QString("page3")),
                                            {R"({"x":50,"y":50,"page":1})", ""},
                                            {R"({"x":50,"y":150,"page":2})", "page3"},
                                            {R"({"x":50,"y":50})", "page3"}}) {
        pointAt(position);
        EXPECT_EQ(ui.count("laserPen"), shownOn.isEmpty() ? 0 : 1) << position.toStdString();
        if (!shownOn.isEmpty()) {
            EXPECT_TRUE(ui.has(shownOn + "/laserPen")) << position.toStdString();
        }
    }
}

// Only the sharer who pointed can move his dot away, so it goes when he leaves the class, also while this node's link
// is down. A replayed one has no sharer.
TEST_F(DocumentTab, TheLaserDotGoesWithTheSharerWhoPointedIt)
{
    openTab("normal");
    show("pdf", pdfFile(1));
    const auto pointAt = [&](std::optional<int> sharer) {
        const QString tab = "PG_" + QString::number(TAB);
        facade.send(notify::WBD_LASER_PEN, {tab, RCWhiteBoardApe::LASER_PEN, R"({"x":50,"y":50})", sharer});
    };
    const auto leave = [&](int node) { facade.send(notify::DELETE_ROSTER, {.objectId = node, .item = node}); };

    pointAt(7);
    ASSERT_EQ(ui.count("laserPen"), 1);
    leave(8);
    EXPECT_EQ(ui.count("laserPen"), 1) << "another left";
    leave(7);
    EXPECT_EQ(ui.count("laserPen"), 0);

    pointAt(std::nullopt);
    leave(7);
    EXPECT_EQ(ui.count("laserPen"), 1);

    // A link that comes back brings the class as it is, with no word of who left while it was down.
    pointAt(PRESENTER);
    facade.send(notify::CONF_INITIALIZED);
    EXPECT_EQ(ui.count("laserPen"), 1) << "the sharer is still there";
    pointAt(99);
    facade.send(notify::CONF_INITIALIZED);
    EXPECT_EQ(ui.count("laserPen"), 0);
}

// The sharer's dot goes out with the page that is current for him, so that it counts from there.
TEST_F(DocumentTab, TheLaserGoesOutWithTheCurrentPage)
{
    openTab("host");
    show("pdf", pdfFile(3));
    hear(CHANGE, "pdf2swf", PageState{2}.write());
    Clock::advance(1s);
    ASSERT_EQ(paged().getCurrPage(), 2);
    ui.tap("selection_button");
    const Recorder<QString> laser(paged(), RCToolBarEvent::LASER_PEN);
    ui.hover("page2", {0.5, 0.5});
    Clock::advance(1s);
    ASSERT_FALSE(laser.empty());
    EXPECT_EQ(parseLaserPage(laser.back()), 2);
    EXPECT_NEAR(parseLaserMessage(laser.back())->y(), 50, 1);
}

// Drawing on the page below makes it the current one while the view stays where it was, its top far under the view's
// top: a pupil sees what the sharer sees, the page at the same depth, and not a view that has slid down by itself.
TEST_F(DocumentTab, APupilSeesThePageWhereTheSharerHasItThoughTheSharerDrewOnItLowDown)
{
    openTab("normal");
    show("pdf", pdfFile(3));
    for (const auto& [vertical, top] : {std::pair(-0.5, 300.0), {-0.2, 120.0}, {-0.9, 400.0}, {0.9, -400.0}}) {
        hear(CHANGE, "pdf2swf", PageState{2, 0, vertical, 1, 0}.write());
        Clock::advance(1s);
        EXPECT_EQ(ui.bounds("page2").top(), 40 + top) << "told " << vertical;
        EXPECT_EQ(paged().getCurrPage(), 2);
    }
}

// A presenter whose right ends while she types keeps her text on the page, so the class must get it too, as on a
// whiteboard: otherwise her page differs from everyone else's for good.
TEST_F(DocumentTab, TheTextBeingTypedWhenTheRightEndsGoesToTheClass)
{
    openTab("host");
    show("pdf", pdfFile(2));
    ui.tap("text_button");
    ui.tap("page1", {0.3, 0.3});
    ui.typeText("abc");
    Clock::advance(1s);
    ASSERT_TRUE(written().empty()) << "nothing goes out while the text is typed";

    view->disableSharingControl(true);
    Clock::advance(1s);
    ASSERT_TRUE(paged().annotations().getAnnotationData(1).contains("abc")) << "the text stays on her page";
    QStringList sent;
    for (const WrittenRow& row : written()) {
        if (row.objectId == WHITEBOARD_OBJ_TABLE_ID)
            sent << unpackWhiteBoardRow(row.rowId, row.bytes).data;
    }
    EXPECT_EQ(sent, QStringList{paged().annotations().getAnnotationData(1)});
}

// Page Up and Page Down turn the document from wherever the keys are, also while a camera covers the window full
// screen and holds them.
TEST_F(DocumentTab, PageKeysTurnTheDocumentBeneathAFullScreenView)
{
    openTab("normal");
    show("pdf", pdfFile(3));
    QQuickItem camera(ui.stage().screenArea());
    camera.setSize({40, 30});
    FullScreenUtil::goFullScreen();
    FullScreenUtil::addChild(&camera, {.stretchProportional = true});
    ASSERT_TRUE(FullScreenUtil::isFullScreen());
    ui.press(Qt::Key_PageDown);
    ui.press(Qt::Key_PageDown);
    EXPECT_EQ(paged().getCurrPage(), 3);
    ui.press(Qt::Key_PageUp);
    EXPECT_EQ(paged().getCurrPage(), 2);
    FullScreenUtil::exitFullScreen();
}

// A control that moves by pages itself keeps Page Up and Page Down: the lines of a message being written and a list
// that steps by pages. The keys do not turn the document for the class as well. A one-line field has no pages, and
// beside it the keys turn the document as before.
TEST_F(DocumentTab, PageKeysStayWithAControlThatMovesByPagesItself)
{
    openTab("normal");
    show("pdf", pdfFile(5));
    ui.showQml(R"(Item {
        Column {
            x: 820
            TextEdit { objectName: "lines"; width: 200; height: 60; text: "one\ntwo\nthree\nfour" }
            Rectangle {
                objectName: "pagedList"; width: 200; height: 40; activeFocusOnTab: true
                TapHandler { onTapped: parent.forceActiveFocus() }
                Keys.onPressed: event => event.accepted = event.key === Qt.Key_PageDown || event.key === Qt.Key_PageUp
            }
            TextInput { objectName: "line"; width: 200; height: 20; text: "one line" }
            TextEdit {
                objectName: "message"; width: 200; height: 40; text: "a message\nread, not written"
                readOnly: true; selectByMouse: true
            }
        }
    })");
    for (const char* control : {"lines", "pagedList"}) {
        ui.tap(control);
        ui.press(Qt::Key_PageDown);
        ui.press(Qt::Key_PageUp);
        ui.press(Qt::Key_PageDown);
        EXPECT_EQ(paged().getCurrPage(), 1) << control;
    }
    ui.tap("line");
    ui.press(Qt::Key_PageDown);
    EXPECT_EQ(paged().getCurrPage(), 2);
    // Text that is only read, as a message picked out of the chat, has no use for the keys either.
    ui.tap("message");
    ui.press(Qt::Key_PageDown);
    EXPECT_EQ(paged().getCurrPage(), 3);
}

TEST_F(DocumentTab, APupilTurnsPagesOnlyWithThePrivilegeAndOnlyForHerself)
{
    openTab("normal");
    show("pdf", pdfFile(5));
    hear(CHANGE, "pdf2swf", PageState{2}.write());
    ui.press(Qt::Key_PageDown);
    EXPECT_EQ(ui.texts("pageList"), QStringList{"3"});
    ui.tap("syncWithHost");
    EXPECT_EQ(paged().getCurrPage(), 2);
    Clock::advance(3s);
    EXPECT_TRUE(sentStates().isEmpty());

    view->setWidth(419);
    EXPECT_TRUE(ui.has("pageList") && !ui.has("nextPage"));
    config().pageNaviUserPrivilege = false;
    view->setWidth(420);
    ui.press(Qt::Key_PageDown);
    EXPECT_EQ(paged().getCurrPage(), 2);
    EXPECT_TRUE(ui.has("scaleUp") && !ui.has("nextPage") && !ui.has("pageList") && !ui.has("syncWithHost"));
}

TEST_F(DocumentTab, AFailedLoadIsShownAndRepeatedWithGrowingDelays)
{
    openTab("normal");
    HttpServer& http = servers.documents().http();
    uri = servers.documents().uploads().publish("Lesson", pdfFile(3));
    const QString path = QUrl(uri).path();
    http.failNext(path, 2);
    hear(OPEN, "pdf");

    const Recorder errors(paged(), Topic<QString>{"onDocumentLoadedError"});
    const Recorder attempts(paged(), Topic<>{"onDocumentLoading"});
    for (const Millis delay : {2000ms, 3000ms}) {
        const size_t before = attempts.size();
        ASSERT_EVENTUALLY(errors.size() == before + 1);
        EXPECT_TRUE(ui.shows("could not be fetched"));
        hear(CHANGE, "pdf2swf", PageState{3}.write());
        Clock::advance(delay - 1ms);
        EXPECT_EQ(attempts.size(), before);
        Clock::advance(1ms);
    }
    EXPECT_EVENTUALLY(paged().getCurrPage() == 3 && !ui.has("problem"));
}

// Over a slow link the next attempt takes minutes; all that time it is a download under way, not a failure.
TEST_F(DocumentTab, TheNextAttemptShowsItsProgressInPlaceOfTheLastFailure)
{
    openTab("normal");
    const QByteArray pdf = pdfFile(3);
    const qsizetype half = pdf.size() / 2;
    // The class's own document server lacks the file; the sharer's has it, and sends it bit by bit.
    QTcpServer sharers;
    sharers.listen(QHostAddress::LocalHost);
    QTcpSocket* held = nullptr;
    QObject::connect(&sharers, &QTcpServer::newConnection, &owner, [&] {
        held = sharers.nextPendingConnection();
        QObject::connect(held, &QTcpSocket::readyRead, held, [&] {
            if (held->readAll().contains("\r\n\r\n"))
                held->write("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: " +
                            QByteArray::number(pdf.size()) + "\r\n\r\n" + pdf.left(half / 2));
        });
    });
    uri = QString("http://127.0.0.1:%1/files/Lesson.pdf").arg(sharers.serverPort());
    hear(OPEN, "pdf");
    ASSERT_EVENTUALLY(ui.shows("could not be fetched"));

    Clock::advance(2s);
    ASSERT_EVENTUALLY(held != nullptr);
    // Qt reports no progress for what comes within a tenth of a second of the request.
    settle(300ms);
    held->write(pdf.mid(half / 2, half - half / 2));
    const QString percent = QString::number(qRound(100.0 * double(half) / double(pdf.size()))) + '%';
    ASSERT_EVENTUALLY(ui.has("progress") && ui.shows(percent));
    EXPECT_FALSE(ui.has("problem"));

    held->write(pdf.mid(half));
    EXPECT_EVENTUALLY(view->docPage == 3 && !ui.has("problem") && !ui.has("progress"));
}

TEST_F(DocumentTab, NoViewerOpensALocalFileThatAPeerNames)
{
    const std::pair<QString, QByteArray> documents[] = {
        {"swf", presentation(6, {{RED}}).write()}, {"gif", pictureFile(RED)}, {"pdf2swf", pdfFile(1)}};
    openTab("normal");
    for (const auto& [type, content] : documents) {
        view = makeView<RCDocSharing>(&owner);
        facade.registerMediator(std::make_unique<DocSharingMediator>(TAB, *view));
        uri = QUrl::fromLocalFile(writeScratchFile("private", content)).toString();
        hear(OPEN, type);

        // The paged viewer asks its own server first, and the peer's address only on the second attempt.
        const Recorder problems(*view->view(), IRCDocView::PROBLEM);
        ASSERT_EVENTUALLY(problems.size() == 1);
        if (type == "pdf2swf") {
            Clock::advance(2s);
            ASSERT_EVENTUALLY(problems.size() == 2);
        }
        EXPECT_TRUE(problems.back().contains("could not be fetched"));
    }
}

/// A picture of one red pixel.
QByteArray redDot()
{
    return hex("474946383961 4000 4000 80 00 00 ff0000 000000 2c 0000 0000 0100 0100 00 02 02 4401 00 3b");
}

TEST_F(DocumentTab, APictureIsFetchedAgainUntilItComes)
{
    openTab("normal");
    uri = servers.documents().uploads().publish("Dot", redDot());
    servers.documents().http().failNext(QUrl(uri).path());
    hear(OPEN, "gif");
    ASSERT_EVENTUALLY(ui.has("problem"));
    Clock::advance(1s);
    ASSERT_EVENTUALLY(!ui.has("problem"));
    EXPECT_EQ(ui.grab("picture").pixel(0, 0), RED);
}

// A book or a scan can take minutes to come over a slow link; a tab closed meanwhile must not go on fetching it, for
// every pupil, whatever kind of viewer it holds.
TEST_F(DocumentTab, ADocumentStillComingWhenItsTabClosesStopsComing)
{
    const std::pair<QString, QByteArray> documents[] = {
        {"pdf2swf", pdfFile(40)}, {"gif", redDot()}, {"swf", presentation(6, {{RED}}).write()}};
    openTab("normal");
    for (const auto& [type, content] : documents) {
        SCOPED_TRACE(type.toStdString());
        QTcpServer sharers;
        sharers.listen(QHostAddress::LocalHost);
        QPointer<QTcpSocket> held;
        bool hasStarted = false;
        QObject::connect(&sharers, &QTcpServer::newConnection, &owner, [&, size = content.size()] {
            held = sharers.nextPendingConnection();
            QObject::connect(held, &QTcpSocket::readyRead, held, [&, size] {
                if (held->readAll().contains("\r\n\r\n") && !std::exchange(hasStarted, true))
                    held->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(size) + "\r\n\r\n" +
                                content.left(size / 4));
            });
        });
        if (!view) {
            view = makeView<RCDocSharing>(&owner);
            facade.registerMediator(std::make_unique<DocSharingMediator>(TAB, *view));
        }
        uri = QString("http://127.0.0.1:%1/files/Lesson").arg(sharers.serverPort());
        hear(OPEN, type);
        // The paged viewer asks the class's own document server first, which lacks the file.
        if (type == "pdf2swf") {
            ASSERT_EVENTUALLY(ui.shows("could not be fetched"));
            Clock::advance(2s);
        }
        ASSERT_EVENTUALLY(hasStarted && held && held->bytesToWrite() == 0);
        settle(300ms);
        ASSERT_EQ(held->state(), QAbstractSocket::ConnectedState);

        facade.removeMediator(RCIMediator::nameFor(TAB));
        view = nullptr;
        EXPECT_EVENTUALLY(!held || held->state() == QAbstractSocket::UnconnectedState);
    }
}

// A picture holds no ink and saves no page: a pen that drew nothing, or a save button that saved nothing, would be
// a dead control. Zoom and fit stay, as on a presentation.
TEST_F(DocumentTab, APictureOffersNeitherInkNorSave)
{
    openTab("host");
    const QStringList tools{"selection_button", "brush_collection", "rect_collection",
                            "text_button",      "delete_button",    "new_save_button"};
    const auto shown = [this](const QStringList& names) {
        QStringList present;
        for (const QString& name : names) {
            if (ui.has(name))
                present << name;
        }
        return present;
    };
    ASSERT_EQ(shown(tools), tools);

    uri = servers.documents().uploads().publish("Dot", redDot());
    hear(OPEN, "gif");
    ASSERT_EVENTUALLY(ui.has("picture") && ui.grab("picture").pixel(0, 0) == RED);
    EXPECT_EQ(shown(tools), QStringList());
    EXPECT_TRUE(ui.has("fitHeight") && ui.has("scaleUp"));
}

/// An animated picture on a canvas of `canvas` pixels square whose frames each paint a square of `patch` pixels in its
/// corner, one colour after the other, 20 ms apart. The codes are 9 bits wide and never packed.
QByteArray animatedPicture(int canvas, int patch, const QList<QRgb>& colors)
{
    ByteWriter file(Endian::Little);
    file.bytes("GIF89a").u16(canvas).u16(canvas).u8(0xF7).u8(0).u8(0);
    for (int i = 0; i < 256; ++i) {
        const QRgb color = colors.value(i);
        file.u8(qRed(color)).u8(qGreen(color)).u8(qBlue(color));
    }
    for (int frame = 0; frame < colors.size(); ++frame) {
        file.bytes(QByteArray::fromHex("21f904")).u8(0).u16(2).u8(0).u8(0);
        file.u8(0x2C).u16(0).u16(0).u16(patch).u16(patch).u8(0).u8(8);
        QByteArray codes;
        quint32 bits = 0;
        int held = 0;
        const auto put = [&](int code) {
            bits |= quint32(code) << held;
            for (held += 9; held >= 8; held -= 8, bits >>= 8)
                codes += char(bits & 0xFF);
        };
        for (int pixel = 0; pixel < patch * patch; ++pixel) {
            if (pixel % 250 == 0)
                put(256);
            put(frame);
        }
        put(257);
        if (held > 0)
            codes += char(bits & 0xFF);
        for (qsizetype at = 0; at < codes.size(); at += 255)
            file.u8(quint8(std::min<qsizetype>(255, codes.size() - at))).bytes(codes.mid(at, 255));
        file.u8(0);
    }
    return file.u8(0x3B).data();
}

TEST_F(DocumentTab, AHugeAnimatedPictureTurnsItsFramesSlowlyEnoughForTheWindowToAnswer)
{
    openTab("normal");
    Clock::setFrozen(true);
    // Each frame is decoded whole and drawn whole on the application's thread; one of an ordinary size keeps its pace.
    struct Case {
        int canvas;
        Millis still, turn;
    };
    for (const auto& [canvas, still, turn] : {Case{5600, 100ms, 600ms}, Case{400, 0ms, 25ms}}) {
        SCOPED_TRACE(canvas);
        if (canvas != 5600) {
            facade.removeMediator(RCIMediator::nameFor(TAB));
            view->setParentItem(nullptr);
            view = makeView<RCDocSharing>(&owner);
            view->setParentItem(ui.stage().screenArea());
            view->setPosition({0, 40});
            view->setSize({800, 600});
            facade.registerMediator(std::make_unique<DocSharingMediator>(TAB, *view));
        }
        uri = servers.documents().uploads().publish("Moving", animatedPicture(canvas, 200, {RED, GREEN}));
        hear(OPEN, "gif");
        ASSERT_EVENTUALLY(ui.has("picture") && ui.grab("picture").pixel(5, 5) == RED);
        const QSize handedOver = view->view()->findChild<RenderedItem*>("picture")->picture().size();
        EXPECT_EQ(handedOver, canvas > 2048 ? QSize(2048, 2048) : QSize(canvas, canvas));
        if (still > 0ms) {
            Clock::advance(still);
            settle();
            EXPECT_EQ(ui.grab("picture").pixel(5, 5), RED);
        }
        Clock::advance(turn);
        EXPECT_EVENTUALLY(ui.grab("picture").pixel(5, 5) == GREEN);
    }
}

TEST_F(DocumentTab, AVersion5JumpLandsOnItsStepAndIsNotSentBack)
{
    openTab("host");
    PresentationPackage package = presentation(5, {{RED, RED, RED}, {RED}, {RED, GREEN, BLUE}});
    package.slides[1].hidden = true;
    show("pptflash", package.write());
    for (const char* timestamp : {R"({"slide":0,"step":2})", R"({"step":2,"slide":2})", "7", R"({"slide":99})"})
        hear(CHANGE, "swf", utf(timestamp));
    EXPECT_EVENTUALLY(showsColor("slide", BLUE));
    EXPECT_TRUE(sentStates().isEmpty());

    ui.tap("prevPage");
    EXPECT_EQ(sentStates(), QList{utf(R"({"slide":0,"step":0})")});
    EXPECT_EQ(view->docPage, 3);
}

TEST_F(DocumentTab, AVersion6PresentationIsMaskedForAPupilWithoutThePrivilege)
{
    openTab("normal");
    config().pageNaviUserPrivilege = false;
    view->setSize({1000, 600});
    show("swf", presentation(6, {{RED, GREEN}}).write());
    EXPECT_EQ(ui.bounds("slide"), QRectF(100, 40, 800, 600));
    ui.tap("slide");

    view->disableSharingControl(false);
    ui.tap("slide");
    EXPECT_EQ(sentStates(), QList{utf(R"({"slide":0,"step":1,"offset":0})")});
}

// Over a slow link a sharer has stepped on before her steps come back. An older one that comes back must not take her
// back: her next step would start from there, and she and the class would end a step short.
TEST_F(DocumentTab, ASharerWhoStepsOnBeforeHerStepsComeBackEndsOnHerLastStep)
{
    constexpr QRgb YELLOW = 0xFFFFFF00;
    openTab("host");
    show("swf", presentation(6, {{RED, GREEN, BLUE}, {YELLOW}}).write());
    ASSERT_EVENTUALLY(showsColor("slide", RED));
    ui.tap("nextPage");
    ui.tap("nextPage");
    QList<WrittenRow> sent = sentRecords();
    ASSERT_EQ(sent.size(), 2);
    echo({sent.takeFirst()});
    EXPECT_EVENTUALLY(showsColor("slide", BLUE));

    ui.tap("nextPage");
    sent += sentRecords();
    ASSERT_EQ(sent.size(), 2);
    echo(sent);
    EXPECT_EVENTUALLY(showsColor("slide", YELLOW));
    EXPECT_EQ(RCShareDataPack::unpackDocData(sent.back().bytes).status, utf(R"({"slide":1,"step":0,"offset":0})"));
    EXPECT_EQ(view->docPage, 2);
}

TEST_F(DocumentTab, APlainMovieStepsByFramesAndPlaysOnUntilAStop)
{
    openTab("host");
    const QByteArray stop = movieTag(12, hex("0700"));
    show("swf", movieFile(6, movieFrame(RED) + movieFrame(GREEN) + stop + movieFrame(BLUE), true));
    EXPECT_EQ(ui.bounds("movieFrame"), QRectF(0, 40, 100, 100));
    Clock::advance(1s);
    ui.tap("nextPage");
    EXPECT_EVENTUALLY(showsColor("movieFrame", GREEN));

    hear(CHANGE, "swf", utf("1"));
    EXPECT_EVENTUALLY(showsColor("movieFrame", RED));
    Clock::advance(1s);
    ui.tap("movieFrame");
    EXPECT_EQ(sentStates(), QList{utf("3")});
}

// A replay that plays waits while a document loads and plays on after it; one that its user paused, before or
// during the loading, stays paused, and so does one that ended meanwhile. A jump or a drag of the bar, which stops
// the bar for a moment without pausing, does not leave the replay waiting.
TEST_F(DocumentTab, AReplayWaitsWhileADocumentLoads)
{
    Recorder notices(facade, notify::LOADING_SHOW);
    Recorder pauses(facade, notify::RECORD_VIDEO_PAUSE);
    Recorder resumes(facade, notify::RECORD_VIDEO_RESUME);
    Recorder hidden(facade, notify::LOADING_HIDE);
    const auto barStops = [] { config().recordPlayStatus = 0; };
    const auto userPauses = [this] {
        config().recordPlayStatus = 0;
        facade.send(notify::RECORD_VIDEO_PAUSE);
    };
    const auto replayEnds = [this] {
        config().recordPlayStatus = 0;
        facade.send(notify::RECORD_VIDEO_END, {});
    };
    const std::tuple<const char*, double, std::function<void()>, size_t, size_t> cases[] = {
        {"playing", 1, nullptr, 1, 1},
        {"paused", 0, nullptr, 0, 0},
        {"paused while it loads", 1, userPauses, 2, 0},
        {"ended while it loads", 1, replayEnds, 1, 0},
        {"jumped or dragged while it loads", 1, barStops, 1, 1},
    };
    for (const auto& [name, status, during, pauseCount, resumeCount] : cases) {
        notices.clear();
        pauses.clear();
        resumes.clear();
        hidden.clear();
        facade.removeMediator(RCIMediator::nameFor(TAB));
        delete std::exchange(view, nullptr);
        openTab("normal");
        config().clientType = Config::CT_RECORDPLAYER;
        config().recordPlayStatus = status;
        // What happens while the document loads comes after the tab has held the replay.
        QObject meanwhile;
        facade.listen(notify::RECORD_VIDEO_PAUSE, &meanwhile, [action = during]() mutable {
            if (action)
                std::exchange(action, nullptr)();
        });
        show("pdf", pdfFile(1));
        ASSERT_EVENTUALLY(hidden.size() == 1) << name;
        EXPECT_EQ(notices.size(), 1u) << name;
        EXPECT_EQ(std::pair(pauses.size(), resumes.size()), std::pair(pauseCount, resumeCount)) << name;
    }
    EXPECT_EQ(std::pair(notices[0].size, notices[0].width), std::pair(50, 5));
}

// Two tabs that load at once hold the replay together: it waits, under one notice, until the second has loaded too.
TEST_F(DocumentTab, TwoDocumentsLoadingAtOnceHoldTheReplayTogether)
{
    openTab("normal");
    config().clientType = Config::CT_RECORDPLAYER;
    config().recordPlayStatus = 1;
    RCDocSharing* other = makeView<RCDocSharing>(&owner);
    other->setParentItem(ui.stage().screenArea());
    other->setSize({800, 600});
    facade.registerMediator(std::make_unique<DocSharingMediator>(TAB + 1, *other));
    const auto cleanup = qScopeGuard([this] { facade.removeMediator(RCIMediator::nameFor(TAB + 1)); });

    // Each document's answer waits until the test gives it.
    QHash<int, HttpServer::Respond> answers;
    const auto serve = [&](int tab) {
        const QString address = servers.documents().uploads().publish(QString("Lesson %1").arg(tab), pdfFile(1));
        servers.documents().http().routeDeferred(QUrl(address).path(),
                                                 [&answers, tab](const HttpRequest&, HttpServer::Respond respond) {
                                                     answers.insert(tab, std::move(respond));
                                                 });
        const RCDocData_T record{tab, "pdf", address, PRESENTER, PRESENTER, "Lesson", {}};
        facade.send(notify::DOC_UPDATE, {OPEN, tab, RCShareDataPack::packDocData(record)});
    };
    const auto answer = [&](int tab) { answers.take(tab)({200, pdfFile(1), "application/pdf"}); };
    Recorder pauses(facade, notify::RECORD_VIDEO_PAUSE);
    Recorder resumes(facade, notify::RECORD_VIDEO_RESUME);
    Recorder hidden(facade, notify::LOADING_HIDE);
    serve(TAB);
    serve(TAB + 1);
    ASSERT_EVENTUALLY(answers.size() == 2);

    // The second tab's first bytes are in, then the first tab loads whole.
    dynamic_cast<View&>(*other->view()).send(RCDocSharingEvent::PROGRESS, LoadProgress{0, 1000});
    answer(TAB);
    ASSERT_EVENTUALLY(view->docPage > 0);
    EXPECT_EQ(pauses.size(), 1u);
    EXPECT_EQ(resumes.size(), 0u);
    EXPECT_EQ(hidden.size(), 0u);

    answer(TAB + 1);
    ASSERT_EVENTUALLY(other->docPage > 0);
    EXPECT_EQ(pauses.size(), 1u);
    EXPECT_EQ(resumes.size(), 1u);
    EXPECT_EQ(hidden.size(), 1u);
}

TEST_F(DocumentTab, TheZendryPageBarJumpsAndFolds)
{
    config().customer = Config::customerZendry;
    openTab("host");
    show("pdf", pdfFile(12));
    ui.type("textInputPage", "9x9");
    ui.tap("jumpButton");
    EXPECT_EQ(paged().getCurrPage(), 12);
    ui.tap("largePrevPage");
    EXPECT_TRUE(ui.shows("11/12"));
    ui.screenshot("document-zendry");

    ui.tap("pageVisibleButton");
    Clock::advance(120ms);
    EXPECT_EQ(ui.bounds("pageBar").width(), 70);
    EXPECT_FALSE(ui.property("pageGroup", "truncated").toBool());
}

// Folded, the bar grows as far as a long page count needs, which it shows whole beside the fold toggle.
TEST_F(DocumentTab, TheFoldedZendryPageBarShowsAThousandPagesWhole)
{
    config().customer = Config::customerZendry;
    openTab("host");
    show("pdf", pdfFile(1000));
    ui.type("textInputPage", "1000");
    ui.tap("jumpButton");
    ASSERT_EQ(paged().getCurrPage(), 1000);
    ui.tap("pageVisibleButton");
    Clock::advance(120ms);
    EXPECT_EQ(ui.property("pageGroup", "text").toString(), "1000/1000");
    EXPECT_FALSE(ui.property("pageGroup", "truncated").toBool());
    EXPECT_GT(ui.bounds("pageBar").width(), 70);
    EXPECT_LE(ui.bounds("pageGroup").right(), ui.bounds("pageVisibleButton").left() + 0.5);
    EXPECT_GE(ui.bounds("pageGroup").left(), ui.bounds("pageBar").left() - 0.5);
}

} // namespace
} // namespace mirvala::test
