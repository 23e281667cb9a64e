/*
 * Keeps each shared video or piece of music as one row under its tab id, so that opening, updating
 * and deleting are each a single call on one table, whose event and notification names the base
 * class gets at construction.
 */
#include "meeting/entities/RCMediaSharingApe.h"

namespace mirvala {

using namespace RCConst_E;

RCMediaSharingApe::RCMediaSharingApe()
    : RowTableApe("RCMediaSharingApe", MEDIA_SESSION_ID, MEDIA_SESSION_NAME, MEDIA_SESSION_TAG,
                  {MEDIA_OBJ_TABLE_ID, RCApeEvent::E_MEDIA_DATA, NT_MEDIA_OPEN, NT_MEDIA_UPDATE, NT_MEDIA_DELETE})
{
}

RCResult_E RCMediaSharingApe::start()
{
    return joinSessionAndChannel({{MEDIA_OBJ_TABLE_ID, MEDIA_OBJ_TABLE_NAME, MEDIA_OBJ_TABLE_TAG}});
}

void RCMediaSharingApe::open_media(qint32 tabId, const std::optional<QByteArray>& row)
{
    // The optional is handed on untested, so an absent row is left to `insertRow`.
    insertRow(MEDIA_OBJ_TABLE_ID, tabId, row);
}

void RCMediaSharingApe::update_show(qint32 tabId, const std::optional<QByteArray>& row)
{
    updateRow(MEDIA_OBJ_TABLE_ID, tabId, row);
}

void RCMediaSharingApe::delete_media(qint32 tabId)
{
    _delete_table_item(MEDIA_OBJ_TABLE_ID, tabId);
}

} // namespace mirvala
