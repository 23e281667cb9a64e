/*
 * Takes a media file from the choice to the server's answer and tells its listeners of each stage.
 * A refused or cancelled choice ends in CANCELED; otherwise transfer sends CHOSEN, then PERCENT as
 * bytes go out, and finish closes with either RESPONSE or FAILED.
 */
#include "classroom/media/MediaUpload.h"

#include "classroom/media/MediaSource.h"
#include "classroom/sharing/PresentersFileDialog.h"
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "runtime/Addresses.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"

#include <QFileInfo>

namespace mirvala {

// Only the host and the presenter share media. The dialog closes as cancelled when the role goes; a file picked after
// that all the same is dropped.
void MediaUpload::browse(const QString& filter)
{
    choosePresentersFile(this, {localized("mediaChooseFile"), {filter}}, [this](const QString& path) {
        const bool mayShare = config().isHost() || config().isPresenter();
        if (!path.isEmpty() && !mayShare)
            Log("MediaUpload").info("browse, no longer presenting");
        if (path.isEmpty() || !mayShare)
            send(CANCELED);
        else
            transfer(path);
    });
}

void MediaUpload::transfer(const QString& path)
{
    const QFileInfo file(path);
    // Set before CHOSEN goes out, so that a listener asking isUnderWay() at that moment already
    // gets true.
    m_isUnderWay = true;
    send(CHOSEN, file.fileName());

    const http::Upload upload{.fields = {{"meetingid", textOrNull(config().confID)},
                                         {"size", QString::number(file.size())},
                                         {"filename", storedMediaName(file.fileName())}},
                              .fileField = "file",
                              .fileName = file.fileName(),
                              .path = path};
    http::upload(
        this, config().docServerUrl("/DocSharing/mediaupload"), upload,
        [this](qint64 sent, qint64 total) { send(PERCENT, qRound(100.0 * sent / total)); },
        std::bind_front(&MediaUpload::finish, this));
}

void MediaUpload::finish(const http::Response& response)
{
    // Cleared before the sends below, because a listener may destroy this object from RESPONSE or
    // FAILED; no member is touched after either.
    m_isUnderWay = false;
    const QString address = response.text().trimmed();
    // A successful status is not enough: the body must also be an address that mayOpen accepts. An
    // error page sent with status 200 therefore ends in FAILED, with the general text.
    if (response.ok() && mayOpen(QUrl(address))) {
        send(RESPONSE, address);
        return;
    }

    Log("RCMediaSharing").error("upload failed: " + (response.ok() ? "the reply is no address" : response.error));
    const bool isForbidden = response.status == 401 || response.status == 403;
    send(FAILED, isForbidden ? localized("mediaUploadSecurityError") : localized("mediaUploadIOError"));
}

} // namespace mirvala
