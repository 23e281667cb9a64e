// Asks which pages to print.
#pragma once

#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

class PrintRangeDialog : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool validated MEMBER m_validated NOTIFY validatedChanged)

public:
    /// Carries the range, which is empty for all pages.
    static constexpr Topic<QString> PRINT{"print.range"};

    explicit PrintRangeDialog(int pageCount);

    /// Stays open for a range that cannot be printed.
    Q_INVOKABLE void confirm(const QString& range);

signals:
    void validatedChanged();

protected:
    QString layoutFile() const override { return "Documents/PrintRangeDialogLayout.qml"; }

private:
    int m_pageCount;
    bool m_validated = true;
};

} // namespace mirvala
