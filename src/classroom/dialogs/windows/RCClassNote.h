// A notepad for the class, saved as a text file where the user chooses. Nothing of it goes to the conference.
#pragma once

#include "foundation/Log.h"
#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

/// The note stays across closing, opening and saving.
class RCClassNote : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString note MEMBER m_note NOTIFY noteChanged)

public:
    RCClassNote();

    /// The suggested name: year, month, day, hour, minute and second without leading zeros, then ".txt".
    static QString fileName(const QDateTime& at);

    /// Asks where to save a note that is not empty. A failed save says so, a cancelled one is only logged; the note
    /// stays either way.
    Q_INVOKABLE void saveClassNoteClickHandler();

    const QString& note() const { return m_note; }
    void setNote(const QString& note);
    /// Text written since the last save: leaving the class must not throw it away.
    bool holdsUnsavedText() const { return !m_note.isEmpty() && m_note != m_savedNote; }

signals:
    void noteChanged();

protected:
    QString layoutFile() const override { return "Dialogs/RCClassNoteLayout.qml"; }

private:
    void save(const QString& path, const QByteArray& content);

    QString m_note;
    QString m_savedNote;
    Log m_log{"RCClassNote"};
};

} // namespace mirvala
