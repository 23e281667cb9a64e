// Takes one file or photo from the user's choice to the document server's answer, and keeps its tab informed.
#pragma once

#include "classroom/documents/upload/ConversionProgress.h"
#include "classroom/documents/upload/RCAirCameraUp.h"
#include "classroom/documents/upload/UploadScript.h"

namespace mirvala {

class RCDocSharing;

/// Its events are raised on the view.
class DocumentUpload : public QObject {
public:
    explicit DocumentUpload(RCDocSharing& view);

    void selectFile();
    void selectCamera();
    void selectImage();

    /// Absent until the server has converted the upload.
    const std::optional<ConvertedDocument>& result() const { return m_result; }
    /// From the moment the file goes out until the server's answer, or until it is given up.
    bool isUnderWay() const { return m_isUnderWay; }
    /// Ends the transfer and all waiting, and has the server give up a presentation that it is converting.
    void abandon();

private:
    void onUploadSelect(const QString& path);
    void uploadFile(const QString& path, bool isPPTFlash);
    void onCameraSelect();
    void post(const http::Upload& upload);
    void onProgress(qint64 sent, qint64 total);
    void onTransferEnded();
    void onConversionProgress(int percent);
    void onUploadResponse(const http::Response& response);
    void fail(const QString& message, const QString& title, bool tellsPhones);
    void report(int percent, const QString& stage, const QString& text);
    QString progressKey() const;

    RCDocSharing& m_view;
    Log m_log{"RCDocSharing"};
    const bool m_isLinuxServer;
    RCAirCameraUp m_photo;
    ConversionProgress m_conversion;
    http::Handle m_transfer;
    QString m_path; ///< of the chosen file or library picture
    bool m_hasTransferEnded = false;
    bool m_isAnimated = false;
    bool m_isUnderWay = false;
    std::optional<ConvertedDocument> m_result;
};

} // namespace mirvala
