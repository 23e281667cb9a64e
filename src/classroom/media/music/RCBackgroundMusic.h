// The floating panel that lists the class's music and shows the position of the piece that plays.
#pragma once

#include "meeting/values/RCShareDataPack.h"
#include "toolkit/RowModel.h"
#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

struct MusicItem {
    int id = 0; ///< the tab id
    QString musicUrl;
    QString musicName;
    int status = 0; ///< 0 while it plays
    int parentComponet = 0;
};

/// It plays nothing itself: each piece is a media tab that is never shown. The main frame owns the panel, so it is
/// empty at the start of every class.
class RCBackgroundMusic : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractListModel* rows READ model CONSTANT)
    Q_PROPERTY(QString uploadText MEMBER m_uploadText NOTIFY changed)
    Q_PROPERTY(QString titleTip MEMBER m_titleTip NOTIFY changed)
    Q_PROPERTY(int position MEMBER m_position NOTIFY changed)
    Q_PROPERTY(int length MEMBER m_length NOTIFY changed)
    Q_PROPERTY(bool dragging MEMBER m_dragging NOTIFY changed)

public:
    static constexpr Topic<> OPEN_MUSICFILE{"music.open.file"};
    // Each with a tab id; for the last, that of the one piece which is left alone.
    static constexpr Topic<int> PLAY_START{"music.play.star"};
    static constexpr Topic<int> PLAY_PAUSE{"music.play.pause"};
    static constexpr Topic<int> PAUSE_OTHER{"music.pause.other"};

    enum IdleTitle { SET_DEFAULT, SET_SYNCHRONIZING };

    RCBackgroundMusic();

    /// Sorted by name.
    const QList<MusicItem>& items() const { return m_rows.rows(); }
    /// Adds the row of a piece, or brings it up to date.
    void addGrounpMusicItem(const RCMediaData_T& record);
    void deleteMusicItem(int tabID);
    /// Forgets the class that has been left: its rows, its upload and whatever owned the progress display.
    void clear();
    void syncMusicPause(int tabID) { send(PAUSE_OTHER, tabID); }

    void showUploadProcess(const QString& text);
    void hideUploadProcess() { showUploadProcess({}); }

    /// The tab whose name and progress are shown; 0 for none.
    int playMusicId() const { return m_playMusicId; }
    /// The title's tip takes the name too.
    void showMusic(int tabID, const QString& name, double lengthMs);
    /// Frees the progress display. The title's tip still names the piece that last had it.
    void musicPlayerSetDefault(IdleTitle title);
    /// Does nothing while the user holds the slider.
    void setPlayProcess(double positionMs);

    // The user's actions.
    Q_INVOKABLE void addMusic() { send(OPEN_MUSICFILE); }
    Q_INVOKABLE void changeMusicStatus(int tabID);
    /// Asks for the deletion; the row goes when the conference has deleted the tab.
    Q_INVOKABLE void deleteItem(int tabID);
    Q_INVOKABLE void moveSlider(int seconds);
    Q_INVOKABLE static QString formatTime(double seconds);

signals:
    void changed();

protected:
    void init() override { setSize({250, 280}); }
    QString layoutFile() const override { return "Media/RCBackgroundMusicLayout.qml"; }

private:
    QAbstractListModel* model() { return &m_rows; }
    int rowOf(int tabID) const;
    void showDisplay(int tabID, const QString& title, double lengthMs);

    RowModel<MusicItem> m_rows;
    QString m_uploadText;
    QString m_titleTip;
    int m_playMusicId = 0;
    int m_position = 0; ///< whole seconds, like the length
    int m_length = 0;
    bool m_dragging = false;
};

} // namespace mirvala
