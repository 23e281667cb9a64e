// What the portal and the document server answer, over a real web connection, to the questions of a class being
// entered and run: the phone's class reply and the parameters after it, its lists of recordings and videos, the
// verdict on a host password and how far an upload has been converted. Each question ends once in a result, a refusal
// or a retry, and what is read stays within what the answer holds.
//
// The first byte chooses the question and, by its bits, the answer's status; the rest is the answer's body. The
// phone's parameters come after a class reply that lets the user in, so that the body is read as parameters.
#include "classroom/dialogs/windows/RCGrabHost.h"
#include "classroom/documents/upload/ConversionProgress.h"
#include "devserver/http/HttpServer.h"
#include "foundation/Config.h"
#include "phone/resources/ResourceList.h"
#include "phone/screens/MeetingFetch.h"
#include "runtime/Texts.h"
#include "support/Input.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

using namespace mirvala;
using namespace std::chrono_literals;

namespace {

/// Runs the event loop until `done` or the time has passed. An answer takes milliseconds; the default leaves room for
/// a machine that is busy with other tests.
void runUntil(const std::function<bool()>& done, qint64 ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && !clock.hasExpired(ms))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

/// The portal and the document server in one: every path gets the answer of the moment.
struct Servers {
    Servers()
    {
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        Clock::setFrozen(true);
        http.listen();
        http.route("/", [this](const HttpRequest& request) {
            ++served;
            return request.path.endsWith("getMeetingJson.do") && classReply ? *classReply : reply;
        });
    }

    void point(Config& c) const
    {
        c.portalIP = c.docServerAddr = "127.0.0.1";
        c.portalPort = QString::number(http.port());
        c.docServerPort = http.port();
    }

    HttpServer http;
    HttpReply reply;
    std::optional<HttpReply> classReply;
    int served = 0;
};

/// The list holds all that it does; its layout only arranges it, and would leave the QML engine's collected objects
/// behind each input.
class Listing : public ResourceList {
protected:
    QString layoutFile() const override { return {}; }
};

constexpr int STATUSES[] = {200, 200, 404, 500};

void enterClass(Servers& servers)
{
    servers.classReply = HttpReply::json(R"({"flag":"true","meetingType":"2","maxMediaChannels":"2"})");
    MeetingFetch fetch(ClassEntry{.meetingid = "123", .userName = "pupil", .userId = "7", .userrole = "normal"});
    int ends = 0;
    bool ready = false;
    fetch.listen(MeetingFetch::READY, &fetch, [&] { ++ends, ready = true; });
    fetch.listen(MeetingFetch::REFUSED, &fetch, [&](EntryFailure) { ++ends; });
    fetch.listen(MeetingFetch::UNREACHABLE, &fetch, [&] { ++ends; });
    fetch.getMeetingInfo();
    runUntil([&] { return ends > 0; });
    servers.classReply.reset();
    if (ends != 1)
        std::abort();
    const Config& c = config();
    if (ready && (c.maxMediaChannels < 0 || c.maxMediaChannels > 2000 || c.maxVideoChannels < 0 ||
                  c.maxVideoChannels > 1000 || c.maxAudioChannels < 0 || c.maxAudioChannels > 1000))
        std::abort();
}

void askClass()
{
    MeetingFetch fetch(ClassEntry{.meetingid = "123", .loginKey = "key", .userName = "pupil", .userrole = "normal"});
    int ends = 0;
    fetch.listen(MeetingFetch::READY, &fetch, [&] { ++ends; });
    fetch.listen(MeetingFetch::REFUSED, &fetch, [&](EntryFailure) { ++ends; });
    fetch.listen(MeetingFetch::UNREACHABLE, &fetch, [&] { ++ends; });
    fetch.getMeetingInfo();
    // A reply that lets the user in asks for the parameters, which come as the same body.
    runUntil([&] { return ends > 0; });
    QCoreApplication::processEvents();
    if (ends != 1)
        std::abort();
}

void listResources(int choice, const QByteArray& body)
{
    QObject owner;
    ResourceList& list = *makeView<Listing>(&owner);
    const QString loading = localized("mobileLoading");
    if (choice & 8)
        list.getPlayList({.type = choice & 16 ? Resource::liveRecordResource : Resource::videoRecordResource,
                          .link = config().portalUrl("/list.xml").toString()});
    else
        list.loadCatalogue();
    runUntil([&] { return list.property("status").toString() != loading; });
    const int rows = list.files()->rowCount();
    if (list.property("status").toString() == loading || (list.property("failed").toBool() && rows > 0) ||
        rows > body.count('<'))
        std::abort();
}

void checkPassword(const QByteArray& body, bool answered200)
{
    HostPasswordCheck check;
    int answers = 0;
    std::optional<bool> verdict;
    check.check("secret", [&](std::optional<bool> accepted) {
        ++answers;
        verdict = accepted;
    });
    runUntil([&] { return answers > 0; });
    const QJsonValue flag = QJsonDocument::fromJson(body).object().value("flag");
    const bool says = flag == QJsonValue(true) || flag == QJsonValue("true");
    if (answers != 1 || (verdict == true && (!says || !answered200)))
        std::abort();
}

void followConversion(const Servers& servers)
{
    ConversionProgress progress;
    QList<int> shown;
    progress.listen(ConversionProgress::PERCENT, &progress, [&](int percent) { shown << percent; });
    int asked = 0;
    progress.poll([&] { return QString::number(++asked); });
    // An answer that is not read reports nothing, so each is given a moment once the server has it.
    for (int poll = 0; poll < 3; ++poll) {
        const int served = servers.served;
        const qsizetype before = shown.size();
        Clock::advance(4s);
        runUntil([&] { return servers.served > served; }, 200);
        if (servers.served == served)
            break; // The progress has stopped asking.
        runUntil([&] { return shown.size() > before; }, 100);
    }
    progress.stop();
    for (const int percent : std::as_const(shown)) {
        if (percent < 0 || percent > 100)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::quietLog();
    static Servers servers;
    if (size == 0)
        return 0;

    config() = {};
    servers.point(config());
    const int choice = data[0];
    const QByteArray body = fuzzing::bytesOf(data + 1, size - 1);
    const int status = STATUSES[choice >> 5 & 3];
    servers.reply = {status, body, choice & 128 ? "text/xml; charset=utf-8" : "application/json; charset=utf-8"};

    switch (choice & 7) {
    case 0:
        enterClass(servers);
        break;
    case 1:
        askClass();
        break;
    case 2:
    case 3:
        listResources(choice, body);
        break;
    case 4:
    case 5:
        checkPassword(body, status == 200);
        break;
    default:
        followConversion(servers);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
