// Shows the system's file dialog for Platform::chooseFile.
#pragma once

#include "toolkit/Platform.h"
#include "toolkit/popups/Popup.h"

#include <QPointer>

namespace mirvala {

class FileChooser : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList filters READ filters CONSTANT)
    Q_PROPERTY(QUrl folder READ folder CONSTANT)
    Q_PROPERTY(QString saveAs READ saveAs CONSTANT)

public:
    using Chosen = std::function<void(const QString& path)>;

    static void ask(QObject* owner, const FileRequest& request, Chosen chosen);
    ~FileChooser() override;

    QString title() const { return m_request.title; }
    QStringList filters() const { return m_request.filters; }
    QUrl folder() const;
    QString saveAs() const { return m_request.saveAs; }

    /// The dialog's answer, with the folder it stood in; an empty file is a cancel.
    Q_INVOKABLE void finish(const QUrl& file, const QUrl& inFolder = {});
    /// Gives Qt's dialog, once it is open, the size of text that the screen around it shows, and filters that match
    /// whatever the case.
    Q_INVOKABLE void fitDialog();

protected:
    bool holds(const QQuickItem* item) const override;
    FileChooser(FileRequest request, Chosen chosen) : m_request(std::move(request)), m_chosen(std::move(chosen)) {}
    QString layoutFile() const override { return "Toolkit/FileChooserLayout.qml"; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void keepTypedName();
    void keepPickedName();
    void keepFoldersWhole();

private:
    void watchPicks(QQuickItem* list);
    void keepNameOf(const QQuickItem* row);

    FileRequest m_request;
    Chosen m_chosen;
    QList<QPointer<QObject>> m_dialogs;
    QString m_typedName;
    /// What a save's field showed last by the user's doing: the name typed, or that of the file picked among the rows.
    QString m_keptName;
};

} // namespace mirvala
