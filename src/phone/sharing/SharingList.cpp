/*
 * Keeps the rows in list order as they are inserted, so nothing sorts them later, and finds a row
 * by searching for its tab id.
 */
#include "phone/sharing/SharingList.h"

namespace mirvala {

SharingList::SharingList()
    : RowModel({{"tabID", &SharingListRow::id}, {"name", &SharingListRow::name}, {"type", &SharingListRow::type}})
{
}

void SharingList::add(const SharingListRow& row)
{
    removeTab(row.id);
    const auto key = [](const SharingListRow& of) { return std::pair(of.type, QString::number(of.id)); };
    // Both keys descend and ids compare as text: "doc" comes before "board", and tab 9 before tab
    // 10.
    const auto next = std::ranges::upper_bound(rows(), key(row), std::greater(), key);
    insert(int(next - rows().begin()), row);
}

void SharingList::rename(int tabID, const QString& name)
{
    if (const int index = indexOf(tabID); index < size())
        replace(index, {tabID, name, rows()[index].type});
}

void SharingList::removeTab(int tabID)
{
    if (const int index = indexOf(tabID); index < size())
        remove(index);
}

int SharingList::indexOf(int tabID) const
{
    // A missing tab gives size(), which callers test for.
    return int(std::ranges::find(rows(), tabID, &SharingListRow::id) - rows().begin());
}

} // namespace mirvala
