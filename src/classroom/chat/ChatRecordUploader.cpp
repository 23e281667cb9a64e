#include "classroom/chat/ChatRecordUploader.h"

#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "foundation/PortalSignature.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace mirvala {
namespace {

constexpr Millis LONGEST_DELAY_OF_EXIT = 3s;

} // namespace

ChatRecordUploader::ChatRecordUploader(QObject* owner)
    : QObject(owner), m_timerForSaveMsg(Millis(config().saveMsgTime), Timer::Repeating, [this] { upload(); })
{
    m_timerForSaveMsg.start();
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &ChatRecordUploader::uploadBeforeExit);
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
    if (m_msgSaveArray.size() >= config().saveMsgMaxNumber)
        upload();
}

void ChatRecordUploader::upload()
{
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
    } else {
        m_log.error("loadurl, saveChatMsg, " + response.error);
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
