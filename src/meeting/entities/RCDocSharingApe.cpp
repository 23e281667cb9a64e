/*
 * Keeps each shared document as two rows under the same tab id, one in the main table and one in
 * the H5 table. Opening, updating and deleting go to the main table first and then to the other.
 * `start` joins with both tables, while the base class is given only the main one to raise events
 * for.
 */
#include "meeting/entities/RCDocSharingApe.h"

namespace mirvala {

using namespace RCConst_E;

RCDocSharingApe::RCDocSharingApe()
    : RowTableApe("RCDocSharingApe", DOCSHARING_SESSION_ID, DOCSHARING_SESSION_NAME, DOCSHARING_SESSION_TAG,
                  {DOCSHARING_OBJ_TABLE_ID, RCApeEvent::E_DOC_UPDATE, NT_DOC_OPEN, NT_DOC_UPDATE, NT_DOC_DELETE})
{
}

RCResult_E RCDocSharingApe::start()
{
    return joinSessionAndChannel({
        {DOCSHARING_OBJ_TABLE_ID, DOCSHARING_OBJ_TABLE_NAME, DOCSHARING_OBJ_TABLE_TAG},
        {DOCSHARING_OBJ_TABLE_ID_H5, DOCSHARING_OBJ_TABLE_NAME_H5, DOCSHARING_OBJ_TABLE_TAG_H5},
    });
}

void RCDocSharingApe::open_document(qint32 tabId, const std::optional<QByteArray>& row,
                                    const std::optional<QByteArray>& h5Row)
{
    // The main row decides for both tables: without it the H5 row is not written either, even if
    // there is one.
    if (!row)
        return;
    insertRow(DOCSHARING_OBJ_TABLE_ID, tabId, row);
    insertRow(DOCSHARING_OBJ_TABLE_ID_H5, tabId, h5Row);
}

void RCDocSharingApe::update_show(qint32 tabId, const std::optional<QByteArray>& row,
                                  const std::optional<QByteArray>& h5Row)
{
    if (!row)
        return;
    updateRow(DOCSHARING_OBJ_TABLE_ID, tabId, row);
    updateRow(DOCSHARING_OBJ_TABLE_ID_H5, tabId, h5Row);
}

void RCDocSharingApe::delete_document(qint32 tabId)
{
    _delete_table_item(DOCSHARING_OBJ_TABLE_ID, tabId);
    _delete_table_item(DOCSHARING_OBJ_TABLE_ID_H5, tabId);
}

} // namespace mirvala
