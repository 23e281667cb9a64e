// The open documents and whiteboards, in the order in which the sharing list offers them.
#pragma once

#include "toolkit/RowModel.h"

namespace mirvala {

struct SharingListRow {
    static constexpr char DOC[] = "doc";
    static constexpr char BOARD[] = "board";

    int id = 0; ///< the tab
    QString name;
    QString type;
};

/// Documents come before whiteboards, and within a kind the larger id, compared as text, comes first.
class SharingList : public RowModel<SharingListRow> {
public:
    SharingList();

    void add(const SharingListRow& row);
    void rename(int tabID, const QString& name);
    void removeTab(int tabID);

private:
    int indexOf(int tabID) const;
};

} // namespace mirvala
