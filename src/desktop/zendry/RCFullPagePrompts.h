// The pages shown in place of the classroom to those who may not enter it, or whose recording cannot play yet.
#pragma once

#include "toolkit/View.h"

#include <QColor>

namespace mirvala {

/// One build in three colourings: the edition's logo beside a headline and three lines about the class. Config is
/// read once, when the prompt is made; a prompt has no controls and never changes.
class RCFullPagePrompt : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QColor background MEMBER m_background CONSTANT)
    Q_PROPERTY(QString firstHeadline MEMBER m_firstHeadline CONSTANT)
    Q_PROPERTY(QString secondHeadline MEMBER m_secondHeadline CONSTANT)
    Q_PROPERTY(int headlineHeight MEMBER m_headlineHeight CONSTANT)
    Q_PROPERTY(QColor detailColor MEMBER m_detailColor CONSTANT)
    Q_PROPERTY(QStringList details MEMBER m_details CONSTANT)

public:
    QStringList details() const { return m_details; }
    QString firstHeadline() const { return m_firstHeadline; }

protected:
    struct Look {
        QRgb background;
        const char* firstHeadline;
        const char* secondHeadline; ///< null for none
        int headlineHeight;
        QRgb detailColor;
        bool classNameFirst; ///< else the date and the organisation come before it
    };

    explicit RCFullPagePrompt(const Look& look);
    QString layoutFile() const override { return "Desktop/RCFullPagePromptLayout.qml"; }

private:
    QColor m_background;
    QString m_firstHeadline, m_secondHeadline;
    int m_headlineHeight;
    QColor m_detailColor;
    QStringList m_details;
};

/// The class begins more than 48 hours from now.
class RCClassTimePrompt : public RCFullPagePrompt {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

protected:
    RCClassTimePrompt();
};

/// The recording of the class is still being converted.
class RCRecordTranscodingPrompt : public RCFullPagePrompt {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

protected:
    RCRecordTranscodingPrompt();
};

/// The class has no recording.
class RCRecordInexistencePrompt : public RCFullPagePrompt {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

protected:
    RCRecordInexistencePrompt();
};

} // namespace mirvala
