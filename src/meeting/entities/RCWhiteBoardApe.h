// The entity of the whiteboard session: the latest drawing of each whiteboard and annotated page, and the laser pen.
#pragma once

#include "meeting/entities/ClassApe.h"
#include "runtime/Clock.h"

#include <QHash>

namespace mirvala {

struct RCWhiteBoardData_T {
    qint32 id = 0; ///< the row id, which is the tab read as a number
    QString tab;
    qint32 action = 0;
    qint32 initiator = 0;
    QString data;
};

/// A row is compressed as a whole.
QByteArray packWhiteBoardRow(const RCWhiteBoardData_T& row);
RCWhiteBoardData_T unpackWhiteBoardRow(qint32 rowId, const QByteArray& bytes);

/// Raises only what other nodes wrote, and only what will stay on the server: a row that another node wrote before
/// this node's own write of it, still on its way back, is replaced by that write everywhere, so it is not raised here.
class RCWhiteBoardApe : public ClassApe {
public:
    enum Action : qint32 { CLOSE = 1, CHANGE = 2, OPEN = 3, DOC_ANNOTATION = 4, LASER_PEN = 5 };

    RCWhiteBoardApe();

    RCResult_E start() override;

    /// For an annotation, `tab` is the page's key: (document id << 10) + page number.
    void add_action(const QString& tab, qint32 action, const QString& data);
    void open_document(const QString& tab);
    void close_document(const QString& tab, const QString& xml);
    void delete_whiteboard(qint32 rowId);

    /// Raises at once what others drew on the board or page and what still waits for the host's video: a write of
    /// this node's own holds the whole board, so it must be drawn over what the server has.
    void release_held_drawing(qint32 rowId) { releaseHeldAbout(rowId); }

    /// Goes straight to the other nodes and is stored nowhere.
    void laser_pen(const QString& tab, qint32 action, const QString& text);

private:
    /// Own writes of one row that can be on their way back at once; a drawing goes out at the end of a stroke.
    static constexpr qsizetype MAX_OWN_ROWS = 16;

    struct WritesInFlight {
        qint32 node = 0;
        int count = 0;
        Millis sentAt{};
        bool forgotSome = false; ///< older writes were forgotten since the row last had none on its way
    };

    void wrote(qint32 rowId, const QByteArray& bytes, RCResult_E result);
    bool ownWriteInFlight(qint32 rowId) const;
    bool forgottenWriteInFlight(qint32 rowId) const;
    void ownWritesReturned(qint32 rowId, int count);
    /// How many own writes the row stands for: 0 when this node did not write it, else the writes up to this one,
    /// which are taken off those still to come back.
    int ownWritesUpTo(qint32 rowId, const QByteArray& bytes);
    /// Whether an own write of the row went out since the row came in with `writesSentBefore` already counted.
    bool rewrittenSince(qint32 rowId, quint64 writesSentBefore) const;

    QByteArray ownRow(const QString& tab, qint32 action, const QString& data) const;
    void _on_table_insert(qint32 objectId, qint32 owner, qint32 rowId, const QByteArray& bytes) override;
    void _on_table_update(qint32 objectId, qint32 owner, qint32 rowId, const QByteArray& bytes) override;
    void onMessage(const RCSendDataPdu& envelope) override;

    QHash<qint32, WritesInFlight> m_inFlight;
    /// The bytes of the latest own writes of each row, oldest first, until the server hands them back.
    QHash<qint32, QList<QByteArray>> m_ownRows;
    /// Every own write of each row that went out, counted for as long as the entity lives.
    QHash<qint32, quint64> m_writesSent;
};

} // namespace mirvala
