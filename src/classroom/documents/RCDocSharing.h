// The view of one document tab: it hosts a document view, and has the tool bar, the progress label and the upload.
#pragma once

#include "classroom/documents/IRCDocView.h"
#include "classroom/documents/controls/DocToolBar.h"
#include "classroom/sharing/RCSharingBase.h"
#include "drawing/tools/ITool.h"

namespace mirvala {

class DocumentUpload;
class RCDocTool;
class Stage;

/// Also raises RCDocSharingEvent's LOAD_DOCUMENT, OPEN_UPLOADING and OPEN_UPLOADED, RCMainFrameEvent's ADD_DOCUMENT
/// and DELETE_DOCUMENT, and the upload events of RCDocumentEvent. What needs a hosted view does nothing without one.
class RCDocSharing : public RCSharingBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* document READ documentItem NOTIFY changed)
    Q_PROPERTY(QQuickItem* pageTool READ pageToolItem NOTIFY changed)
    Q_PROPERTY(QString docName MEMBER docName NOTIFY changed)
    Q_PROPERTY(bool showsProgress MEMBER m_showsProgress NOTIFY changed)
    Q_PROPERTY(QString progressText MEMBER m_progressText NOTIFY changed)
    /// Negative while it is not known.
    Q_PROPERTY(int progressPercent MEMBER m_progressPercent NOTIFY changed)
    Q_PROPERTY(QString problem MEMBER m_problem NOTIFY changed)
    Q_PROPERTY(bool showsCameraSelect MEMBER m_showsCameraSelect NOTIFY changed)

public:
    static constexpr Topic<> SHOW_CAMERA_UI_EVENT{"docsharing.show.camera_ui"};
    static constexpr Topic<> SHOW_CAMERA_ROLL_EVENT{"docsharing.show.camera_roll"};
    /// The user has changed the zoom or the fit.
    static constexpr Topic<> SCALE_CHANGE_EVENT{"docsharing.scale.change"};
    static constexpr Topic<> SYNC_WITH_HOST{"document.sync.with.host"};
    /// The user wants to share a further document.
    static constexpr Topic<> OPEN_FILE{"document.open.file"};
    static constexpr Topic<> CANNEL_UPLOAD{"documnet.cannle.upload"};

    enum ScaleMode { SCALE_NORMAL = 0, SCALE_HEIGHT = 1, SCALE_WIDTH = 2 };

    RCDocSharing();
    ~RCDocSharing() override;

    QString docName;
    qint64 docSize = 0; ///< bytes
    QString docURL;
    int docPage = 0; ///< the number of pages, once the document has loaded
    QString docUploadDate;

    RCPalette& annoToolBar() const { return m_toolBar->annoToolBar(); }

    /// Null until there is one.
    IRCDocView* view() const { return m_view; }
    /// Hosts a view that this one owns.
    void addElement(IRCDocView* view);
    void showView();
    void hideView();

    // The progress label.
    void showWaitText();
    void showUploadProcess(int percent = -1);
    void hideUploadProcess();
    void setUploadProcessText(const QString& text);

    /// Lets the user choose what to upload. Phones take "SELECTIMAGE" or "SELECTCAMERA", and nothing else.
    void openFile(const QString& pictureType);
    /// Raises LOAD_DOCUMENT for the converted upload, if there is one.
    void loadDocument();
    /// Whether this user's file is on its way to the document server or being converted there.
    bool isUploading() const;
    /// Offers the choice between the camera and the library.
    void showCameraSelect();
    void hideCameraSelect();
    Q_INVOKABLE void choosePictureSource(bool camera) { send(camera ? SHOW_CAMERA_UI_EVENT : SHOW_CAMERA_ROLL_EVENT); }

    bool isPPTFlash() const override { return m_isPPTFlash; }
    void setPPTFlash(bool isPresentation) { m_isPPTFlash = isPresentation; }
    void hideAnnotationTool();
    void hideSaveButton();
    // These only mark the buttons.
    void fitHeightButton(bool selected) { m_toolBar->selectFitPage(selected); }
    void fitWidthButton(bool selected) { m_toolBar->selectFitWidth(selected); }
    /// The mode of this document, as its toggles show it: each document keeps its own, and a new one has no fit.
    int scaleMode() const
    {
        return m_toolBar->fitsPage() ? SCALE_HEIGHT : m_toolBar->fitsWidth() ? SCALE_WIDTH : SCALE_NORMAL;
    }
    QString currScaleValue() const { return m_view ? m_view->iScaleValue() : "1"; }
    virtual void annotationChangeForMobile(bool off);

    void disableSharingControl(bool locked) override { send(locked ? DISABLE : ENABLE); }
    void setToolBarVisible(bool visible) override;
    /// Cancels the upload.
    void destroy() override;
    virtual void prepareForQuit();

signals:
    void changed();
    /// The hosted view has loaded, or shows another page.
    void pageChanged();

protected:
    QString layoutFile() const override { return "Documents/RCDocSharingLayout.qml"; }
    void addedToStage() override;
    void removedFromStage() override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

    /// The palette's tool has changed; null is none.
    virtual void annotationChangeEventHandler(const ToolPtr& tool);
    DocToolBar& docToolBar() const { return *m_toolBar; }
    /// 0 for none.
    int currentPage() const;

private:
    QQuickItem* documentItem() const { return m_showsView ? m_view.data() : nullptr; }
    QQuickItem* pageToolItem() const;

    void listenToPageControls(Dispatcher& controls);
    void execute(DocToolBar::Command command);
    void changeScale(ScaleMode mode, double step = 0);
    void showPageTool();
    void dropPageTool();
    void onLoadingProgress(const LoadProgress& progress);
    void onDocumentLoaded();
    void onCurrPageChanged();
    void onProblem(const QString& problem);
    void resumeReplay();

    DocToolBar* m_toolBar;
    std::unique_ptr<DocumentUpload> m_upload;
    QPointer<IRCDocView> m_view;
    QPointer<RCDocTool> m_pageTool;
    QPointer<Stage> m_keySource;
    bool m_showsView = true;
    bool m_isPPTFlash = false;
    bool m_showsProgress = false;
    QString m_progressText;
    int m_progressPercent = -1;
    QString m_problem;
    bool m_showsCameraSelect = false;
    bool m_holdsReplay = false;
};

} // namespace mirvala
