// The document picker: upload a file, or open one of this client's documents or of those prepared for the class.
#pragma once

#include "classroom/sharing/RCSharingBase.h"
#include "runtime/Clock.h"
#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

/// What the picker keeps of a document view when it is added; later changes of the view are not copied.
struct DocumentEntry {
    QPointer<RCSharingBase> doc;
    QString tabID;
    QString docName;
    qint64 docSize = 0;
    int docPage = 0;
    QString docUploadDate;

    static DocumentEntry of(RCSharingBase& view);
    /// Megabytes with two decimals: 1.50M.
    QString sizeText() const;
};

/// One row of a list: name, upload date, size and the open button, which raises RCDocumentEvent::OPEN_DOCUMENT.
class RCSharingGroupBase;

class RCDocumentItem : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString docName READ docName CONSTANT)
    Q_PROPERTY(QString docPage READ docPage CONSTANT)
    Q_PROPERTY(QString docUploadDate READ docUploadDate CONSTANT)
    Q_PROPERTY(QString docSize READ docSize CONSTANT)

public:
    QString docName() const { return m_entry.docName; }
    QString docPage() const { return QString::number(m_entry.docPage); }
    QString docUploadDate() const { return m_entry.docUploadDate; }
    QString docSize() const { return m_entry.sizeText(); }
    Q_INVOKABLE void open();

protected:
    explicit RCDocumentItem(DocumentEntry entry) : m_entry(std::move(entry)) {}
    QString layoutFile() const override { return "Desktop/RCDocumentItemLayout.qml"; }

private:
    DocumentEntry m_entry;
};

/// Five rows a page of a snapshot of one collection: entries added later show in a list built later.
class RCDocumentList : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    static constexpr int ROWS_PER_PAGE = 5;

    QList<DocumentEntry> docArrayList() const { return m_docArrayList; }
    void setDocArrayList(const QList<DocumentEntry>& entries) { m_docArrayList = entries; }
    /// Builds the first page.
    void createDocList();
    Q_INVOKABLE void nextPage();
    Q_INVOKABLE void prePage();

    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    QVariantList rows() const;
    QList<RCDocumentItem*> items() const { return m_items; }

signals:
    void rowsChanged();

protected:
    QString layoutFile() const override { return "Desktop/RCDocumentListLayout.qml"; }

private:
    void showRows(int from, int to);

    QList<DocumentEntry> m_docArrayList;
    QList<RCDocumentItem*> m_items;
    int m_currentPage = 1;
    int m_pageCount = 0;
    int m_docCount = 0;
};

/// The upload tab: a picture, what may be uploaded, and the button that raises RCMainFrameEvent::OPEN_DOCUMENT.
class RCDocumentUpload : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    Q_INVOKABLE void chooseFile();

protected:
    QString layoutFile() const override { return "Desktop/RCDocumentUploadLayout.qml"; }
};

/// Raises RCMainFrameEvent::OPEN_DOCUMENT for an upload, and RCDocumentEvent::OPEN_DOCUMENT with the chosen view
/// once it has closed itself. It never talks to the model: all it shows comes through its operations. Tabs,
/// collections and progress keep their state between showings.
class RCDocument : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString viewKind READ viewKind NOTIFY contentChanged)
    Q_PROPERTY(bool progressShown READ progressShown NOTIFY contentChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY contentChanged)
    Q_PROPERTY(QQuickItem* uploadView READ uploadItem CONSTANT)
    Q_PROPERTY(QQuickItem* listView READ listItem NOTIFY contentChanged)

public:
    static constexpr char UPLOAD_VIEW[] = "upload.view";
    static constexpr char MYDOC_VIEW[] = "mydoc.view";
    static constexpr char SYSDOC_VIEW[] = "sysdoc.view";
    static constexpr char DOC_TYPE_MY[] = "doc.type.my";
    static constexpr char DOC_TYPE_SYSTEM[] = "doc.type.system";
    static constexpr auto FADE_IN = 500ms;

    RCDocument();

    void showDocProcess(int process, const QString& kind);
    void addDocument(RCSharingBase* doc, const QString& kind);
    void hideDocProcess();
    void showUploadControlView();
    /// A tab button: the list tabs show a new list of their collection each time.
    Q_INVOKABLE void chooseTab(const QString& viewKind);
    /// The class has ended: the listed views that the document group no longer holds go with it.
    void release(const RCSharingGroupBase* documents);

    const QString& viewKind() const { return m_viewKind; }
    bool progressShown() const { return m_progressShown; }
    const QString& progressText() const { return m_progressText; }
    const QList<DocumentEntry>& myFiles() const { return m_myFiles; }
    const QList<DocumentEntry>& systemFiles() const { return m_systemFiles; }
    RCDocumentList* list() const { return m_list; }
    RCDocumentUpload& upload() const { return *m_upload; }

signals:
    void contentChanged();

protected:
    QString layoutFile() const override { return "Desktop/RCDocumentLayout.qml"; }
    void addedToStage() override;

private:
    QQuickItem* uploadItem() const { return m_upload; }
    QQuickItem* listItem() const { return m_list; }
    void dropRefused(RCSharingBase* doc);
    void dropList();

    QString m_viewKind = UPLOAD_VIEW;
    bool m_progressShown = false;
    QString m_progressText;
    QList<DocumentEntry> m_myFiles, m_systemFiles;
    RCDocumentUpload* m_upload;
    QPointer<RCDocumentList> m_list;
};

} // namespace mirvala
