// The rows of a desktop participant list: roster records in the order shown, which report moves rather than refills.
#pragma once

#include "meeting/entities/Roster.h"

#include <QAbstractListModel>

#include <functional>

namespace mirvala {

/// A row is found by its node at constant cost. Taking a new order moves, inserts and removes the rows that differ,
/// so that the delegates of the others stay as they are; a row whose record object is new is reported changed.
class ParticipantRows : public QAbstractListModel {
public:
    enum Role { LookRole = Qt::UserRole, MicStepRole, NodeRole };

    struct Source {
        std::function<QVariant(const RCNodeInfoRecordPdu&)> look;
        std::function<int(int nodeId)> micStep;
        /// Runs for each record that a row takes, before the row is reported.
        std::function<void(const RCNodeInfoRecordPdu&)> taken;
    };

    explicit ParticipantRows(Source source) : m_source(std::move(source)) {}

    const QList<NodeRecord>& records() const { return m_rows; }
    int size() const { return int(m_rows.size()); }
    int positionOf(int nodeId) const;
    NodeRecord recordOf(int nodeId) const;

    void assign(const QList<NodeRecord>& rows);
    /// The look of any row may have changed: only the rows whose look differs from what they last showed are
    /// reported, so a refresh of a large class touches the few delegates that change.
    void refreshAll();
    void refresh(int nodeId, Role role = LookRole);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : size(); }
    QVariant data(const QModelIndex& at, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    /// The rows have moved: the positions are found again when next asked for.
    void forgetPositions() { m_positions.clear(); }

    Source m_source;
    QList<NodeRecord> m_rows;
    mutable QHash<int, int> m_positions; ///< by node, made when asked for
    /// What each node's row was last given.
    mutable QHash<int, QVariant> m_shownLooks;
};

} // namespace mirvala
