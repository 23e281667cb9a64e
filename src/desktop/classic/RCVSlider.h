// The vertical volume slider of a volume button's callout, in the small container that holds it.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

/// Its value is a whole number from 0 to 100. Only the user's moves raise CHANGE; setting the value from code does
/// not. A disabled slider shows the skin's disabled look and takes no input.
class RCVSlider : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString skinSet MEMBER m_skinSet CONSTANT)
    Q_PROPERTY(int containerWidth MEMBER m_containerWidth CONSTANT)
    Q_PROPERTY(int bottomOffset MEMBER m_bottomOffset CONSTANT)

public:
    static constexpr Topic<> CHANGE{"change"};
    static constexpr double MINIMUM = 0;
    static constexpr double MAXIMUM = 100;

    RCVSlider(const QString& skinSet, int containerWidth, int bottomOffset);

    double value() const { return m_value; }
    void setValue(double value);
    /// A move of the thumb by the user.
    Q_INVOKABLE void userMoved(double value);

signals:
    void valueChanged();

protected:
    QString layoutFile() const override { return "Desktop/RCVSliderLayout.qml"; }

private:
    double m_value = 0;
    QString m_skinSet;
    int m_containerWidth;
    int m_bottomOffset;
};

} // namespace mirvala
