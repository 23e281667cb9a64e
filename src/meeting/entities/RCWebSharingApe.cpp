/*
 * Keeps a table of opened web pages in step with the server. The list of known pages is changed by
 * the table handlers, not by the calls that open, change or delete a page, and each handler raises
 * E_WEB_DATA. A new page needs a row id first, so its packed row waits in a queue, which is
 * drained at once as far as ids allow and again on E_GOT_UNIQUE_ID.
 */
#include "meeting/entities/RCWebSharingApe.h"

namespace mirvala {

using namespace RCApeEvent;
using namespace RCConst_E;

QByteArray packWebRow(const QString& tab, const QString& uri, qint32 owner, const std::optional<QByteArray>& status)
{
    ByteWriter writer;
    writer.utf(tab).utf(uri).i32(owner);
    // The length goes before the status; without a status the row ends after the owner, which is
    // how unpackWebRow tells that there is none.
    if (status)
        writer.i32(qint32(status->size())).bytes(*status);
    return writer.data();
}

RCWebData_T unpackWebRow(qint32 rowId, const QByteArray& bytes)
{
    ByteReader reader(bytes);
    // Braced initializers run in the order written, so the reads must stay in the order in which
    // packWebRow wrote the fields.
    RCWebData_T page{.id = rowId, .tab = reader.utf(), .uri = reader.utf(), .owner = reader.i32()};
    // An empty status packs to its four-byte length alone, and 4 > 4 is false, so it comes back as
    // no status. A status of one byte leaves 5 and is read.
    if (reader.remaining() > qint64(sizeof(qint32)))
        page.status = reader.bytes(reader.i32());
    return page;
}

RCWebSharingApe::RCWebSharingApe()
    : ClassApe("RCWebSharingApe", WEBSHARING_SESSION_ID, WEBSHARING_SESSION_NAME, WEBSHARING_SESSION_TAG)
{
}

RCResult_E RCWebSharingApe::start()
{
    if (_conference_impl)
        _conference_impl->listen(E_GOT_UNIQUE_ID, this, &RCWebSharingApe::insertWaitingRows);
    return joinSessionAndChannel({{WEBSHARING_OBJ_TABLE_ID, WEBSHARING_OBJ_TABLE_NAME, WEBSHARING_OBJ_TABLE_TAG}});
}

void RCWebSharingApe::stop()
{
    if (_conference_impl)
        _conference_impl->unlisten(E_GOT_UNIQUE_ID, this);
    ClassApe::stop();
}

void RCWebSharingApe::open_url(const QString& tab, const QString& uri, qint32 owner,
                               const std::optional<QByteArray>& status)
{
    const QByteArray row = packWebRow(tab, uri, owner, status);
    const auto known =
        std::ranges::find_if(m_history, [&](const RCWebData_T& page) { return page.tab == tab && page.uri == uri; });
    if (known != m_history.end()) {
        _update_table_item(WEBSHARING_OBJ_TABLE_ID, known->id, row, false);
        return;
    }
    m_rowsWithoutId << row;
    insertWaitingRows();
}

void RCWebSharingApe::insertWaitingRows()
{
    while (_conference_impl && !m_rowsWithoutId.isEmpty()) {
        // The id is fetched before a row leaves the queue, so running out of ids loses no row:
        // with three rows waiting and two ids, the two oldest go out and the third waits for the
        // next call.
        const auto rowId = _conference_impl->unique_id();
        if (!rowId)
            return;
        insertPage(*rowId, m_rowsWithoutId.takeFirst());
    }
}

RCResult_E RCWebSharingApe::rewrite_table_item(qint32 tableId, qint32 rowId, const QByteArray& bytes)
{
    return tableId == WEBSHARING_OBJ_TABLE_ID ? insertPage(rowId, bytes)
                                              : ClassApe::rewrite_table_item(tableId, rowId, bytes);
}

// A new page's row carries this node's stamp, and yet nobody writes it again after a restart but its writer: it is
// kept as the rows of nobody's are.
RCResult_E RCWebSharingApe::insertPage(qint32 rowId, const QByteArray& bytes)
{
    const RCResult_E result = _insert_table_item(WEBSHARING_OBJ_TABLE_ID, rowId, bytes);
    if (result == R_OK)
        send(E_TABLE_ROW_SENT, {WEBSHARING_OBJ_TABLE_ID, rowId, bytes});
    return result;
}

void RCWebSharingApe::update_show(const QString& tab, const QString& uri, const QByteArray& status)
{
    // The owner is taken from the known page, so a new status does not change it. An address that
    // is not in the history is ignored.
    const auto known = std::ranges::find(m_history, uri, &RCWebData_T::uri);
    if (known != m_history.end())
        _update_table_item(WEBSHARING_OBJ_TABLE_ID, known->id, packWebRow(tab, uri, known->owner, status), false);
}

void RCWebSharingApe::delete_url(const QString& uri)
{
    const auto known = std::ranges::find(m_history, uri, &RCWebData_T::uri);
    if (known != m_history.end())
        _delete_table_item(WEBSHARING_OBJ_TABLE_ID, known->id);
}

void RCWebSharingApe::_on_table_insert(qint32, qint32, qint32 rowId, const QByteArray& bytes)
{
    const RCWebData_T page = unpackWebRow(rowId, bytes);
    m_history << page;
    _notify(E_WEB_DATA, {_session_id, rowId, page});
}

void RCWebSharingApe::_on_table_update(qint32, qint32, qint32 rowId, const QByteArray& bytes)
{
    const RCWebData_T page = unpackWebRow(rowId, bytes);
    const auto known = std::ranges::find(m_history, page.uri, &RCWebData_T::uri);
    if (known != m_history.end()) {
        m_history.erase(known);
        m_history << page;
    }
    // Raised even when the address matched no known page and the history stayed as it was.
    _notify(E_WEB_DATA, {_session_id, rowId, page});
}

void RCWebSharingApe::_on_table_delete(qint32, qint32 rowId)
{
    _notify(E_WEB_DATA, {_session_id, rowId});
}

} // namespace mirvala
