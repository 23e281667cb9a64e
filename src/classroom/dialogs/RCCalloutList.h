// The drop-down that lists the tabs of a sharing group and marks the one that was chosen.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

/// It stacks its entries at its own width and at their heights, and is as high as they are together. An entry leaves
/// by being discarded or given another parent item.
class RCCalloutList : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    View* addElement(View* element) { return addElementAt(element, int(m_elements.size())); }
    View* addElementAt(View* element, int index);
    const QList<View*>& elements() const { return m_elements; }

    /// Selects the entries with this id, and no others.
    void setSelectedIndex(const QString& itemID);

protected:
    void init() override;
    QString layoutFile() const override { return "Dialogs/RCCalloutListLayout.qml"; }
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void arrange();

    QList<View*> m_elements;
};

} // namespace mirvala
