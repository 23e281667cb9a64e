// The Zendry edition's page controls, which lie over a document: a bar along its bottom, and a button at each side.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

/// Raises DocToolBar's COMMAND and PAGE_CHOSEN.
class RCDocTool : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(int currPage MEMBER m_currPage NOTIFY changed)
    Q_PROPERTY(int totalPage MEMBER m_totalPage NOTIFY changed)
    Q_PROPERTY(bool folded MEMBER m_folded NOTIFY changed)
    /// From 0, where the bar is as wide as the document, to 1, where only its compact box is left.
    Q_PROPERTY(double folding MEMBER m_folding NOTIFY changed)

public:
    void setPages(int currPage, int totalPage);

    Q_INVOKABLE void turn(bool forward);
    /// A number beyond the last page is the last page.
    Q_INVOKABLE void jump(const QString& digits);
    Q_INVOKABLE void toggleFold();

signals:
    void changed();

protected:
    QString layoutFile() const override { return "Documents/RCDocToolLayout.qml"; }

private:
    int m_currPage = 0;
    int m_totalPage = 0;
    bool m_folded = false;
    double m_folding = 0;
};

} // namespace mirvala
