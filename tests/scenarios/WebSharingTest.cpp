#include "classroom/editor/RCEditor.h"
#include "classroom/frame/tabs/TabBarItem.h"
#include "classroom/web/RCBrowserClass.h"
#include "classroom/web/WebPage.h"
#include "devserver/portal/Portal.h"
#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/values/RCShareDataPack.h"
#include "phone/media/RCBrowserAir.h"
#include "protocol/RCConference.h"
#include "protocol/RecordingApe.h"
#include "runtime/Bytes.h"
#include "runtime/Texts.h"
#include "support/TcpRelay.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Lesson.h"
#include "support/ui/Ui.h"
#include "toolkit/Theme.h"
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QQuickWindow>
#include <QScopeGuard>

namespace mirvala::test {
namespace {

ApplicationFacade& facade()
{
    return ApplicationFacade::getInstance();
}

ClassRequests& requests()
{
    return facade().retrieveProxy<MeetingProxy>()->requests();
}

/// Shows the phone's web view, which the phone's own frame keeps out of sight.
class FrameWithPhoneBrowser : public BareFrame {
    RCBrowserBase* createBrowser() override { return makeView<RCBrowserAir>(this); }
};

/// Opens each page in the system's browser, as the class edition does.
class FrameWithSystemBrowser : public BareFrame {
    RCBrowserBase* createBrowser() override { return makeView<RCBrowserClass>(this); }
};

class WebSharing : public Lesson {
protected:
    WebSharing()
    {
        site.listen();
        servePage("/", "<body style='margin:0;background:#00c000'><a href=/next style='display:block;height:100vh'>On");
        servePage("/next", "<body style='background:#0000c0'>");
        servePage("/moved", "<script>location.replace('/next')</script>");
    }

    void servePage(const QString& path, const QByteArray& html)
    {
        site.route(path, [html](const HttpRequest&) { return HttpReply{200, html, "text/html"}; });
    }

    template <class Frame>
    Frame& hostWithWebTab()
    {
        auto& host = ui.show<Frame>();
        host.join(servers, UserType::Host, "Teacher");
        host.send(RCMainFrameEvent::NEW_BROWSER_PAGE);
        ui.waitFor("address");
        return host;
    }

    bool pageIs(QRgb colour)
    {
        const QImage page = ui.grab("WebPage");
        return page.pixel(page.rect().center()) == (colour | 0xFF000000);
    }

    QStringList sharedAddresses() const
    {
        QStringList addresses;
        for (const WebChange& change : shared)
            addresses << change.page->uri;
        return addresses;
    }

    QString at(const QString& path) const { return site.url(path).toString(); }

    HttpServer site;
    Ui ui{"desktop"};
    Recorder<WebChange> shared{facade(), notify::BROWSER};
};

TEST_F(WebSharing, AnAddressOpensWhenItComesBackAndEachStepIsSharedOnce)
{
    auto& host = hostWithWebTab<FrameWithPhoneBrowser>();
    Member& anna = enterPupil("Anna");

    ui.type("address", QString("127.0.0.1:%1\n").arg(site.port()));
    ASSERT_EVENTUALLY(pageIs(0x00C000));
    ui.screenshot("web-page");
    ui.tap("WebPage");
    ASSERT_EVENTUALLY(shared.size() == 2 && pageIs(0x0000C0));

    host.shown<RCBrowserBase>()->clickBack();
    // An address typed while the way back is still loading would race it.
    ASSERT_EVENTUALLY(shared.size() == 3 && pageIs(0x00C000) && ui.property("WebPage", "loadProgress") == 100);
    ui.type("address", at("/moved") + '\n');
    ASSERT_EVENTUALLY(shared.size() == 5 && pageIs(0x0000C0)) << qPrintable(sharedAddresses().join(" "));

    settle(1s);
    EXPECT_EQ(sharedAddresses(), (QStringList{at(""), at("/next"), at("/"), at("/moved"), at("/next")}));
    EXPECT_EQ(site.requests("/next").size(), 2) << "the echo of where the page went loads nothing again";
    EXPECT_FALSE(readFile(QString("/proc/%1/maps").arg(anna.pid())).contains("WebEngine"))
        << "a phone never shows the page, and so never loads the engine";
}

TEST_F(WebSharing, APeersAddressOpensOnlyIfItIsOnTheWeb)
{
    auto& host = hostWithWebTab<BareFrame>();
    const QString tab = QString::number(host.currentTabID());
    const QString secret = writeScratchFile("secret.html", "<body style='background:#c00000'>");

    requests().SendBrowseRequest(tab, "file://" + secret);
    requests().SendBrowseRequest(tab, "javascript:alert(1)");
    requests().SendBrowseRequest("1" + tab, at("/next"));
    ASSERT_EVENTUALLY(shared.size() == 3);
    EXPECT_EQ(host.shown<RCBrowserBase>()->source(), "");
    EXPECT_FALSE(ui.has("engine"));

    requests().SendBrowseRequest(tab, at("/"));
    EXPECT_EVENTUALLY(pageIs(0x00C000));

    ui.type("address", "https://127.0.0.1:1/\n");
    ASSERT_EVENTUALLY(shared.size() == 5);
    EXPECT_EQ(sharedAddresses().last(), "https://127.0.0.1:1/");
    host.disableSharing(true);
    EXPECT_TRUE(ui.property("address", "readOnly").toBool());
}

// The engine takes a name of the web to this computer, as a resolver may (now or at the next look), so that a page has
// an origin elsewhere on any computer. It reads its options once, when it first starts: they are set as this program
// is loaded, before any test can start it.
[[maybe_unused]] const bool outsideNameLeadsHere = [] {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --host-resolver-rules=\"MAP school.example 127.0.0.1\"");
    return true;
}();

// Every node of the class opens what the class shares, and the programs beside the client (its plug-ins, the screen's
// server) listen on this computer's own addresses: a page from elsewhere must not reach them, as a visit would drive
// them.
TEST_F(WebSharing, APageFromElsewhereReachesNothingOnThisComputer)
{
    HttpServer elsewhere;
    ASSERT_TRUE(elsewhere.listen());
    const auto away = [&elsewhere](const QString& path) {
        return QString("http://school.example:%1%2").arg(elsewhere.port()).arg(path);
    };
    // A plug-in's port stands for this computer whatever the host, as this one stands for the recording plug-in's.
    const int recordPlugin = std::exchange(settings().recordPluginPort, elsewhere.port());
    const auto restore = qScopeGuard([recordPlugin] { settings().recordPluginPort = recordPlugin; });

    const QString here = QString("127.0.0.1:%1").arg(site.port());
    const QByteArray probes = QString("<body style='background:#c00000'><img src='http://localhost:%2/picture'>"
                                      "<iframe src='http://%1/frame'></iframe><iframe src='http://%3/bounce'></iframe>"
                                      // A sandboxed frame's origin has no address, and its requests come without
                                      // one, as the program's own loads do.
                                      "<iframe sandbox=allow-scripts srcdoc=\"<iframe src='http://%1/sandboxed'>"
                                      "</iframe><script>new WebSocket('ws://%1/sandboxedSocket')</script>\"></iframe>"
                                      "<script>"
                                      "new WebSocket('ws://%1/socket'); new WebSocket('ws://%3/plugin');"
                                      "fetch('http://%1/probe', {mode: 'no-cors'}).catch(() => {});"
                                      "fetch('http://0.0.0.0:%2/unspecified', {mode: 'no-cors'}).catch(() => {});"
                                      "document.body.style.background = '#00c000';</script>")
                                  .arg(here)
                                  .arg(site.port())
                                  .arg(QUrl(away("/")).authority())
                                  .toUtf8();
    elsewhere.route("/", [probes](const HttpRequest&) { return HttpReply{200, probes, "text/html"}; });
    elsewhere.route("/bounce", [here](const HttpRequest&) {
        return HttpReply{.status = 302, .location = QString("http://%1/bounced").arg(here).toUtf8()};
    });
    servePage("/probes", probes);
    const QStringList reached{"/picture",     "/frame",     "/bounced",         "/socket", "/probe",
                              "/unspecified", "/sandboxed", "/sandboxedSocket", "/posted"};
    const auto requested = [&] {
        QStringList paths;
        for (const QString& path : reached)
            paths << QString("%1 %2").arg(path).arg(site.requests(path).size());
        return paths.join(", ");
    };

    // A link that asks for a window of its own opens in the tab, where the page's own step would not have gone.
    elsewhere.route("/window", [here](const HttpRequest&) {
        return HttpReply{200,
                         QString("<body style='margin:0;background:#0000c0'><a href='http://%1/opened' target=_blank "
                                 "style='display:block;height:100vh'>On")
                             .arg(here)
                             .toUtf8(),
                         "text/html"};
    });

    auto& host = hostWithWebTab<BareFrame>();
    const QString tab = QString::number(host.currentTabID());
    requests().SendBrowseRequest(tab, away("/"));
    ASSERT_EVENTUALLY(pageIs(0x00C000));
    settle(1s);
    EXPECT_EQ(requested(), "/picture 0, /frame 0, /bounced 0, /socket 0, /probe 0, /unspecified 0, /sandboxed 0, "
                           "/sandboxedSocket 0, /posted 0");
    EXPECT_TRUE(elsewhere.requests("/plugin").isEmpty());

    // Nor may such a frame send a form here in the page's place.
    elsewhere.route("/form", [here](const HttpRequest&) {
        return HttpReply{
            200,
            QString("<body style='background:#c000c0'><iframe sandbox='allow-scripts allow-forms "
                    "allow-top-navigation' srcdoc=\"<form method=post action='http://%1/posted' "
                    "target=_top><input name=a value=b></form><script>document.forms[0].submit()</script>\">")
                .arg(here)
                .toUtf8(),
            "text/html"};
    });
    requests().SendBrowseRequest(tab, away("/form"));
    ASSERT_EVENTUALLY(!elsewhere.requests("/form").isEmpty());
    settle(1s);
    EXPECT_EQ(requested(), "/picture 0, /frame 0, /bounced 0, /socket 0, /probe 0, /unspecified 0, /sandboxed 0, "
                           "/sandboxedSocket 0, /posted 0");

    requests().SendBrowseRequest(tab, away("/window"));
    ASSERT_EVENTUALLY(pageIs(0x0000C0));
    ui.tap("WebPage");
    settle(1s);
    EXPECT_TRUE(site.requests("/opened").isEmpty());
    EXPECT_TRUE(pageIs(0x0000C0));

    // A page of this computer's own, as a teacher may try out a lesson before the class, reaches it as before.
    requests().SendBrowseRequest(tab, at("/probes"));
    ASSERT_EVENTUALLY(pageIs(0x00C000) && !site.requests("/probes").isEmpty());
    EXPECT_EVENTUALLY(!site.requests("/picture").isEmpty() && !site.requests("/probe").isEmpty() &&
                      !site.requests("/socket").isEmpty())
        << qPrintable(requested());
    servePage("/blank", "<body style='margin:0;background:#c0c000'><a href=/next target=_blank "
                        "style='display:block;height:100vh'>On");
    requests().SendBrowseRequest(tab, at("/blank"));
    ASSERT_EVENTUALLY(pageIs(0xC0C000));
    ui.tap("WebPage");
    EXPECT_EVENTUALLY(pageIs(0x0000C0)) << "a link to a window of its own opens in the tab";
}

TEST_F(WebSharing, ATypedAddressThatNoNodeWouldOpenIsRefusedWhereItWasTyped)
{
    hostWithWebTab<BareFrame>();
    for (const QString typed : {"hello world", "http://", "https://exa mple.org/"}) {
        ui.type("address", typed + '\n');
        ASSERT_EVENTUALLY(ui.shows(localized("webAddressInvalid").arg(typed), "Alert")) << qPrintable(typed);
        EXPECT_EQ(ui.property("address", "text").toString(), typed) << "the typing is kept to be mended";
        ui.tap("Alert/ok");
        ASSERT_EVENTUALLY(!ui.has("Alert"));
    }
    ui.type("address", QString("127.0.0.1:%1\n").arg(site.port()));
    ASSERT_EVENTUALLY(pageIs(0x00C000));
    EXPECT_EQ(sharedAddresses(), QStringList{at("")}) << "only the address that could be opened reached the class";
}

TEST_F(WebSharing, ALongAddressIsSharedWholeOrRefusedWhereItWasPasted)
{
    hostWithWebTab<BareFrame>();
    const auto paste = [&](const QString& address) {
        ui.setClipboard(address);
        ui.tap("address");
        ui.press(Qt::Key_A, Qt::ControlModifier);
        ui.press(Qt::Key_V, Qt::ControlModifier);
        ui.press(Qt::Key_Return);
    };
    // A drawing carried whole in its link, as some drawing sites hand them out.
    const QString drawing = at("/") + "#R" + QString(40000, 'x');
    paste(drawing);
    ASSERT_EVENTUALLY(shared.size() == 1);
    EXPECT_EQ(sharedAddresses().last().size(), drawing.size()) << "the class got a cut address";
    EXPECT_TRUE(sharedAddresses().last() == drawing);

    // The last one fills the field's room but for the first half of a face, which the field drops.
    const QString filled = at("/") + "#" + QString(0xFFFF - at("/").size() - 1, 'x') + QString::fromUtf8("😀");
    for (const QString& tooLong :
         {at("/") + "#" + QString(70000, 'x'), filled, at("/") + "#" + QString(30000, u'字')}) {
        paste(tooLong);
        ASSERT_EVENTUALLY(ui.shows(localized("webAddressTooLong"), "Alert"));
        ui.tap("Alert/ok");
        ASSERT_EVENTUALLY(!ui.has("Alert"));
    }
    EXPECT_EQ(ui.property("address", "text").toString().size(), 30000 + at("/").size() + 1) << "the typing is kept";
    settle(300ms);
    EXPECT_EQ(shared.size(), 1u);
}

// A long link in a mail or a document is broken over lines; a browser's address bar leaves its line ends out.
TEST_F(WebSharing, AnAddressPastedOverSeveralLinesIsSharedWithoutItsLineEnds)
{
    hostWithWebTab<BareFrame>();
    const QString next = at("/next");
    ui.setClipboard("\n" + next.left(next.size() - 2) + "\r\n\t" + next.right(2) + "\n");
    ui.tap("address");
    ui.press(Qt::Key_V, Qt::ControlModifier);
    ui.press(Qt::Key_Return);

    ASSERT_EVENTUALLY(shared.size() == 1);
    EXPECT_EQ(sharedAddresses(), QStringList{next});
    EXPECT_EVENTUALLY(pageIs(0x0000C0));
    EXPECT_FALSE(ui.has("Alert"));
}

TEST_F(WebSharing, AnAddressFieldThatIsReadOnlyConfirmsNothing)
{
    auto& host = hostWithWebTab<BareFrame>();
    requests().SendBrowseRequest(QString::number(host.currentTabID()), at("/"));
    ASSERT_EVENTUALLY(shared.size() == 1 && pageIs(0x00C000));

    host.disableSharing(true);
    ui.tap("address");
    ui.press(Qt::Key_Return);
    settle(500ms);
    EXPECT_EQ(shared.size(), 1u) << "an attendee's Enter sent the page to the class again";
    EXPECT_EQ(site.requests("/").size(), 1);

    host.disableSharing(false);
    ui.tap("address");
    ui.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(shared.size() == 2);
}

TEST_F(WebSharing, WhatIsBeingTypedStaysWhenTheClassMovesOn)
{
    auto& host = hostWithWebTab<BareFrame>();
    const QString tab = QString::number(host.currentTabID());
    const auto field = [&] { return ui.property("address", "text").toString(); };
    ui.type("address", at("/") + '\n');
    ASSERT_EVENTUALLY(pageIs(0x00C000));

    // Another presenter's page comes while the teacher is still typing hers.
    ui.typeText("next");
    requests().SendBrowseRequest(tab, at("/moved"));
    ASSERT_EVENTUALLY(pageIs(0x0000C0));
    settle(300ms);
    EXPECT_EQ(field(), at("/next")) << "somebody else's page wiped out the typing";

    ui.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(sharedAddresses().size() == 3 && sharedAddresses().last() == at("/next"));
    requests().SendBrowseRequest(tab, at("/"));
    ASSERT_EVENTUALLY(pageIs(0x00C000));
    EXPECT_EQ(field(), at("/")) << "once sent, the field follows the class again";

    // Typing left for the page is given up.
    ui.typeText("draft");
    ASSERT_EQ(field(), at("/draft"));
    ui.tap("WebPage");
    requests().SendBrowseRequest(tab, at("/next"));
    ASSERT_EVENTUALLY(pageIs(0x0000C0));
    EXPECT_EQ(field(), at("/next"));

    // A field that its user may no longer edit keeps no typing: it shows where the class is, and then where it goes.
    ui.tap("address");
    ui.typeText("draft");
    ASSERT_EQ(field(), at("/next") + "draft");
    requests().SendBrowseRequest(tab, at("/"));
    ASSERT_EVENTUALLY(pageIs(0x00C000));
    ASSERT_EQ(field(), at("/next") + "draft");
    host.disableSharing(true);
    EXPECT_EVENTUALLY(field() == at("/")) << "the locked field still showed a draft that its user can no longer fix";
    requests().SendBrowseRequest(tab, at("/next"));
    ASSERT_EVENTUALLY(pageIs(0x0000C0));
    EXPECT_EQ(field(), at("/next"));

    // Also a draft that was left for the page and never sent.
    host.disableSharing(false);
    ui.tap("address");
    ui.typeText("left");
    ui.tap("WebPage");
    ASSERT_EQ(field(), at("/next") + "left");
    host.disableSharing(true);
    EXPECT_EVENTUALLY(field() == at("/next"));
}

TEST_F(WebSharing, AHiddenPageSharesNoRedirect)
{
    auto& host = hostWithWebTab<FrameWithPhoneBrowser>();
    const QString tab = QString::number(host.currentTabID());
    requests().SendBrowseRequest(tab, at("/"));
    ASSERT_EVENTUALLY(pageIs(0x00C000));

    host.shown<RCBrowserBase>()->hide();
    const Recorder visits(*host.findChild<WebPage*>(), WebPage::LOCATION_CHANGED);
    requests().SendBrowseRequest(tab, at("/moved"));
    ASSERT_EVENTUALLY(!visits.empty() && visits.back() == site.url("/next"));
    settle(300ms);
    EXPECT_EQ(sharedAddresses(), (QStringList{at("/"), at("/moved")}));
}

TEST_F(WebSharing, APageWhoseServerIsSlowToAnswerShowsThatItIsLoading)
{
    auto& host = hostWithWebTab<BareFrame>();
    const QString tab = QString::number(host.currentTabID());
    requests().SendBrowseRequest(tab, at("/"));
    ASSERT_EVENTUALLY(pageIs(0x00C000) && !ui.has("loadBar"));

    const auto answer = std::make_shared<HttpServer::Respond>();
    site.routeDeferred("/slow", [answer](const HttpRequest&, HttpServer::Respond respond) { *answer = respond; });
    requests().SendBrowseRequest(tab, at("/slow"));
    ASSERT_EVENTUALLY(*answer);
    settle(300ms);
    ASSERT_EQ(ui.property("WebPage", "loadProgress").toInt(), 0) << "nothing of the page has come yet";
    const QImage waiting = ui.grab("WebPage");
    EXPECT_EQ(waiting.pixel(waiting.width() / 20, 1), Theme::accent().rgb())
        << "the old page stood with no sign that another was on its way";

    (*answer)(HttpReply{200, "<body style='background:#0000c0'>", "text/html"});
    EXPECT_EVENTUALLY(pageIs(0x0000C0) && !ui.has("loadBar"));
}

TEST_F(WebSharing, TheAddressOfAPlaceInAPageTakesThePageThereEachTimeItComes)
{
    auto& host = hostWithWebTab<BareFrame>();
    servePage("/long", "<body style='margin:0;background:#00c000'><div style='height:5000px'></div><p id=end>End");
    auto& page = *host.findChild<WebPage*>();
    std::optional<int> scrolled;
    const auto measure = [&] {
        page.run("scrollY", [&](const QVariant& value) { scrolled = value.toInt(); });
        return scrolled.value_or(-1);
    };
    const QString tab = QString::number(host.currentTabID());
    requests().SendBrowseRequest(tab, at("/long#end"));
    ASSERT_EVENTUALLY(pageIs(0x00C000) && measure() > 4000);

    page.run("scrollTo(0, 0)");
    ASSERT_EVENTUALLY(measure() == 0);
    requests().SendBrowseRequest(tab, at("/long#end"));
    EXPECT_EVENTUALLY(measure() > 4000) << "the page stayed where its reader had scrolled it";
    EXPECT_EQ(shared.size(), 2u);
}

TEST_F(WebSharing, OneWhoEntersTheClassAgainOpensOnlyThePageThatItShows)
{
    auto& host = hostWithWebTab<FrameWithSystemBrowser>();
    const QString tab = QString::number(host.currentTabID());
    for (const QString path : {"/", "/next", "/moved"}) {
        requests().SendBrowseRequest(tab, at(path));
        ASSERT_EVENTUALLY(ui.openedLinks().size() && ui.openedLinks().last() == at(path));
    }
    ASSERT_EQ(ui.openedLinks().size(), 3);

    host.logout();
    host.join(servers, UserType::Host, "Teacher");
    ASSERT_EVENTUALLY(ui.openedLinks().size() > 3);
    settle(500ms);
    EXPECT_EQ(ui.openedLinks().mid(3), QStringList{at("/moved")}) << "a window for every page that the class has seen";
}

// The server that restarted has the page back from the teacher who showed it, so whoever enters afterwards, the
// teacher too, opens the page that the tab shows, and no older one.
TEST_F(WebSharing, WhoeverEntersAfterTheConferenceServerRestartedOpensThePageThatTheTabShows)
{
    auto& host = hostWithWebTab<FrameWithSystemBrowser>();
    const QString tab = QString::number(host.currentTabID());
    for (const QString path : {"/", "/next"}) {
        requests().SendBrowseRequest(tab, at(path));
        ASSERT_EVENTUALLY(ui.openedLinks().size() && ui.openedLinks().last() == at(path));
    }
    servers.conferences().stop();
    ASSERT_EVENTUALLY(conference().memberCount() == 0);
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_TRUE(waitUntil([&] { return (ui.advanceClock(1s), conference().memberCount() == 1); }, 60s));
    settle(500ms);
    const qsizetype opened = ui.openedLinks().size();

    host.logout();
    host.join(servers, UserType::Host, "Teacher");
    ASSERT_EVENTUALLY(ui.openedLinks().size() > opened);
    settle(500ms);
    EXPECT_EQ(ui.openedLinks().mid(opened), QStringList{at("/next")});
}

TEST_F(WebSharing, APageThatTheSystemHasNoBrowserForIsSaidSoAndKeepsItsAddress)
{
    auto& host = hostWithWebTab<FrameWithSystemBrowser>();
    ui.setBrowser(false);
    const QString tab = QString::number(host.currentTabID());
    requests().SendBrowseRequest(tab, at("/next"));
    ASSERT_EVENTUALLY(ui.shows(localized("webNoBrowser").arg(at("/next")), "Alert"));
    EXPECT_EQ(ui.property("address", "text").toString(), at("/next"));
    ui.tap("Alert/ok");
    ASSERT_EVENTUALLY(!ui.has("Alert"));

    ui.setBrowser(true);
    requests().SendBrowseRequest(tab, at("/"));
    ASSERT_EVENTUALLY(ui.openedLinks() == QStringList{at("/")});
    settle(300ms);
    EXPECT_FALSE(ui.has("Alert")) << "a page that did open is no failure";
}

class SharedEditor : public WebSharing {
protected:
    static constexpr int TAB = 777;

    void SetUp() override
    {
        host.join(servers, UserType::Host, "Teacher");
        requests().SendNewTabBarRequest(TAB, TabBarItem{"show.editor", TAB}.toText());
        ASSERT_EVENTUALLY(editor = host.findChild<RCEditor*>());
    }

    // No frame places the editor.
    void showEditor()
    {
        ui.stage().setContent(editor);
        ASSERT_EVENTUALLY(ui.property("Scrivel", "ready").toBool());
    }

    /// The editor shown with a classmate's notes in it, and its page, onto which things are dropped.
    QQuickItem* notesPage(const QString& notes)
    {
        peerWrites(notes);
        showEditor();
        EXPECT_TRUE(waitUntil([&] { return onPage("scrivel.getData()") == notes; }));
        return editor->findChild<QQuickItem*>("WebPage");
    }

    /// Once the class has been sent a text that holds `word`: that text, which the writer's page must show as well.
    QString sharedOnceItHolds(const QString& word)
    {
        EXPECT_TRUE(waitUntil([&] { return lastTextOfTheClass().contains(word); }));
        const QString shared = lastTextOfTheClass();
        EXPECT_EQ(onPage("scrivel.getData()"), shared);
        EXPECT_EQ(onPage("scrivel.setData(scrivel.getData())"), shared) << "a peer would be shown something else";
        return shared;
    }

    /// Another node's edit, on its way through the conference.
    static void peerWrites(const QString& html)
    {
        const RCDocData_T record{.id = TAB, .type = "html", .from = 42, .status = ByteWriter().utf(html).data()};
        requests().SendDocSharingRequest(TAB, "notify.doc.update", RCShareDataPack::packDocData(record));
    }

    QString lastTextOfTheClass() const
    {
        return records.empty() ? "" : ByteReader(RCShareDataPack::unpackDocData(*records.back().bytes).status).utf();
    }

    QString onPage(const QString& expression)
    {
        std::optional<QString> answer;
        editor->findChild<WebPage*>()->run(expression, [&](const QVariant& value) { answer = value.toString(); });
        EXPECT_EVENTUALLY(answer);
        return answer.value_or("");
    }

    BareFrame& host = ui.show<BareFrame>();
    RCEditor* editor = nullptr;
    Recorder<RowChange> records{facade(), notify::DOC_UPDATE};
};

TEST_F(SharedEditor, TypingAndFormattingReachTheClassAndItsTextsReachThePage)
{
    peerWrites("<h2>勾股定理</h2><p>Notes:</p>");
    ASSERT_EVENTUALLY(editor->rte().htmlText().contains("Notes"));
    showEditor();
    EXPECT_EQ(onPage("scrivel.getData()"), "<h2>勾股定理</h2><p>Notes:</p>");

    ui.tap("WebPage");
    ASSERT_EVENTUALLY(onPage("document.activeElement.id") == "editorArea");
    ui.tap("bold");
    ASSERT_EVENTUALLY(onPage("document.queryCommandState('bold')") == "true");
    ui.typeText("abc");
    EXPECT_EVENTUALLY(lastTextOfTheClass() == "<h2>勾股定理</h2><p>Notes:<b>abc</b></p>");
    settle(300ms);
    ui.screenshot("editor");

    const size_t sent = records.size();
    peerWrites("<P>Replaced");
    EXPECT_EVENTUALLY(onPage("scrivel.getData()") == "<p>Replaced</p>");
    settle(500ms);
    EXPECT_EQ(records.size(), sent + 1) << "a received text is not sent back";
}

TEST_F(SharedEditor, EditsThatCrossEndInTheLastOneOnBothSides)
{
    peerWrites("theirs");
    editor->rte().setHtmlText("ours");
    Clock::advance(0ms);
    ASSERT_EVENTUALLY(records.size() == 2);
    EXPECT_EQ(lastTextOfTheClass(), "ours");
    EXPECT_EQ(editor->rte().htmlText(), "ours");

    editor->rte().setHtmlText("ours again");
    Clock::advance(0ms);
    peerWrites("theirs again");
    ASSERT_EVENTUALLY(records.size() == 4);
    EXPECT_EQ(editor->rte().htmlText(), "theirs again");

    editor->rte().setHtmlText(QString(30000, u'字'));
    EXPECT_EVENTUALLY(editor->property("tooLong").toBool());
    EXPECT_EQ(lastTextOfTheClass(), "theirs again");
}

// A text too long to share has reached nobody: a classmate's change to the text that the class has is taken into it,
// not over it, and what then fits is shared.
TEST_F(SharedEditor, AClassmatesChangeIsTakenIntoATextTooLongToShare)
{
    peerWrites("<p>one</p>");
    showEditor();
    ASSERT_EVENTUALLY(onPage("scrivel.getData()") == "<p>one</p>");
    const QString pasted = "<p>" + QString(25000, u'字') + "</p>";
    editor->rte().setHtmlText("<p>one</p>" + pasted);
    ASSERT_EVENTUALLY(editor->property("tooLong").toBool());

    peerWrites("<p>AAA one</p>");
    ASSERT_EVENTUALLY(lastTextOfTheClass() == "<p>AAA one</p>");
    EXPECT_EVENTUALLY(editor->rte().htmlText() == "<p>AAA one</p>" + pasted) << "the pasted text was lost";
    EXPECT_EVENTUALLY(onPage("scrivel.getData()") == "<p>AAA one</p>" + pasted);
    EXPECT_TRUE(editor->property("tooLong").toBool());

    const QString shortened = "<p>AAA one</p><p>" + QString(100, u'字') + "</p>";
    editor->rte().setHtmlText(shortened);
    EXPECT_EVENTUALLY(lastTextOfTheClass() == shortened);
    EXPECT_FALSE(editor->property("tooLong").toBool());
}

// Notes that nobody has written in yet: the pasted text is all its writer's, and a classmate's first text joins it.
TEST_F(SharedEditor, AClassmatesFirstTextIsTakenIntoATextTooLongToShareOnEmptyNotes)
{
    showEditor();
    const QString pasted = "<p>" + QString(25000, u'字') + "</p>";
    editor->rte().setHtmlText(pasted);
    ASSERT_EVENTUALLY(editor->property("tooLong").toBool());

    peerWrites("<p>first</p>");
    ASSERT_EVENTUALLY(lastTextOfTheClass() == "<p>first</p>");
    EXPECT_EVENTUALLY(onPage("scrivel.getData()") == pasted + "<p>first</p>") << "the pasted text was lost";
    EXPECT_EQ(editor->rte().htmlText(), pasted + "<p>first</p>");
    settle(300ms);
    EXPECT_EQ(lastTextOfTheClass(), "<p>first</p>") << "a text too long to share was sent";
}

TEST_F(SharedEditor, OneWhoEntersAgainSeesTheClassesLatestText)
{
    peerWrites("<p>first</p>");
    editor->rte().setHtmlText("<p>first, then more</p>");
    ASSERT_EVENTUALLY(lastTextOfTheClass() == "<p>first, then more</p>");

    host.logout();
    editor = nullptr;
    host.join(servers, UserType::Host, "Teacher");
    ASSERT_EVENTUALLY(editor = host.findChild<RCEditor*>());
    EXPECT_EVENTUALLY(editor->rte().htmlText() == "<p>first, then more</p>");
}

class SharedEditorOnABadLine : public SharedEditor {
protected:
    void SetUp() override
    {
        demoClass().setParameter("serverPort", QString::number(line.port()));
        SharedEditor::SetUp();
        demoClass().parameters.pop_back();
    }

    /// Writes the text and waits for the class to have it.
    void writeWhileTheLinkIsUp(const QString& html)
    {
        editor->rte().setHtmlText(html);
        ASSERT_EVENTUALLY(lastTextOfTheClass() == html);
    }

    /// Cuts the link and keeps it refused until the class has let this node go.
    void loseTheLink()
    {
        line.setRefusing(true);
        line.cut();
        ASSERT_EVENTUALLY((Clock::advance(1s), !meeting()->is_node_exit(config().nodeID)));
    }

    /// Lets the node come back and waits until it is in the class again.
    void bringTheLinkBack()
    {
        const int links = line.acceptedCount();
        line.setRefusing(false);
        ASSERT_EVENTUALLY(
            (Clock::advance(1s), line.acceptedCount() > links && meeting()->is_node_exit(config().nodeID)));
    }

    /// The class and this page end with the text, and keep it.
    void expectTheClassToEndWith(const QString& html)
    {
        EXPECT_EVENTUALLY((Clock::advance(100ms), lastTextOfTheClass() == html && editor->rte().htmlText() == html));
        settle(500ms);
        EXPECT_EQ(lastTextOfTheClass(), html);
        EXPECT_EQ(editor->rte().htmlText(), html);
    }

    static MeetingProxy* meeting() { return facade().retrieveProxy<MeetingProxy>(); }

    TcpRelay line{servers.conferences().port()};
};

// What the teacher writes while the link is down reaches the class when it is back, and the class's older text does
// not come back over it.
TEST_F(SharedEditorOnABadLine, TextWrittenWhileTheLinkIsDownReachesTheClassWhenItIsBack)
{
    ASSERT_NO_FATAL_FAILURE(writeWhileTheLinkIsUp("<p>before</p>"));
    ASSERT_NO_FATAL_FAILURE(loseTheLink());
    editor->rte().setHtmlText("<p>before, and during</p>");
    Clock::advance(0ms);
    ASSERT_NO_FATAL_FAILURE(bringTheLinkBack());
    expectTheClassToEndWith("<p>before, and during</p>");
}

// On a link that has gone silent a text seems to go out, and is lost with the link when it is given up.
TEST_F(SharedEditorOnABadLine, TextSentIntoALinkThatHadGoneSilentReachesTheClassWhenItIsBack)
{
    ASSERT_NO_FATAL_FAILURE(writeWhileTheLinkIsUp("<p>before</p>"));
    line.setSilent(true);
    editor->rte().setHtmlText("<p>before, and during</p>");
    Clock::advance(0ms);
    line.setRefusing(true);
    ASSERT_EVENTUALLY((Clock::advance(1s), !meeting()->is_node_exit(config().nodeID)));
    line.cut();
    line.setSilent(false);
    ASSERT_NO_FATAL_FAILURE(bringTheLinkBack());
    expectTheClassToEndWith("<p>before, and during</p>");
}

// A server that has lost the class's rows hands back no text to compare with, until the writer of the last one writes
// it again: what the teacher wrote meanwhile still reaches the class.
TEST_F(SharedEditorOnABadLine, TextWrittenWhileTheLinkIsDownReachesAServerThatHasRestarted)
{
    ASSERT_NO_FATAL_FAILURE(writeWhileTheLinkIsUp("<p>before</p>"));
    ASSERT_NO_FATAL_FAILURE(loseTheLink());
    editor->rte().setHtmlText("<p>before, and during</p>");
    Clock::advance(0ms);
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_NO_FATAL_FAILURE(bringTheLinkBack());
    expectTheClassToEndWith("<p>before, and during</p>");
}

/// A pupil on a link of its own, who writes the editor's text straight into the class's table.
class Classmate : public QObject {
public:
    static constexpr int NODE = 4242;

    explicit Classmate(quint16 port, int tab) : m_tab(tab)
    {
        m_conference.register_ape(RCConst_E::DOCSHARING_SESSION_ID, &m_documents);
        m_conference.listen(RCApeEvent::E_JOIN_CONFERENCE_SUCCESS, this, [this] {
            RCRegistryOperator key;
            key.add_register_key(RCConst_E::DOCSHARING_SESSION_ID, {}, {});
            m_documents._join_session(key);
            m_isIn = true;
        });
        m_conference.connect("127.0.0.1", port, "Pupil", NODE, Portal::DEMO_CLASS, 0);
    }

    bool isIn() const { return m_isIn; }
    /// How many versions of the tab's text the server has handed it, its own included.
    qsizetype textsSeen() const { return m_documents.calls.filter(QString("row= %1 ").arg(m_tab)).size(); }

    void writes(const QString& html)
    {
        const RCDocData_T record{.id = m_tab, .type = "html", .from = NODE, .status = ByteWriter().utf(html).data()};
        m_documents._update_table_item(RCConst_E::DOCSHARING_OBJ_TABLE_ID, m_tab, RCShareDataPack::packDocData(record));
    }

private:
    int m_tab;
    bool m_isIn = false;
    RecordingApe m_documents{RCConst_E::DOCSHARING_SESSION_ID};
    RCConference m_conference; // goes before the entity that it knows
};

// The teacher's text from while her link was down is older than what a pupil wrote meanwhile, which the class has
// already seen: coming back, she gets the pupil's text, and hers does not replace it for everybody. Both wrote on to
// the text from before, and the class gets what both wrote.
TEST_F(SharedEditorOnABadLine, APupilsTextWrittenWhileTheTeachersLinkWasDownIsNotOverwrittenWhenSheIsBack)
{
    Classmate pupil(servers.conferences().port(), TAB);
    ASSERT_EVENTUALLY(pupil.isIn());
    ASSERT_NO_FATAL_FAILURE(writeWhileTheLinkIsUp("<p>before</p>"));
    ASSERT_NO_FATAL_FAILURE(loseTheLink());
    editor->rte().setHtmlText("<p>before, and the teacher's</p>");
    Clock::advance(0ms);
    const qsizetype seen = pupil.textsSeen();
    pupil.writes("<p>before, and the pupil's</p>");
    ASSERT_EVENTUALLY(pupil.textsSeen() > seen) << "the pupil's text is in the class";

    ASSERT_NO_FATAL_FAILURE(bringTheLinkBack());
    expectTheClassToEndWith("<p>before, and the teacher's, and the pupil's</p>");

    // What she writes next goes to the class as usual.
    editor->rte().setHtmlText("<p>before, and the teacher's, and the pupil's, and more</p>");
    EXPECT_EVENTUALLY(
        (Clock::advance(100ms), lastTextOfTheClass() == "<p>before, and the teacher's, and the pupil's, and more</p>"));
}

// The teacher and a pupil write at the same moment, and the pupil's text reaches the conference first: neither loses
// what was written.
TEST_F(SharedEditorOnABadLine, EditsThatCrossOnTheWayKeepWhatBothWrote)
{
    Classmate pupil(servers.conferences().port(), TAB);
    ASSERT_EVENTUALLY(pupil.isIn());
    ASSERT_NO_FATAL_FAILURE(writeWhileTheLinkIsUp("<p>one</p><p>two</p>"));
    showEditor();
    ASSERT_EVENTUALLY(onPage("scrivel.getData()") == "<p>one</p><p>two</p>");
    ui.tap("WebPage");
    ASSERT_EVENTUALLY(onPage("document.activeElement.id") == "editorArea");

    const struct {
        const char* typed;
        const char* ours;
        const char* theirs;
        const char* shared;
    } cases[] = {
        {"X", "<p>one</p><p>twoX</p>", "<p>oneY</p><p>two</p>", "<p>oneY</p><p>twoX</p>"},
        // Both at the same place: the teacher's key goes first.
        {"Z", "<p>oneY</p><p>twoXZ</p>", "<p>oneY</p><p>twoXW</p>", "<p>oneY</p><p>twoXZW</p>"},
        // The pupil deletes the paragraph that the teacher writes into: the text that reached the conference last
        // stands.
        {"V", "<p>oneY</p><p>twoXZWV</p>", "<p>oneY</p>", "<p>oneY</p><p>twoXZWV</p>"},
    };
    for (const auto& step : cases) {
        line.setSilent(true);
        ui.press(Qt::Key_End, Qt::ControlModifier);
        ui.typeText(step.typed);
        ASSERT_EVENTUALLY(editor->rte().htmlText() == step.ours) << "sent into the silent line";
        const qsizetype seen = pupil.textsSeen();
        pupil.writes(step.theirs);
        ASSERT_EVENTUALLY(pupil.textsSeen() > seen) << "the pupil's text is in the class";
        line.setSilent(false);
        EXPECT_EVENTUALLY(lastTextOfTheClass() == step.shared && onPage("scrivel.getData()") == step.shared)
            << step.ours << " and " << step.theirs << ": " << lastTextOfTheClass().toStdString();
        settle(300ms);
        EXPECT_EQ(lastTextOfTheClass(), QString(step.shared));
    }
}

// The teacher's short edit is on its way when she pastes a text too long to share, and a pupil's edit crosses the
// short one: the class gets both edits, and her page keeps the pasted text with the pupil's edit in it.
TEST_F(SharedEditorOnABadLine, EditsThatCrossUnderATextTooLongToShareKeepWhatBothWrote)
{
    Classmate pupil(servers.conferences().port(), TAB);
    ASSERT_EVENTUALLY(pupil.isIn());
    ASSERT_NO_FATAL_FAILURE(writeWhileTheLinkIsUp("<p>one</p>"));
    showEditor();
    ASSERT_EVENTUALLY(onPage("scrivel.getData()") == "<p>one</p>");

    line.setSilent(true);
    editor->rte().setHtmlText("<p>oneX</p>");
    Clock::advance(0ms);
    const QString pasted = "<p>" + QString(25000, u'字') + "</p>";
    editor->rte().setHtmlText("<p>oneX</p>" + pasted);
    ASSERT_EVENTUALLY(editor->property("tooLong").toBool());
    const qsizetype seen = pupil.textsSeen();
    pupil.writes("<p>AAA one</p>");
    ASSERT_EVENTUALLY(pupil.textsSeen() > seen) << "the pupil's text is in the class";
    line.setSilent(false);

    const auto bothKept = [&] {
        return lastTextOfTheClass() == "<p>AAA oneX</p>" && editor->rte().htmlText() == "<p>AAA oneX</p>" + pasted &&
               onPage("scrivel.getData()") == "<p>AAA oneX</p>" + pasted;
    };
    EXPECT_EVENTUALLY((Clock::advance(100ms), bothKept())) << lastTextOfTheClass().toStdString();
    settle(500ms);
    EXPECT_TRUE(bothKept()) << lastTextOfTheClass().toStdString();
    EXPECT_TRUE(editor->property("tooLong").toBool());
}

// The teacher's text has crossed a pupil's and been joined with it, and her own older text comes back from the class
// before the pupil's next one, which was written without hers. Measured against that older text, the pupil's seems to
// add once more what the teacher has already taken from it: no key may end in the class twice.
TEST_F(SharedEditorOnABadLine, APupilsWordsThatTheTeacherHasJoinedAreNotAddedAgainByThePupilsNextText)
{
    Classmate pupil(servers.conferences().port(), TAB);
    ASSERT_EVENTUALLY(pupil.isIn());
    ASSERT_NO_FATAL_FAILURE(writeWhileTheLinkIsUp("<p>a</p><p>b</p>"));
    line.delay(500ms);
    qsizetype seen = pupil.textsSeen();
    editor->rte().setHtmlText("<p>a</p><p>bB</p>");
    Clock::advance(0ms);
    pupil.writes("<p>aA</p><p>b</p>");
    // The teacher's text reaches the class after the pupil's, and her join of the two is held on its way.
    ASSERT_EVENTUALLY(pupil.textsSeen() > seen + 1) << "the teacher's text is in the class";
    line.setSilent(true);
    seen = pupil.textsSeen();
    pupil.writes("<p>aAD</p><p>b</p>");
    ASSERT_EVENTUALLY(pupil.textsSeen() > seen) << "the pupil's second text is in the class";
    line.setSilent(false);

    EXPECT_EVENTUALLY((Clock::advance(100ms), records.size() >= 5 && lastTextOfTheClass() == editor->rte().htmlText()));
    settle(1500ms);
    QStringList order;
    for (const RowChange& record : records)
        order << ByteReader(RCShareDataPack::unpackDocData(*record.bytes).status).utf();
    ASSERT_EQ(order.mid(1, 4),
              (QStringList{"<p>aA</p><p>b</p>", "<p>a</p><p>bB</p>", "<p>aAD</p><p>b</p>", "<p>aA</p><p>bB</p>"}))
        << "the texts reached the class in another order";
    const QString shared = lastTextOfTheClass();
    EXPECT_EQ(editor->rte().htmlText(), shared);
    EXPECT_EQ(shared.count('A'), 1) << shared.toStdString();
    EXPECT_EQ(shared.count('B'), 1) << shared.toStdString();
}

// An emoji is two units of the text, a flag two letters, a skin tone a second emoji after the first, and many share
// their first part with others: edits that cross beside one keep the characters that their writers typed, and make up
// none.
TEST_F(SharedEditorOnABadLine, EditsThatCrossBesideAnEmojiKeepTheCharactersBothWrote)
{
    Classmate pupil(servers.conferences().port(), TAB);
    ASSERT_EVENTUALLY(pupil.isIn());
    const struct {
        const char* before;
        const char* ours;
        const char* theirs;
        const char* shared;
    } cases[] = {
        // The teacher writes before the emoji that the pupil replaces.
        {"<p>😀</p>", "<p>😁😀</p>", "<p>🈀🈀</p>", "<p>😁🈀🈀</p>"},
        {"<p>😀</p>", "<p>😁𝄞😀</p>", "<p>🈀</p>", "<p>😁𝄞🈀</p>"},
        // Both change the same emoji: the text that reached the conference last stands.
        {"<p>😀aa</p>", "<p>a🈀aa</p>", "<p>😁😀aa</p>", "<p>a🈀aa</p>"},
        // A flag is two letters, and a skin tone follows its thumb: each is changed whole.
        {"<p>🇫🇷</p>", "<p>🇫🇮</p>", "<p>🇬🇷</p>", "<p>🇫🇮</p>"},
        {"<p>👍🏽</p>", "<p>👍🏿</p>", "<p>👋🏽</p>", "<p>👍🏿</p>"},
        {"<p>🇫🇷🇩🇪</p>", "<p>🇫🇮🇩🇪</p>", "<p>🇫🇷🇮🇹</p>", "<p>🇫🇮🇮🇹</p>"},
        // After an Indic letter, where Qt's boundary finder takes the middle of an emoji for a boundary.
        {"<p>क😀</p>", "<p>क😁😀</p>", "<p>क🈀🈀</p>", "<p>क😁🈀🈀</p>"},
        {"<p>తె😀</p>", "<p>తె😀😁</p>", "<p>తె😂</p>", "<p>తె😂😁</p>"},
        // There it takes every place for one: a flag, a skin tone and a family after a word of Hindi are changed whole.
        {"<p>नमस्ते🇫🇷</p>", "<p>नमस्ते🇫🇮</p>", "<p>नमस्ते🇬🇷</p>", "<p>नमस्ते🇫🇮</p>"},
        {"<p>क 👍🏽</p>", "<p>क 👍🏿</p>", "<p>क 👋🏽</p>", "<p>क 👍🏿</p>"},
        {"<p>क👨‍👩‍👧</p>", "<p>क👨‍👩‍👦</p>", "<p>क👩‍👩‍👧</p>",
         "<p>क👨‍👩‍👦</p>"},
    };
    for (const auto& step : cases) {
        ASSERT_NO_FATAL_FAILURE(writeWhileTheLinkIsUp(step.before));
        line.setSilent(true);
        editor->rte().setHtmlText(step.ours);
        Clock::advance(0ms);
        const qsizetype seen = pupil.textsSeen();
        pupil.writes(step.theirs);
        ASSERT_EVENTUALLY(pupil.textsSeen() > seen) << "the pupil's text is in the class";
        line.setSilent(false);
        expectTheClassToEndWith(step.shared);
    }
}

// As an office program or a browser puts it on the clipboard.
TEST_F(SharedEditor, PastedMarkupIsCleanedAsAPeersIsSoThatTheClassSeesWhatItsAuthorSees)
{
    showEditor();
    ui.tap("WebPage");
    ASSERT_EVENTUALLY(onPage("document.activeElement.id") == "editorArea");
    auto* data = new QMimeData;
    data->setHtml(QString("<html><head><style>p.MsoNormal{color:red}</style></head><body><!--StartFragment-->"
                          "<p class=MsoNormal>勾股<b>定理</b><span style='color:red'>red</span><o:p></o:p></p>"
                          "<table><tr><td>a</td><td style='background:url(%1)'>b</td></tr></table><img src='%1'>"
                          "<form action='%1'><input value=x><button>go</button></form>"
                          "<a href='javascript:document.title=1'>link</a><!--EndFragment--></body></html>")
                      .arg(at("/next")));
    data->setText("勾股定理red a b go link");
    QGuiApplication::clipboard()->setMimeData(data);
    ui.press(Qt::Key_V, Qt::ControlModifier);

    const QString shared = sharedOnceItHolds("link");
    for (const char* kept : {"<p>勾股<b>定理</b><span style=\"color:red\">red</span></p>", "<td>b</td>", "<a>link</a>"})
        EXPECT_TRUE(shared.contains(kept)) << kept << " in " << shared.toStdString();
    for (const char* dropped : {"<form", "<input", "<button", "class=", "src=", "url("})
        EXPECT_FALSE(shared.contains(dropped)) << dropped << " in " << shared.toStdString();
    settle(300ms);
    EXPECT_TRUE(site.requests("/next").isEmpty());
}

// Lets the data go over the notes near their top, as a drag from another program does.
void dropOnto(QQuickItem& page, const QMimeData& data)
{
    const QPoint at = page.mapToScene({page.width() / 2, 12}).toPoint();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(page.window(), &enter);
    for (int step = 1; step <= 3; ++step) {
        QDragMoveEvent move(at + QPoint(step, 0), actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(page.window(), &move);
        settle(100ms);
    }
    QDropEvent drop(QPointF(at + QPoint(3, 0)), actions, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(page.window(), &drop);
}

// As a selection of a web page is dragged out of a browser and let go over the notes: it lands where it was let go,
// cleaned as a paste is. A file from the desktop puts nothing in the notes.
TEST_F(SharedEditor, MarkupDroppedFromAnotherProgramIsCleanedSoThatTheClassSeesWhatItsAuthorSees)
{
    QQuickItem* page = notesPage("<p>Notes:</p>");
    ASSERT_TRUE(page && !HasFailure());

    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QDir::temp().filePath("photo.png"))});
    dropOnto(*page, file);
    QMimeData selection;
    selection.setHtml(QString("<meta charset='utf-8'><p class=x>勾股<b>定理</b></p><img src='%1'>"
                              "<form action='%1'><input value=x><button>go</button></form>")
                          .arg(at("/next")));
    selection.setText("勾股定理 go");
    dropOnto(*page, selection);

    const QString shared = sharedOnceItHolds("定理");
    EXPECT_LT(shared.indexOf("定理"), shared.indexOf("Notes:")) << shared.toStdString();
    for (const char* dropped : {"<form", "<input", "<button", "class=", "src=", "file:", "photo"})
        EXPECT_FALSE(shared.contains(dropped)) << dropped << " in " << shared.toStdString();
    settle(300ms);
    EXPECT_TRUE(site.requests("/next").isEmpty());
}

// Words dragged within the notes are moved by the page. A classmate's text that arrives meanwhile takes them out of the
// notes, so the end of that drag is told to them alone; a selection dragged in from a browser afterwards is still
// cleaned.
TEST_F(SharedEditor, MarkupDroppedAfterADragWithinTheNotesDuringAClassmatesEditIsStillCleaned)
{
    QQuickItem* page = notesPage("<p>Notes:</p>");
    ASSERT_TRUE(page && !HasFailure());

    // The page's own drag: it starts at the words, the drop lands in the notes, and the drag ends where it started.
    onPage("window.dragged = document.querySelector('#editorArea p');"
           "dragged.dispatchEvent(new DragEvent('dragstart', {bubbles: true}))");
    peerWrites("<p>Notes: Pythagoras</p>");
    ASSERT_EVENTUALLY(onPage("scrivel.getData()") == "<p>Notes: Pythagoras</p>");
    onPage("const moved = new DataTransfer(); moved.setData('text/html', 'Notes');"
           "document.querySelector('#editorArea p').dispatchEvent("
           "new DragEvent('drop', {bubbles: true, cancelable: true, dataTransfer: moved}));"
           "dragged.dispatchEvent(new DragEvent('dragend', {bubbles: true}))");

    QMimeData selection;
    selection.setHtml(
        QString("<p class=x>勾股<b>定理</b></p><form action='%1'><button>go</button></form>").arg(at("/next")));
    selection.setText("勾股定理 go");
    dropOnto(*page, selection);

    const QString shared = sharedOnceItHolds("定理");
    for (const char* dropped : {"<form", "<button", "class="})
        EXPECT_FALSE(shared.contains(dropped)) << dropped << " in " << shared.toStdString();
}

TEST_F(SharedEditor, WhatAnInputMethodHoldsReachesTheClassOnlyOnceItIsCommitted)
{
    peerWrites("<p>勾股</p>");
    showEditor();
    ASSERT_EVENTUALLY(onPage("scrivel.getData()") == "<p>勾股</p>");
    ui.tap("WebPage");
    ASSERT_EVENTUALLY(onPage("document.activeElement.id") == "editorArea");
    ui.press(Qt::Key_End);
    QObject* page = QGuiApplication::focusObject();
    const size_t sent = records.size();

    QInputMethodEvent syllables("dingli", {});
    QCoreApplication::sendEvent(page, &syllables);
    ASSERT_EVENTUALLY(onPage("editorArea.innerHTML") == "<p>勾股dingli</p>");
    settle(300ms);
    EXPECT_EQ(records.size(), sent) << lastTextOfTheClass().toStdString();

    QInputMethodEvent commit;
    commit.setCommitString("定理");
    QCoreApplication::sendEvent(page, &commit);
    EXPECT_EVENTUALLY(lastTextOfTheClass() == "<p>勾股定理</p>");
    EXPECT_EQ(records.size(), sent + 1);

    // A classmate's text that replaces the page ends the syllables; what is typed next is shared again.
    QInputMethodEvent more("shi", {});
    QCoreApplication::sendEvent(page, &more);
    ASSERT_EVENTUALLY(onPage("editorArea.innerHTML") == "<p>勾股定理shi</p>");
    peerWrites("<p>公式</p>");
    ASSERT_EVENTUALLY(onPage("editorArea.innerHTML").startsWith("<p>公式"));
    ui.press(Qt::Key_End);
    ui.typeText("ab");
    EXPECT_EVENTUALLY(lastTextOfTheClass().contains("ab")) << onPage("editorArea.innerHTML").toStdString();
}

// Two pupils writing into one paragraph: a classmate's words before the caret move the writer's place with them.
TEST_F(SharedEditor, TypingGoesOnAtTheWritersPlaceWhenAClassmatesTextArrives)
{
    peerWrites("<p>one two</p>");
    showEditor();
    ASSERT_EVENTUALLY(onPage("scrivel.getData()") == "<p>one two</p>");
    ui.tap("WebPage");
    ASSERT_EVENTUALLY(onPage("document.activeElement.id") == "editorArea");
    ui.press(Qt::Key_End);
    ui.typeText("X");
    ASSERT_EVENTUALLY(lastTextOfTheClass() == "<p>one twoX</p>");

    const struct {
        const char* theirs;
        const char* typed;
        const char* shared;
    } cases[] = {
        {"<p>AAA one twoX</p>", "Y", "<p>AAA one twoXY</p>"},
        {"<p>AAA one twoXY</p><p>more</p>", "Z", "<p>AAA one twoXYZ</p><p>more</p>"},
        {"<p>AAA one, two and three: twoXYZ</p><p>more</p>", "!", "<p>AAA one, two and three: twoXYZ!</p><p>more</p>"},
    };
    for (const auto& step : cases) {
        peerWrites(step.theirs);
        ASSERT_EVENTUALLY(onPage("scrivel.getData()") == step.theirs);
        ui.typeText(step.typed);
        EXPECT_EVENTUALLY(lastTextOfTheClass() == step.shared) << step.theirs << " then " << step.typed;
        EXPECT_EQ(onPage("scrivel.getData()"), QString(step.shared));
    }
}

// Keys pressed a moment before a classmate's text arrives have reached nobody yet: they stay, and go to the class,
// unless the classmate changed that very stretch.
TEST_F(SharedEditor, WhatIsTypedAsAClassmatesTextArrivesIsKeptAndShared)
{
    peerWrites("<p>one two</p>");
    showEditor();
    ASSERT_EVENTUALLY(onPage("scrivel.getData()") == "<p>one two</p>");
    ui.tap("WebPage");
    ASSERT_EVENTUALLY(onPage("document.activeElement.id") == "editorArea");
    ui.press(Qt::Key_End);

    const struct {
        const char* typed;
        const char* onPage;
        const char* theirs;
        const char* shared;
    } cases[] = {
        {"X", "<p>one twoX</p>", "<p>AAA one two</p>", "<p>AAA one twoX</p>"},
        {"Y", "<p>AAA one twoXY</p>", "<p>AAA one twoX</p><p>more</p>", "<p>AAA one twoXY</p><p>more</p>"},
        {"Z", "<p>AAA one twoXYZ</p><p>more</p>", "<p>gone</p>", "<p>gone</p>"},
        // The classmate wrote the same.
        {"Q", "<p>goneQ</p>", "<p>goneQ</p>", "<p>goneQ</p>"},
    };
    for (const auto& step : cases) {
        // The page is not read meanwhile.
        Clock::setFrozen(true);
        ui.press(Qt::Key_End);
        ui.typeText(step.typed);
        ASSERT_EVENTUALLY(onPage("editorArea.innerHTML") == step.onPage);
        peerWrites(step.theirs);
        ASSERT_EVENTUALLY(editor->rte().htmlText() == step.theirs);
        ASSERT_EVENTUALLY(onPage("editorArea.innerHTML") != step.onPage || QString(step.theirs) == step.onPage);
        Clock::setFrozen(false);
        EXPECT_EVENTUALLY(lastTextOfTheClass() == step.shared) << step.typed << " and " << step.theirs;
        EXPECT_EVENTUALLY(onPage("scrivel.getData()") == step.shared);
        settle(300ms);
        EXPECT_EQ(lastTextOfTheClass(), QString(step.shared));
        EXPECT_EQ(onPage("scrivel.getData()"), QString(step.shared));
    }
}

// So are keys typed beside an emoji, a flag or a skin tone, each several units of the text, as a classmate's change to
// it arrives.
TEST_F(SharedEditor, KeysTypedBesideAnEmojiAsAClassmatesTextArrivesMakeUpNoCharacter)
{
    showEditor();
    const auto js = [](const char* text) { return QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact); };
    const struct {
        const char* shared;
        const char* onPage;
        const char* theirs;
        const char* kept;
    } cases[] = {
        {"<p>😀</p>", "<p>😁😀</p>", "<p>🈀🈀</p>", "<p>😁🈀🈀</p>"},
        {"<p>😀</p>", "<p>😁𝄞😀</p>", "<p>🈀</p>", "<p>😁𝄞🈀</p>"},
        {"<p>😀aa</p>", "<p>a🈀aa</p>", "<p>😁😀aa</p>", "<p>😁😀aa</p>"},
        {"<p>🇫🇷</p>", "<p>🇫🇮</p>", "<p>🇬🇷</p>", "<p>🇬🇷</p>"},
        {"<p>👍🏽</p>", "<p>👍🏿</p>", "<p>👋🏽</p>", "<p>👋🏽</p>"},
        {"<p>🇫🇷🇩🇪</p>", "<p>🇫🇮🇩🇪</p>", "<p>🇫🇷🇮🇹</p>", "<p>🇫🇮🇮🇹</p>"},
    };
    for (const auto& step : cases) {
        const QString taken = onPage(QString("editorArea.innerHTML = %1[0]; scrivel.setData(%2[0], %3[0])")
                                         .arg(js(step.onPage), js(step.theirs), js(step.shared)));
        EXPECT_EQ(taken, QString(step.theirs));
        EXPECT_EQ(onPage("editorArea.innerHTML"), QString(step.kept)) << step.onPage << " and " << step.theirs;
    }
}

// Notes near the longest the class takes, with the caret in them: a classmate's line comes at every key the classmate
// types, and the page takes it at once, also over a line typed here that has reached nobody yet.
TEST_F(SharedEditor, AClassmatesKeyInLongNotesIsTakenWithoutHoldingUpThePage)
{
    showEditor();
    const QString taken = onPage(R"(
        const body = "Lorem ipsum dolor sit amet, consectetur adipiscing. ".repeat(1250) + "🇫🇷";
        const timed = (shared, theirs) => {
            const started = performance.now();
            scrivel.setData(theirs, shared);
            return performance.now() - started;
        };
        editorArea.innerHTML = "<p>ours " + body + "</p>";
        getSelection().collapse(editorArea.firstChild.firstChild, 4);
        const overOurs = timed("<p>" + body + "</p>", "<p>" + body + "t</p>");
        const kept = editorArea.innerHTML === "<p>ours " + body + "t</p>";
        const alone = timed("<p>ours " + body + "t</p>", "<p>ours " + body + "th</p>");
        [kept, getSelection().focusOffset, Math.max(overOurs, alone) < 250 || [overOurs, alone]].join(" "))");
    EXPECT_EQ(taken, "true 4 true");
}

// Text written into the empty editor lies in no paragraph, and goes with the last key that deletes it.
TEST_F(SharedEditor, AllTextDeletedIsDeletedForTheClass)
{
    showEditor();
    ui.tap("WebPage");
    ASSERT_EVENTUALLY(onPage("document.activeElement.id") == "editorArea");
    ui.typeText("one two");
    ASSERT_EVENTUALLY(lastTextOfTheClass() == "one two");

    ui.press(Qt::Key_A, Qt::ControlModifier);
    ui.press(Qt::Key_Delete);
    ASSERT_EVENTUALLY(onPage("editorArea.innerHTML") == "");
    const auto shownToTheClass = [this] {
        const QString html = QJsonDocument(QJsonArray{lastTextOfTheClass()}).toJson(QJsonDocument::Compact);
        return onPage("new DOMParser().parseFromString(..." + html + ", 'text/html').body.textContent");
    };
    EXPECT_EVENTUALLY(shownToTheClass() == "") << "the class is shown " << lastTextOfTheClass().toStdString();

    ui.typeText("three");
    EXPECT_EVENTUALLY(lastTextOfTheClass() == "three");
}

TEST_F(SharedEditor, APeersHtmlRunsNothingAndFetchesNothing)
{
    showEditor();
    const QString attack = "document.title='hacked'";
    peerWrites(QString("<script>%1</script><img src=x onerror=\"%1\"><img src='%2'><img src='file:///etc/hostname'>"
                       "<iframe src='file:///etc/passwd'></iframe><svg onload=\"%1\"></svg>"
                       "<meta http-equiv=refresh content='0;%2'><p style='background:url(%2)'>"
                       "<a href=\"javascript:%1\">text</a></p>")
                   .arg(attack, at("/next")));
    EXPECT_EVENTUALLY(onPage("scrivel.getData()") == "<img><img><img><p><a>text</a></p>");

    // The page's policy holds even for what got past the cleaning.
    onPage(QString("editorArea.innerHTML = `<img src='%2' onerror=\"%1\">`").arg(attack, at("/next")));
    settle(500ms);
    EXPECT_EQ(onPage("document.title"), "Scrivel");
    EXPECT_TRUE(site.requests("/next").isEmpty());
}

} // namespace
} // namespace mirvala::test
