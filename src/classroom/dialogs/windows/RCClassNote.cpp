#include "classroom/dialogs/windows/RCClassNote.h"

#include "runtime/Clock.h"
#include "runtime/SavedFile.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/popups/Alert.h"

namespace mirvala {

RCClassNote::RCClassNote()
{
    setTitle(localized("ClassNote"));
}

QString RCClassNote::fileName(const QDateTime& at)
{
    const QDate date = at.date();
    const QTime time = at.time();
    QString name;
    for (const int part : {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()})
        name += QString::number(part);
    return name + ".txt";
}

void RCClassNote::setNote(const QString& note)
{
    if (note == m_note)
        return;
    m_note = note;
    emit noteChanged();
}

void RCClassNote::saveClassNoteClickHandler()
{
    // The note is the user's own writing, and logs are uploaded: only its length is logged.
    m_log.info(QString("saveClassNoteClickHandler, %1 characters").arg(m_note.size()));
    if (m_note.isEmpty())
        return;
    const QByteArray content = m_note.toUtf8();
    const FileRequest request{
        localized("saveNote"), {localized("ClassNoteFiles") + " (*.txt)"}, fileName(Clock::now())};
    platform().chooseFile(this, request, [this, content](const QString& path) {
        if (path.isEmpty())
            m_log.info("onSaveCanceled");
        else
            save(path, content);
    });
}

void RCClassNote::save(const QString& path, const QByteArray& content)
{
    m_log.info("onSaveSelect");
    if (const auto failure = saveWhole(path, content)) {
        m_log.info("onSaveIoError, " + *failure);
        // The save dialog has closed as after any save: without a word the user would take the note for kept.
        Alert::show(this, localized("ClassNoteNotSaved"));
        return;
    }
    m_savedNote = QString::fromUtf8(content);
    m_log.info("onSaveProgress, 100");
    m_log.info("onSaveComplete, time:" + Clock::now().toString("yyyy-MM-dd HH:mm:ss"));
}

} // namespace mirvala
