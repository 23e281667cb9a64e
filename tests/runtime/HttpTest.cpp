#include "runtime/Http.h"

#include "devserver/http/HttpServer.h"
#include "support/Testing.h"
#include "support/WebProxy.h"

#include <QFile>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>

namespace mirvala::test {
namespace {

class Http : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        server.route("/echo", [](const HttpRequest& request) {
            return HttpReply{200, request.file ? request.file->name.toUtf8() + request.file->content : request.body};
        });
    }

    http::Callback keep()
    {
        answer.reset();
        return [this](const http::Response& response) { answer = response; };
    }

    HttpServer server;
    QObject owner;
    std::optional<http::Response> answer;
};

TEST_F(Http, PostsEncodedFormsInOrder)
{
    http::post(&owner, server.url("/echo"), {{"z", "a+b &=中"}, {"a.b", ""}}, keep());
    ASSERT_EVENTUALLY(answer);
    EXPECT_EQ(answer->body, "z=a%2Bb%20%26%3D%E4%B8%AD&a.b=");
}

TEST_F(Http, StreamsAFileWithProgress)
{
    const QByteArray content = QByteArray("\r\n--\0data", 9).repeated(200'000);
    qint64 sent = 0;
    http::upload(
        &owner, server.url("/echo"),
        {.fields = {{"id", "7"}}, .fileName = "课件.pdf", .path = writeScratchFile("up", content)},
        [&](qint64 done, qint64) { sent = done; }, keep());
    ASSERT_EVENTUALLY(answer);
    EXPECT_EQ(answer->body, "课件.pdf" + content);
    EXPECT_EQ(server.requests("/echo").last().field("id"), "7");
    EXPECT_GT(sent, content.size());
}

// A chosen file can be a link to a device, which passes for a file of no bytes and never ends: the upload fails at
// once and sends nothing, where it would hang with the device held open.
TEST_F(Http, AnUploadOfSomethingOtherThanAFileFailsAndSendsNothing)
{
    const QString link = scratchPath("endless.pdf");
    QFile::remove(link);
    ASSERT_TRUE(QFile::link("/dev/zero", link));
    for (const QString& path : {link, scratchPath("")}) {
        SCOPED_TRACE(path.toStdString());
        http::upload(&owner, server.url("/echo"), {.fileName = "endless.pdf", .path = path}, {}, keep());
        ASSERT_EVENTUALLY(answer);
        EXPECT_FALSE(answer->ok());
    }
    EXPECT_TRUE(server.requests("/echo").isEmpty());
}

TEST_F(Http, FailuresArriveLaterAndNameNoAddress)
{
    server.failNext("/echo");
    for (const QUrl& url : {server.url("/echo?key=secret"), QUrl("http://127.0.0.1:9/?key=secret"),
                            QUrl::fromLocalFile(writeScratchFile("secret", "local"))}) {
        http::get(&owner, url, keep());
        EXPECT_FALSE(answer);
        ASSERT_EVENTUALLY(answer);
        EXPECT_FALSE(answer->ok());
        EXPECT_EQ(answer->body, "");
        EXPECT_FALSE(answer->error.contains("secret"));
    }
}

// A filter that sends a post on to its own login page must not get the form, which may hold a password, and the
// page it leads to is no answer of the server that was asked. A redirect within the server, and one of a plain
// download, are still followed.
TEST_F(Http, APostIsNotSentOnToAnotherServer)
{
    HttpServer box;
    ASSERT_TRUE(box.listen());
    box.route("/login", [](const HttpRequest&) {
        return HttpReply{200, "<html><body>Sign in to the school network</body></html>", "text/html"};
    });
    const QByteArray away = box.url("/login").toEncoded();
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        server.answerNext("/check", {.status = status, .location = away});
        http::post(&owner, server.url("/check"), {{"password", "hush-4711"}}, keep());
        ASSERT_EVENTUALLY(answer);
        EXPECT_FALSE(answer->ok());
        EXPECT_EQ(answer->status, status);
        EXPECT_FALSE(answer->body.contains("Sign in"));
    }
    server.answerNext("/moved", {.status = 307, .location = server.url("/echo").toEncoded()});
    http::post(&owner, server.url("/moved"), {{"password", "hush-4711"}}, keep());
    ASSERT_EVENTUALLY(answer);
    EXPECT_EQ(answer->body, "password=hush-4711");

    // The same host over https is the server itself, moved to where the form is safe.
    QTcpServer secure;
    ASSERT_TRUE(secure.listen(QHostAddress::LocalHost));
    int handshakes = 0;
    QObject::connect(&secure, &QTcpServer::newConnection, [&] {
        ++handshakes;
        delete secure.nextPendingConnection();
    });
    QUrl upgrade = server.url("/login");
    upgrade.setScheme("https");
    upgrade.setPort(secure.serverPort());
    server.answerNext("/check", {.status = 308, .location = upgrade.toEncoded()});
    http::post(&owner, server.url("/check"), {{"password", "hush-4711"}}, keep());
    ASSERT_EVENTUALLY(answer);
    EXPECT_EQ(handshakes, 1);

    server.answerNext("/page", {.status = 302, .location = away});
    http::get(&owner, server.url("/page"), keep());
    ASSERT_EVENTUALLY(answer);
    EXPECT_TRUE(answer->ok() && answer->body.contains("Sign in"));
    for (const HttpRequest& request : box.requests("/login"))
        EXPECT_FALSE(request.body.contains("hush") || request.method == "POST");
}

// A school's no_proxy names its own servers as most programs read it; those are asked directly, as is the
// loopback, and every other host through the proxy.
TEST_F(Http, TheProxyServesEveryHostButThoseThatNoProxyNames)
{
    WebProxy proxy;
    const ScopedVariable proxied("http_proxy", proxy.address());
    const ScopedVariable upper("NO_PROXY", "");
    const auto viaProxy = [&](const char* address) {
        const qsizetype before = proxy.asked.size();
        http::get(&owner, QUrl(address), keep());
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }, 40s)) << address;
        return answer && answer->body == "proxied" && proxy.asked.size() == before + 1;
    };

    const ScopedVariable exempt("no_proxy", " School.Invalid., *.campus.invalid,.fe80.invalid,[fd00::5],localhost");
    for (const char* address :
         {"http://portal.school.invalid/a", "http://PORTAL.School.Invalid./a", "http://school.invalid/a",
          "http://a.b.campus.invalid/a", "http://x.fe80.invalid/", "http://[fd00::5]:9/"})
        EXPECT_FALSE(viaProxy(address)) << address;
    EXPECT_TRUE(viaProxy("http://portal.elsewhere.invalid/a"));
    EXPECT_TRUE(viaProxy("http://invalid/a"));
    EXPECT_TRUE(viaProxy("http://notschool.invalid/a"));
    EXPECT_EQ(proxy.asked.last(), "GET http://notschool.invalid/a HTTP/1.1");

    http::get(&owner, server.url("/echo"), keep());
    ASSERT_EVENTUALLY(answer);
    EXPECT_TRUE(answer->ok());

    const ScopedVariable everything("no_proxy", "*");
    EXPECT_FALSE(viaProxy("http://portal.elsewhere.invalid/a"));
}

TEST_F(Http, ARequestEndsWithItsOwnerEvenFromItsOwnCallback)
{
    auto shortLived = std::make_unique<QObject>();
    server.routeDeferred("/never", [](const HttpRequest&, HttpServer::Respond) {});
    const http::Handle pending = http::get(shortLived.get(), server.url("/never"), keep());
    http::get(&owner, server.url("/echo"), keep())->cancel();
    http::get(shortLived.get(), server.url("/echo"), [&](const http::Response&) { shortLived.reset(); });

    ASSERT_EVENTUALLY(!shortLived);
    server.stop();
    settle(20ms);
    EXPECT_FALSE(pending);
    EXPECT_FALSE(answer);
}

// A reply that has failed is over in Qt's HTTP thread, and only the news of its end is still on the way: a request that
// ends then does not cut it short once more, which Qt would warn of as an internal fault.
TEST_F(Http, ARequestEndedBetweenItsFailureAndItsEndLeavesQtNothingToWarnOf)
{
    auto shortLived = std::make_unique<QObject>();
    const http::Handle request = http::get(shortLived.get(), QUrl("http://127.0.0.1:9/"), keep());
    auto* reply = request->findChild<QNetworkReply*>();
    ASSERT_TRUE(reply);
    QObject::connect(reply, &QNetworkReply::errorOccurred, &owner, [&] {
        EXPECT_FALSE(reply->isFinished());
        shortLived.reset();
    });
    ASSERT_EVENTUALLY(!shortLived);
    EXPECT_FALSE(request);
    settle(50ms);
    EXPECT_FALSE(answer);
}

// Qt's HTTP thread frees its half of a reply by calls queued into that thread, which the program's end must not cut
// off: under the leak checker, a program that ends with many requests cut short and their bodies still on the way ends
// with nothing lost. Elsewhere it ends cleanly too.
TEST_F(Http, AProgramThatEndsInTheMiddleOfManyRequestsLeavesNothingBehind)
{
    constexpr const char* ENDING = "MIRVALA_TEST_ENDS_IN_REQUESTS";
    if (qEnvironmentVariableIsSet(ENDING)) {
        server.routeDeferred("/never", [](const HttpRequest&, HttpServer::Respond) {});
        const QByteArray body(256 << 10, 'x');
        auto owner = std::make_unique<QObject>();
        for (int i = 0; i < 40; ++i)
            http::post(owner.get(), server.url(i % 2 ? "/never" : "/echo"), "application/octet-stream", body, keep());
        (void)waitUntil([&] { return !server.requests("/never").isEmpty(); });
        return;
    }

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ENDING, "1");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    const QString test = testing::UnitTest::GetInstance()->current_test_info()->name();
    program.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Http." + test});
    ASSERT_TRUE(program.waitForFinished(60'000));
    const QString output = program.readAll();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
} // namespace mirvala::test
