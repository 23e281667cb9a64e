/*
 * Carries a picked file or photo through upload and conversion, driving the view's progress bar,
 * texts and events. A file goes through onUploadSelect() and uploadFile(), a photo through
 * onCameraSelect(), and both meet in post(). onProgress() reports the bytes sent,
 * onTransferEnded() then has m_conversion fill the wait for a file, and onUploadResponse() stores
 * the result or calls fail(). m_hasTransferEnded is not lowered again, so an object serves a
 * single upload.
 */
#include "classroom/documents/upload/DocumentUpload.h"

#include "classroom/documents/RCDocSharing.h"
#include "classroom/documents/controls/ChoiceDialog.h"
#include "classroom/sharing/PresentersFileDialog.h"
#include "classroom/sharing/RCDocumentEvent.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "foundation/Util.h"
#include "meeting/facade/Notifications.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/popups/Alert.h"

#include <QFileInfo>

namespace mirvala {
namespace {

/// There a document waits in the picker, and gets its tab only when it is opened from there.
bool isZendry()
{
    return config().customer == Config::customerZendry;
}

QStringList fileFilters()
{
    const QString documents = "*.pdf *.doc *.docx *.xls *.xlsx *.ppt *.pptx";
    const QString images = "*.jpg *.jpeg *.gif *.png";
    return {QString("All (%1 %2 *.swf)").arg(documents, images), QString("Documents (%1)").arg(documents),
            QString("Images (%1)").arg(images), "SWF Files (*.swf)"};
}

} // namespace

DocumentUpload::DocumentUpload(RCDocSharing& view) : m_view(view), m_isLinuxServer(config().docServLinux)
{
    m_photo.listen(RCAirCameraUp::SELECT, this, &DocumentUpload::onCameraSelect);
    m_photo.listen(RCAirCameraUp::CANCEL, this, [this] { m_view.send(RCDocSharing::CANNEL_UPLOAD); });
    m_conversion.listen(ConversionProgress::PERCENT, this, &DocumentUpload::onConversionProgress);
    // For an animated presentation the poll may fill in docURL before the upload itself is
    // answered.
    m_conversion.listen(ConversionProgress::LOCATION, this, [this](const QString& url) { m_view.docURL = url; });
}

void DocumentUpload::selectFile()
{
    choosePresentersFile(this, {localized("docChooseFile"), fileFilters()},
                         std::bind_front(&DocumentUpload::onUploadSelect, this));
}

void DocumentUpload::selectCamera()
{
    m_photo.openCameraUI();
}

void DocumentUpload::selectImage()
{
    m_photo.openCameraRoll();
}

namespace {

/// Only the host and the presenter share; the role may go while a file dialog, the camera or a question about the file
/// is open, and what the user picks or answers after that is dropped as if he had cancelled.
bool maySharePicked(Log& log, const char* road)
{
    if (config().isHost() || config().isPresenter())
        return true;
    log.info(QString(road) + ", no longer presenting");
    return false;
}

} // namespace

void DocumentUpload::onUploadSelect(const QString& path)
{
    if (path.isEmpty() || !maySharePicked(m_log, "onUploadSelect")) {
        m_view.send(RCDocSharing::CANNEL_UPLOAD);
    } else if (config().pptflash && QStringList{".ppt", ".pptx"}.contains(UploadScript::extensionOf(path))) {
        ChoiceDialog::ask(this, localized("DocSharingPPTFlash"), localized("DocSharingPPTFlashTitle"),
                          {{"yes", localized("docAnswerYes")}, {"no", localized("docAnswerNo")}},
                          [this, path](int button) {
                              if (!maySharePicked(m_log, "onUploadSelect"))
                                  return void(m_view.send(RCDocSharing::CANNEL_UPLOAD));
                              uploadFile(path, button == 0);
                          });
    } else {
        uploadFile(path, false);
    }
}

void DocumentUpload::uploadFile(const QString& path, bool isPPTFlash)
{
    const QFileInfo file(path);
    m_path = path;
    m_isAnimated = isPPTFlash;
    m_view.setPPTFlash(isPPTFlash);
    m_view.docName = file.fileName();
    m_view.docSize = file.size();
    m_view.docUploadDate = DateUtil::getTime();
    // Name and size are set by now for whoever adds the tab, and the tab has to be asked for
    // before the form below reads tabID().
    if (!isZendry())
        m_view.send(RCMainFrameEvent::ADD_DOCUMENT);
    m_view.showUploadProcess();

    const QString encodedName = UploadScript::encodedName(file.fileName());
    const QString extension = UploadScript::extensionOf(encodedName);
    const http::Form conversion = UploadScript::conversion(extension, m_isLinuxServer, isPPTFlash);
    m_log.info(QStringList{"uploadFile", textOrNull(config().confID), extension, file.fileName(), encodedName,
                           conversion.first().second, UploadScript::address().toString(),
                           DateUtil::getTime(file.lastModified())}
                   .join(", "));
    post({UploadScript::form(encodedName, file.size(), file.lastModified(), m_view.tabID()) + conversion, "file",
          file.fileName(), path});
}

void DocumentUpload::onCameraSelect()
{
    if (!maySharePicked(m_log, "onCameraSelect")) {
        m_view.send(RCDocSharing::CANNEL_UPLOAD);
        return;
    }
    m_path = m_photo.path();
    m_view.docName = m_photo.imgName;
    m_view.docSize = m_photo.imgSize;
    // Unlike a file, a photo asks for its tab here whoever the customer is.
    m_view.send(RCMainFrameEvent::ADD_DOCUMENT);
    m_view.setUploadProcessText(localized("DocSharingProcessing"));
    m_view.showUploadProcess();
    post(m_photo.upload(m_view.tabID()));
}

void DocumentUpload::post(const http::Upload& upload)
{
    m_isUnderWay = true;
    m_transfer = http::upload(this, UploadScript::address(), upload, std::bind_front(&DocumentUpload::onProgress, this),
                              std::bind_front(&DocumentUpload::onUploadResponse, this));
}

void DocumentUpload::onProgress(qint64 sent, qint64 total)
{
    // Once the transfer has ended the bar belongs to the conversion, and a late progress call must
    // not set it back.
    if (m_hasTransferEnded)
        return;
    const int percent = qRound(100.0 * double(sent) / double(total));
    report(percent, nameOf(RCDocumentEvent::UPLOAD_PROCESS),
           percent < 100 ? localized("DocSharingUpProgressing") + QString::number(percent) + '%'
                         : localized("DocSharingUpComplete"));
    // Compared in bytes, not percent: 996 of 1000 rounds to 100 and already reads as complete, but
    // the wait for the conversion starts only with the last byte.
    if (sent == total)
        onTransferEnded();
}

void DocumentUpload::onTransferEnded()
{
    // Both the last progress call and the server's answer come here, and the exchange lets only
    // the first through. It stands before the photo test, so that for a photo too the flag is
    // raised and onProgress() falls silent.
    if (std::exchange(m_hasTransferEnded, true) || !m_photo.imgName.isEmpty())
        return;
    m_log.info("onUploadComplete");
    if (m_isAnimated)
        m_conversion.poll([this] { return progressKey(); });
    else
        m_conversion.simulate(m_view.docSize);
    if (isZendry())
        m_view.send(RCDocumentEvent::UPLOAD_COMPLETE);
}

void DocumentUpload::onConversionProgress(int percent)
{
    // Listeners see the percentage run twice, once for sending and once for conversion; the stage
    // tells the two apart.
    report(percent, RCDocumentEvent::SERVER_PROCESSING,
           localized("DocSharingProcessing") + QString::number(percent) + '%');
    // Only a polled conversion gets to 100; a guessed one halts at 99 until the server's answer
    // hides the bar.
    if (percent == 100)
        m_view.hideUploadProcess();
}

void DocumentUpload::report(int percent, const QString& stage, const QString& text)
{
    m_view.setUploadProcessText(text);
    m_view.showUploadProcess(percent);
    m_view.send(RCDocumentEvent::UPLOAD_PROCESS, {m_view.tabID(), double(percent), stage});
}

void DocumentUpload::onUploadResponse(const http::Response& response)
{
    m_isUnderWay = false;
    if (!response.ok()) {
        m_log.error("onUploadIoError, " + response.error);
        abandon();
        // A file deleted, moved or on a drive pulled out before it was read is no fault of the connection, nor is a
        // link to a device that only passes for a file.
        const QFileInfo file(m_path);
        // With no path there is no file to look at, and the general hint is shown.
        const bool fileGone = !m_path.isEmpty() && !(file.isFile() && file.isReadable());
        return fail(localized(fileGone ? "DocSharingFileUnreadable" : "DocSharingErrorHint"),
                    localized("DocSharingError"), true);
    }
    // The answer may come before a last progress call, so the end of the transfer is made up for
    // here. That may start a conversion timer, so stop() has to follow. Clearing m_isAnimated
    // keeps a later abandon() from asking the server to quit a finished presentation.
    onTransferEnded();
    m_isAnimated = false;
    m_conversion.stop();
    m_view.hideUploadProcess();

    const auto reply = UploadScript::readReply(response.body);
    // A flagged refusal is not shown on phones, though the document is still removed.
    if (const auto* refusal = std::get_if<UploadScript::Refusal>(&reply))
        return fail(refusal->message, m_view.docName, !refusal->isFlagged);
    m_result = std::get<ConvertedDocument>(reply);
    m_view.loadDocument();
}

void DocumentUpload::fail(const QString& message, const QString& title, bool tellsPhones)
{
    // The message has to outlive the tab.
    if (tellsPhones || !Util::isMobilePlatform())
        Alert::show(m_view.parent(), message, title);
    if (isZendry())
        m_view.send(RCDocumentEvent::UPLOAD_ERROR);
    // Sent last, since the alert and the event above still use the view.
    m_view.send(RCMainFrameEvent::DELETE_DOCUMENT);
}

void DocumentUpload::abandon()
{
    m_isUnderWay = false;
    if (m_transfer)
        m_transfer->cancel();
    m_conversion.stop();
    // The exchange lets the quit request go out once at most, even if abandon() is called again,
    // and not at all for plain files and photos.
    if (std::exchange(m_isAnimated, false))
        ConversionProgress::requestQuit(progressKey());
}

QString DocumentUpload::progressKey() const
{
    // A confID of 123 and tab 45 give 123_45; while there is no tab the key ends in the
    // underscore.
    return textOrNull(config().confID) + '_' + (m_view.tabID() ? QString::number(m_view.tabID()) : "");
}

} // namespace mirvala
