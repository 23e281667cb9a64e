/*
 * Keeps the list of pieces and a single progress display, and sends the user's actions on as
 * events. Rows follow the records passed to addGrounpMusicItem(), whereas the display belongs to
 * the tab in m_playMusicId, with 0 for none. The bound fields share the signal changed(), so a
 * method sets its fields before it emits.
 */
#include "classroom/media/music/RCBackgroundMusic.h"

#include "classroom/media/MediaSource.h"
#include "classroom/media/RCMediaSharingEvent.h"
#include "classroom/sharing/RCSharingGroupEvent.h"
#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

constexpr double MS_PER_SECOND = 1000;

} // namespace

RCBackgroundMusic::RCBackgroundMusic()
    : m_rows{{"tabID", &MusicItem::id}, {"musicName", &MusicItem::musicName}, {"playing", [](const MusicItem& item) {
                                                                                   return item.status == 0;
                                                                               }}}
{
    m_titleTip = localized("backgroundMusicList");
    musicPlayerSetDefault(SET_DEFAULT);
}

void RCBackgroundMusic::addGrounpMusicItem(const RCMediaData_T& record)
{
    const MusicItem item{record.id, record.url, mediaDisplayName(record.url, record.fileName, record.parentComponet),
                         record.status, record.parentComponet};
    const bool hasName = !item.musicName.isEmpty();

    bool isListed = false;
    for (int row = 0; row < m_rows.size(); ++row) {
        const MusicItem& listed = items()[row];
        // Whoever takes over a class opens its prepared music again, under new tab ids.
        const bool matches = (listed.id == item.id && hasName) ||
                             (item.parentComponet == INTERFACE_MUSIC && listed.musicUrl == item.musicUrl);
        // A playing record leaves a playing row as it is. Otherwise the row is replaced where it
        // stands and takes the record's tab id: a prepared piece listed under 4 that comes back
        // paused under 9 with the same address becomes 9, and no second row is added.
        if (matches && (listed.status != 0 || item.status != 0))
            m_rows.replace(row, item);
        isListed |= matches;
    }

    if (!isListed && hasName) {
        // upper_bound() places a piece behind those of the same name: another Waltz joining Aria
        // and Waltz goes to row 2.
        const auto next = std::ranges::upper_bound(items(), item.musicName, {}, &MusicItem::musicName);
        m_rows.insert(int(next - items().begin()), item);
    }
}

void RCBackgroundMusic::deleteMusicItem(int tabID)
{
    const int row = rowOf(tabID);
    if (row < 0)
        return;
    // The address is read from the row, so this has to precede the removal.
    config().musicListLoaded.removeAll(items()[row].musicUrl);
    m_rows.remove(row);
}

void RCBackgroundMusic::clear()
{
    // Deleting row by row also takes each address out of musicListLoaded.
    while (!items().isEmpty())
        deleteMusicItem(items().last().id);
    // If this stayed set, setPlayProcess() would ignore the progress of the next piece.
    m_dragging = false;
    m_uploadText.clear();
    m_titleTip = localized("backgroundMusicList");
    musicPlayerSetDefault(SET_DEFAULT);
}

void RCBackgroundMusic::showUploadProcess(const QString& text)
{
    m_uploadText = text;
    emit changed();
}

void RCBackgroundMusic::showMusic(int tabID, const QString& name, double lengthMs)
{
    m_titleTip = name;
    showDisplay(tabID, name, lengthMs);
}

void RCBackgroundMusic::musicPlayerSetDefault(IdleTitle title)
{
    showDisplay(0, title == SET_DEFAULT ? localized("backgroundMusicList") : localized("backgroundMusicSynchronizing"),
                0);
}

void RCBackgroundMusic::showDisplay(int tabID, const QString& title, double lengthMs)
{
    // With id 0, setPlayProcess() and moveSlider() do nothing until a piece takes the display
    // again.
    m_playMusicId = tabID;
    m_position = 0;
    m_length = toInt32(lengthMs / MS_PER_SECOND);
    setTitle(title);
    emit changed();
}

void RCBackgroundMusic::setPlayProcess(double positionMs)
{
    if (m_dragging || m_playMusicId == 0)
        return;
    m_position = toInt32(positionMs / MS_PER_SECOND);
    emit changed();
}

void RCBackgroundMusic::changeMusicStatus(int tabID)
{
    const int row = rowOf(tabID);
    if (row < 0)
        return;

    // The row flips before the event goes out, and the old status picks the topic: a click on a
    // playing piece stores PAUSE_STATUS and sends PLAY_PAUSE, a click on a paused one stores 0 and
    // sends PLAY_START.
    MusicItem item = items()[row];
    const bool wasPlaying = item.status == 0;
    item.status = wasPlaying ? RCMediaData_T::PAUSE_STATUS : 0;
    m_rows.replace(row, item);
    send(wasPlaying ? PLAY_PAUSE : PLAY_START, tabID);
}

void RCBackgroundMusic::deleteItem(int tabID)
{
    send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {tabID});
    // The display is freed at once, though the row is still listed.
    if (tabID == m_playMusicId)
        musicPlayerSetDefault(SET_DEFAULT);
}

void RCBackgroundMusic::moveSlider(int seconds)
{
    if (m_playMusicId == 0)
        return;
    // The slider's new place shows without waiting for an answer from the class. A move to 42
    // seconds is sent as 42000 milliseconds.
    m_position = seconds;
    emit changed();
    send(RCMediaSharingEvent::MEDIA_SHARING, {MediaAction::SEEK, seconds * MS_PER_SECOND, m_playMusicId});
}

QString RCBackgroundMusic::formatTime(double seconds)
{
    return DateUtil::minutesAndSeconds(seconds);
}

int RCBackgroundMusic::rowOf(int tabID) const
{
    // The rows are ordered by name, so an id needs a linear search; -1 stands for a tab that is
    // not listed.
    const auto item = std::ranges::find(items(), tabID, &MusicItem::id);
    return item == items().end() ? -1 : int(item - items().begin());
}

} // namespace mirvala
