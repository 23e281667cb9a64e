// The tab on which a class edits one rich text together.
#pragma once

#include "classroom/editor/Scrivel.h"
#include "classroom/sharing/RCSharingBase.h"

namespace mirvala {

class RCEditor : public RCSharingBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* rte READ rteItem CONSTANT)
    Q_PROPERTY(bool tooLong MEMBER m_tooLong NOTIFY tooLongChanged)

public:
    Scrivel& rte() const { return *m_rte; }

    bool isTooLong() const { return m_tooLong; }
    /// Warns that the text has outgrown what can be shared.
    void setTooLong(bool tooLong)
    {
        m_tooLong = tooLong;
        emit tooLongChanged();
    }

signals:
    void tooLongChanged();

protected:
    void init() override { m_rte = makeView<Scrivel>(this); }
    QString layoutFile() const override { return "Editor/RCEditorLayout.qml"; }

private:
    QQuickItem* rteItem() const { return m_rte; }

    Scrivel* m_rte = nullptr;
    bool m_tooLong = false;
};

} // namespace mirvala
