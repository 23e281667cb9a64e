#include "meeting/record/RCRecordXmlUpload.h"

#include "foundation/Config.h"
#include "foundation/XMLUtil.h"
#include "runtime/LocalStore.h"
#include "runtime/ProgramLock.h"
#include "runtime/SavedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QRandomGenerator>

#include <algorithm>

namespace mirvala {
namespace {

constexpr char XML_STREAM_PATH[] = "/DocSharing/xmlStream";

// A program that ends while its document server is away, or is ended by the system, would leave the recording
// without those actions and without its end for good: each program keeps its waiting posts here, in order, under a
// key of its own.
constexpr char UNSENT_ACTIONS[] = "unsentRecordActions";

QString holdOf(const QString& key)
{
    return lockOf(UNSENT_ACTIONS, key);
}

/// No answer came, or a gateway in front of the server answered for it: it could not reach the server (502, 504) or
/// is not letting requests through while the server starts again (503).
bool serverOutOfReach(int status)
{
    return status == 0 || status == 502 || status == 503 || status == 504;
}

} // namespace

RCRecordXmlUpload& RCRecordXmlUpload::getInstance()
{
    static QPointer<RCRecordXmlUpload> instance;
    if (!instance)
        instance = new RCRecordXmlUpload(QCoreApplication::instance());
    return *instance;
}

// The process id alone may be that of an ended program whose posts are still kept, and would save over them.
RCRecordXmlUpload::RCRecordXmlUpload(QObject* parent)
    : QObject(parent), m_keptKey(QString("%1-%2")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')))
{
}

// Another program takes what this one kept once its lock is free: that must be the lines as they were left.
RCRecordXmlUpload::~RCRecordXmlUpload()
{
    if (m_hold)
        finishSaving();
}

bool RCRecordXmlUpload::isIdle() const
{
    return std::ranges::all_of(m_lines, [](const auto& line) { return line.second.posts.empty(); });
}

void RCRecordXmlUpload::uploadRecordXMLFile()
{
    m_log.debug("updateRecordXMLFile");
    const QUrl url = config().docServerUrl(XML_STREAM_PATH);
    queue(m_lines[url], url, XMLUtil::recordXML().toUtf8());
}

void RCRecordXmlUpload::uploadRecordXMLFileUnlessSent()
{
    const QUrl url = config().docServerUrl(XML_STREAM_PATH);
    Line& line = m_lines[url];
    QByteArray description = XMLUtil::recordXML().toUtf8();
    if (line.posts.empty() && description == line.lastArrived)
        return;
    if (!line.posts.empty() && description == line.posts.back().description) {
        line.posts.back().allowed += MAX_ATTEMPTS;
        return;
    }
    m_log.debug("updateRecordXMLFile");
    queue(line, url, std::move(description));
}

void RCRecordXmlUpload::queue(Line& line, const QUrl& url, QByteArray description)
{
    line.posts.push_back({std::move(description)});
    keepLines();
    if (line.posts.size() == 1)
        postOldest(url);
}

// They go behind what this program waits to post there; each ended program's posts keep their order. Posts for
// another document server are left for a class of that server.
void RCRecordXmlUpload::sendThoseLeft()
{
    const auto leftByEndedPrograms = [this](const LocalStore& store) {
        QStringList left = store.keys();
        left.removeIf([this](const QString& key) { return key == m_keptKey || heldByAnotherProgram(holdOf(key)); });
        return left;
    };
    // Mostly nothing is left, and that is seen without waiting for the disk or another program.
    if (leftByEndedPrograms(LocalStore(UNSENT_ACTIONS)).isEmpty()) {
        forgetEndedHolds();
        return;
    }
    const QUrl url = config().docServerUrl(XML_STREAM_PATH);
    Line& line = m_lines[url];
    const bool wasEmpty = line.posts.empty();
    qsizetype taken = 0;
    bool saved = false;
    {
        // Two programs that start at once both find the posts of one that ended: each reads what is left, and writes
        // what it took, in a turn of its own, so that the second finds them gone. In one write, so that no post is
        // ever taken twice. The program waits for it: a disk that takes nothing, full or read-only, would go on
        // holding the posts as waiting, and every later program would send them again.
        StoreInTurn turn(UNSENT_ACTIONS);
        LocalStore& store = turn.store();
        const QStringList left = leftByEndedPrograms(store);
        for (const QString& key : left) {
            QJsonArray others;
            for (const QJsonValue& each : store.object(key).value("posts").toArray()) {
                const QJsonObject post = each.toObject();
                const QJsonValue description = post.value("description");
                if (!description.isString() || description.toString().isEmpty())
                    continue;
                if (QUrl(post.value("address").toString()) != url) {
                    others.append(post);
                    continue;
                }
                line.posts.push_back({description.toString().toUtf8()});
                ++taken;
            }
            if (others.isEmpty())
                store.remove(key);
            else
                store.set(key, QJsonObject{{"posts", others}});
        }
        if (left.isEmpty()) {
            forgetEndedHolds();
            return;
        }
        writeLinesInto(store);
        saved = turn.save();
    }
    forgetEndedHolds();
    if (!saved) {
        m_log.error(QString("sendThoseLeft, %1 recorded actions that an earlier program did not send wait, as this "
                            "computer cannot keep that they were taken")
                        .arg(taken));
        line.posts.erase(line.posts.end() - taken, line.posts.end());
        // The failed write took this program's own waiting posts off their way to the disk.
        keepLines();
        return;
    }
    if (taken > 0)
        m_log.info(QString("sendThoseLeft, %1 recorded actions that an earlier program did not send").arg(taken));
    if (wasEmpty && !line.posts.empty())
        postOldest(url);
}

// The locks of programs that ended with nothing waiting have no posts left to be found by.
void RCRecordXmlUpload::forgetEndedHolds() const
{
    const QString ours = holdOf(m_keptKey);
    const QDir folder(LocalStore::folder());
    for (const QString& name : folder.entryList({QString(UNSENT_ACTIONS) + "-*.lock"}, QDir::Files | QDir::NoSymLinks))
        if (const QString path = folder.filePath(name); path != ours)
            heldByAnotherProgram(path);
}

void RCRecordXmlUpload::keepLines()
{
    if (!m_isKept && isIdle())
        return;
    LocalStore store(UNSENT_ACTIONS);
    writeLinesInto(store);
    // Written at every action: the window does not wait for a disk that is slow or busy.
    store.saveLater();
}

void RCRecordXmlUpload::writeLinesInto(LocalStore& store)
{
    QJsonArray posts;
    for (const auto& [url, line] : m_lines)
        for (const Post& post : line.posts)
            posts.append(
                QJsonObject{{"address", url.toString()}, {"description", QString::fromUtf8(post.description)}});
    m_isKept = !posts.isEmpty();
    if (!m_isKept) {
        store.remove(m_keptKey);
        return;
    }
    if (!m_hold)
        m_hold = takeLock(holdOf(m_keptKey));
    store.set(m_keptKey, QJsonObject{{"posts", posts}});
}

void RCRecordXmlUpload::postOldest(const QUrl& url)
{
    Post& post = m_lines[url].posts.front();
    ++post.attempts;
    // The server expects the bare document under the content type of a form.
    http::post(this, url, "application/x-www-form-urlencoded", post.description,
               [this, url](const http::Response& response) { take(url, response); });
}

void RCRecordXmlUpload::take(const QUrl& url, const http::Response& response)
{
    Line& line = m_lines[url];
    if (response.ok()) {
        m_log.debug(QString("updateRecordXMLFile_completeHandler, status %1").arg(response.status));
        line.lastArrived = line.posts.front().description;
    } else {
        m_log.error("updateRecordXMLFile_ioErrorHandler, " + response.error);
        Post& post = line.posts.front();
        const auto retry = [this, url](Millis delay) { callLater(this, delay, [this, url] { postOldest(url); }); };
        if (serverOutOfReach(response.status)) {
            retry(post.attempts < MAX_ATTEMPTS ? RETRY_DELAY : OUT_OF_REACH_DELAY);
            return;
        }
        if (++post.refusals < post.allowed) {
            retry(RETRY_DELAY);
            return;
        }
    }

    line.posts.pop_front();
    keepLines();
    if (!line.posts.empty())
        postOldest(url);
}

} // namespace mirvala
