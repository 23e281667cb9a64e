// Replays the class actions of a recording on its panel, which hands each one to the meeting model.
#pragma once

#include "foundation/Log.h"
#include "runtime/Amf.h"
#include "runtime/Clock.h"
#include "runtime/Events.h"

#include <map>
#include <set>

namespace mirvala {

/// Reads the key-point lists of the configuration at every call, so that a new reading applies at once.
class RCRecordPlayer {
public:
    explicit RCRecordPlayer(Dispatcher& target);

    /// Opens every tab that the recording ever made.
    void initRecord();
    /// Whether the tab being opened now is opened ahead of its time, by `initRecord`: the class did not show it yet.
    static bool opensTabsAhead() { return s_openingAhead > 0; }
    /// Follows the recorded stream: replays the key point at or before `t`. Points that share a time are replayed one
    /// after the other, once each, and a time that adds no point replays nothing again.
    void seekFrame(double t);
    /// Rebuilds the class as it was at `t`: the shown tab, the page, every board and annotated page (emptied where
    /// this replay has shown a drawing that comes later), media, music and the laser pen.
    void seekDotData(double t);
    /// The class shows a drawing of this replay on a board or an annotated page: one that the stream replayed
    /// itself, without the player.
    void noteDrawing(bool board, int rowId) { (board ? m_drawnBoards : m_drawnPages).insert(rowId); }
    /// The class has closed or opened this tab on a replayed action that the stream replayed itself.
    void noteTab(int tabID, bool closed)
    {
        if (closed)
            m_closedTabs.insert(tabID);
        else
            m_closedTabs.erase(tabID);
    }

    // Timer playback: its own clock replays the key points, each once, without a stream.
    void play();
    void seek(double t);
    void stop();
    void reset();
    int speed() const { return m_speed; }
    void setSpeed(int speed) { m_speed = speed; }
    bool isPlaying() const { return m_timer && m_timer->isRunning(); }

    /// After it, every call does nothing.
    void Dispose();

    /// The lists have been read anew: nothing of them has been replayed. The class still shows what was drawn.
    void forgetPosition()
    {
        m_lastFrame = -1;
        m_jumped = false;
        forgetMessages();
        m_boards = {};
        m_annotations = {};
    }
    /// The chat has been emptied: the recording's messages may be shown again as their times come.
    void forgetMessages() { m_messagesShownTo = -1; }

    /// The index of the entry at or before `t`, or -1 when `t` lies before the first.
    static int lookup(const QList<amf::Object>& list, double t);

private:
    /// The changes of a drawing list by the board or page that each redraws, so that a jump need not walk the list.
    struct DrawingRows {
        /// Held, so that a list read anew cannot come at the same place.
        QList<amf::Object> list;
        std::map<int, std::vector<int>> changes;
    };

    void replay(const amf::Object& point);
    void replayInTurn(int index);
    void replayTabsOpenAt(int at, double t);
    void replayOwnPage(int tabId, double t);
    void replayDrawings(const QList<amf::Object>& list, DrawingRows& rows, double t, bool boards);
    void onTick();

    Dispatcher* m_target;
    std::unique_ptr<Timer> m_timer;
    double m_startTime = 0;
    int m_frameCount = 0;
    int m_speed = 1000;
    double m_playTime = 0;
    /// The key point that the stream, or the timer, replayed last.
    int m_lastFrame = -1;
    /// A jump has set the class as at its time, and no mark of the stream has come since.
    bool m_jumped = false;
    /// The furthest key point replayed in the stream's or the timer's course: a message up to it is in the chat.
    int m_messagesShownTo = -1;
    DrawingRows m_boards;
    DrawingRows m_annotations;
    /// The boards and annotated pages on which this replay has shown a drawing; the class keeps it across jumps and
    /// across a new reading of the description, as after the link came back.
    std::set<int> m_drawnBoards;
    std::set<int> m_drawnPages;
    /// The tabs whose closing this replay has shown last, and not their opening since.
    std::set<int> m_closedTabs;
    Log m_log{"RCRecordPlayer"};
    static inline int s_openingAhead = 0;
};

} // namespace mirvala
