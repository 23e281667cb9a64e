#include "classroom/chat/ChatRecordUploader.h"

#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "foundation/PortalSignature.h"
#include "runtime/LocalStore.h"
#include "runtime/ProgramLock.h"
#include "runtime/SavedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

namespace mirvala {
namespace {

constexpr Millis LONGEST_DELAY_OF_EXIT = 3s;
constexpr Millis FIRST_RETRY_WAIT = 10s;
/// How soon a queue kept without its lock, as on a full disk, tries again to take it.
constexpr Millis HOLD_AGAIN_WAIT = 1s;

// The portal holds the chat of a class only as the host's program sends it, minutes after it was said. A program that
// ends before that (a flat battery, the school's system ending it) would leave a gap in the class's chat for good: the
// queue is kept on this computer, one entry for each queue of this process, under the class and the user.
constexpr char UNSENT_CHAT[] = "unsentChat";

/// The queues of this process, which go on sending what they hold themselves, also once their class is over.
QSet<QString>& queuesAlive()
{
    static QSet<QString> alive;
    return alive;
}

// A teacher who opens the class a second time, or whose first window seems to hang, has two programs at once: the
// first still sends its queue as it leaves, and the second, taking that queue as well, would give the portal each of
// those lines twice. A program holds a lock for its queue while it keeps one, which tells a queue whose program runs
// on this computer from one whose program has ended, and so does a network home that carries the locks of the other
// computers that use it. A lock held on another computer whose share cannot say so cannot be told from one left there,
// and its queue is taken, lest it wait for good.
QString holdOf(const QString& key)
{
    return lockOf(UNSENT_CHAT, key);
}

/// The locks that queues of this process that are gone still hold, until their last save is on the disk.
QSet<QString>& holdsLeaving()
{
    static QSet<QString> leaving;
    return leaving;
}

/// The locks of programs that ended with an empty queue have no queue left to be found by.
void forgetEndedHolds()
{
    QSet<QString> ours = holdsLeaving();
    for (const QString& key : std::as_const(queuesAlive()))
        ours.insert(holdOf(key));
    const QDir folder(LocalStore::folder());
    for (const QString& name : folder.entryList({QString(UNSENT_CHAT) + "-*.lock"}, QDir::Files | QDir::NoSymLinks))
        if (const QString path = folder.filePath(name); !ours.contains(path))
            heldByAnotherProgram(path);
}

/// Once a lock is free, another program takes its queue from what the disk holds: that must be the queue as its
/// program left it, or lines that it sent a moment ago would go out again. A lock whose queue is still on its way to
/// the disk is kept until it is there; the window does not wait for a slow disk meanwhile. A program that ends first
/// waits for its saves, and lets go of the lock only after them.
class HoldUntilSaved : public QObject {
public:
    explicit HoldUntilSaved(std::unique_ptr<QLockFile> hold)
        : QObject(QCoreApplication::instance()), m_hold(std::move(hold)), m_poll(100ms, Timer::Repeating, [this] {
              if (!everythingSaved())
                  return;
              letGo();
              m_poll.stop();
              deleteLater();
          })
    {
        holdsLeaving().insert(m_hold->fileName());
        m_poll.start();
    }

    ~HoldUntilSaved() override
    {
        if (!m_hold)
            return;
        finishSaving();
        letGo();
    }

private:
    void letGo()
    {
        holdsLeaving().remove(m_hold->fileName());
        m_hold.reset();
    }

    std::unique_ptr<QLockFile> m_hold;
    Timer m_poll;
};

QString classAndUser()
{
    const Config& c = config();
    return c.confID && c.userID && !c.confID->isEmpty() ? *c.confID + '/' + *c.userID + '/' : QString();
}

/// The entries of `owner`'s queues whose programs have ended.
QStringList leftByEndedPrograms(const LocalStore& store, const QString& owner)
{
    QStringList left = store.keys().filter(QRegularExpression('^' + QRegularExpression::escape(owner) + "[^/]+$"));
    left.removeIf([](const QString& key) {
        return queuesAlive().contains(key) || holdsLeaving().contains(holdOf(key)) || heldByAnotherProgram(holdOf(key));
    });
    return left;
}

} // namespace

ChatRecordUploader::ChatRecordUploader(QObject* owner)
    : QObject(owner), m_timerForSaveMsg(Millis(config().saveMsgTime), Timer::Repeating, [this] { upload(); }),
      m_holdAgain(HOLD_AGAIN_WAIT, Timer::Repeating, [this] { holdQueue(); })
{
    m_timerForSaveMsg.start();
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &ChatRecordUploader::uploadBeforeExit);
    static int made = 0;
    m_owner = classAndUser();
    if (m_owner.isEmpty())
        return;
    // The process id alone may be that of an ended program whose queue is still kept, and would save over it.
    m_keptKey = m_owner + QString("%1-%2-%3")
                              .arg(QCoreApplication::applicationPid())
                              .arg(++made)
                              .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    queuesAlive().insert(m_keptKey);
    forgetEndedHolds();
    takeBackUnsent();
}

ChatRecordUploader::~ChatRecordUploader()
{
    queuesAlive().remove(m_keptKey);
    if (m_hold && !everythingSaved() && QCoreApplication::instance() && !QCoreApplication::closingDown())
        new HoldUntilSaved(std::move(m_hold));
    else if (m_hold)
        finishSaving();
}

// The records go in front of those that this queue gathered, in the order in which they were said. Another queue of
// this process still sends its own. Asked again before each upload, as another program of the same teacher in the
// class may end while this one runs, with lines that it could not send.
void ChatRecordUploader::takeBackUnsent()
{
    // Mostly nothing is left, and that is seen without waiting for the disk or another program.
    if (m_owner.isEmpty() || leftByEndedPrograms(LocalStore(UNSENT_CHAT), m_owner).isEmpty())
        return;
    const QList<QJsonObject> own = m_msgSaveArray;
    QList<QJsonObject> taken;
    bool saved = false;
    {
        // Two programs of the teacher that start at once both find the queue of one that ended: each reads what is
        // left, and writes what it took, in a turn of its own, so that the second finds it gone. In one write, so
        // that no entry is ever taken twice. The program waits for it: a disk that takes nothing, full or read-only,
        // would go on holding the records as waiting, and every later program would send them again.
        StoreInTurn turn(UNSENT_CHAT);
        // Another program that keeps the turn longer than a save waits for it, as on a slow disk, may be taking the
        // same queue: the queue is left for the next upload, which asks again.
        if (turn.timedOut()) {
            m_log.info("takeBackUnsent, another program of this user is still saving; what an earlier program left "
                       "waits for the next upload");
            return;
        }
        LocalStore& store = turn.store();
        const QStringList left = leftByEndedPrograms(store, m_owner);
        if (left.isEmpty())
            return;
        for (const QString& key : left) {
            for (const QJsonValue& record : store.object(key).value("records").toArray())
                if (record.isObject())
                    taken.append(record.toObject());
            store.remove(key);
        }
        m_msgSaveArray = taken + own;
        holdQueue();
        writeQueueInto(store);
        saved = turn.save();
    }
    if (!saved) {
        m_log.error(QString("takeBackUnsent, %1 records that an earlier program did not send wait, as this computer "
                            "cannot keep that they were taken")
                        .arg(taken.size()));
        m_msgSaveArray = own;
        // The failed write took this queue off its way to the disk.
        keepQueue();
        return;
    }
    m_log.info(QString("takeBackUnsent, %1 records that an earlier program did not send").arg(taken.size()));
}

// A full disk takes neither the queue nor its lock. The queue's save is tried again by itself once the disk has room,
// and so is the lock, within a second: without it, another program of the teacher would take the queue of this one,
// which still sends it.
void ChatRecordUploader::holdQueue()
{
    if (!m_hold && !m_msgSaveArray.isEmpty())
        m_hold = takeLock(holdOf(m_keptKey));
    if (m_hold || m_msgSaveArray.isEmpty())
        m_holdAgain.stop();
    else
        m_holdAgain.start();
}

void ChatRecordUploader::writeQueueInto(LocalStore& store) const
{
    if (m_msgSaveArray.isEmpty()) {
        store.remove(m_keptKey);
        return;
    }
    QJsonArray records;
    std::ranges::copy(m_msgSaveArray, std::back_inserter(records));
    store.set(m_keptKey, QJsonObject{{"records", records}});
}

void ChatRecordUploader::keepQueue()
{
    if (m_keptKey.isEmpty())
        return;
    holdQueue();
    LocalStore store(UNSENT_CHAT);
    if (m_msgSaveArray.isEmpty() && !store.contains(m_keptKey))
        return;
    writeQueueInto(store);
    // Written at every message: the window does not wait for a disk that is slow or busy.
    store.saveLater();
}

ChatRecordUploader::Service ChatRecordUploader::configuredService()
{
    return {config().addChatRecordUrl, config().siteID};
}

void ChatRecordUploader::add(const ChatEntry& entry)
{
    m_msgSaveArray.append(QJsonObject{{"context", entry.msgText},
                                      {"meetingNumber", config().confID.value_or("")},
                                      {"userName", entry.fromUserName},
                                      {"recordTime", DateUtil::getTime(entry.msgTime)}});
    keepQueue();
    // While the portal refuses or cannot be reached, the queue only grows: a full one sent again at every further
    // message would carry the whole class's chat each time. After a failure the next message asks again only once a
    // wait has passed, twice as long after each failure in a row, up to the timer's period; the timer keeps its own.
    if (m_msgSaveArray.size() >= config().saveMsgMaxNumber && (!m_retryAt || Clock::elapsed() >= *m_retryAt))
        upload();
}

void ChatRecordUploader::upload()
{
    // Not while a batch is on its way, which is the front of the queue.
    if (!m_isUploading)
        takeBackUnsent();
    if (m_msgSaveArray.isEmpty())
        return;
    if (std::exchange(m_isUploading, true)) {
        m_uploadsAgain = true;
        return;
    }

    QJsonArray batch;
    std::ranges::copy(m_msgSaveArray, std::back_inserter(batch));
    const Service service = m_finalService.value_or(configuredService());
    const QString timestamp = QString::number(Clock::epochMillis());
    const http::Form form{
        {"json", QJsonDocument(QJsonObject{{"listRecord", batch}}).toJson(QJsonDocument::Compact)},
        {"siteId", service.siteId},
        {"timestamp", timestamp},
        {"authId", portalSignature({service.siteId, timestamp})},
    };
    http::post(this, service.address, form,
               [this, size = batch.size()](const http::Response& response) { saveMsg_onLoad(response, size); });
}

// Closing the window ends the process at once, and in some editions so does leaving the class.
void ChatRecordUploader::uploadBeforeExit()
{
    if (m_msgSaveArray.isEmpty())
        return;
    QEventLoop loop;
    m_exitWait = &loop;
    callLater(&loop, LONGEST_DELAY_OF_EXIT, [&loop] { loop.quit(); });
    upload();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void ChatRecordUploader::saveMsg_onLoad(const http::Response& response, qsizetype batchSize)
{
    m_isUploading = false;
    if (response.ok()) {
        m_log.info("saveMsg_onLoad, " + response.text());
        m_msgSaveArray.remove(0, batchSize);
        keepQueue();
        m_retryAt.reset();
        m_retryWait = 0ms;
    } else {
        m_log.error("loadurl, saveChatMsg, " + response.error);
        m_retryWait = std::min(m_retryWait > 0ms ? 2 * m_retryWait : FIRST_RETRY_WAIT,
                               std::max(Millis(config().saveMsgTime), FIRST_RETRY_WAIT));
        m_retryAt = Clock::elapsed() + m_retryWait;
        // What a full queue asked for meanwhile waits as well.
        m_uploadsAgain = false;
    }

    if (std::exchange(m_uploadsAgain, false))
        upload();
    if (m_exitWait && !m_isUploading)
        m_exitWait->quit();
    if (m_finalService && m_msgSaveArray.isEmpty())
        deleteLater();
}

void ChatRecordUploader::finishAlone()
{
    m_finalService = configuredService();
    if (m_msgSaveArray.isEmpty())
        deleteLater();
    else
        setParent(QCoreApplication::instance());
}

} // namespace mirvala
