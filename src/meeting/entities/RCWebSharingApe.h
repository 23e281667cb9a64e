// The entity of the web session: one row for each address that has been opened in a tab.
#pragma once

#include "meeting/entities/ClassApe.h"

namespace mirvala {

/// A page's row; recordings hold the same bytes. The status is optional, and the id is not part of it.
QByteArray packWebRow(const QString& tab, const QString& uri, qint32 owner,
                      const std::optional<QByteArray>& status = {});
RCWebData_T unpackWebRow(qint32 rowId, const QByteArray& bytes);

class RCWebSharingApe : public ClassApe {
public:
    RCWebSharingApe();

    RCResult_E start() override;
    void stop() override;

    /// Rewrites the row of this tab and address, or adds one as soon as there is an id for it.
    void open_url(const QString& tab, const QString& uri, qint32 owner, const std::optional<QByteArray>& status = {});
    // These two take the first page of that address, in whatever tab.
    void update_show(const QString& tab, const QString& uri, const QByteArray& status);
    void delete_url(const QString& uri);

    /// The rows that the server has reported, the latest last.
    const QList<RCWebData_T>& history() const { return m_history; }

    /// A page is new to a server that has lost it: it goes in as it went in first.
    RCResult_E rewrite_table_item(qint32 tableId, qint32 rowId, const QByteArray& bytes) override;

private:
    void insertWaitingRows();
    RCResult_E insertPage(qint32 rowId, const QByteArray& bytes);
    void _on_table_insert(qint32 objectId, qint32 owner, qint32 rowId, const QByteArray& bytes) override;
    void _on_table_update(qint32 objectId, qint32 owner, qint32 rowId, const QByteArray& bytes) override;
    void _on_table_delete(qint32 objectId, qint32 rowId) override;

    QList<RCWebData_T> m_history;
    QList<QByteArray> m_rowsWithoutId;
};

} // namespace mirvala
