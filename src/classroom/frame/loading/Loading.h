// The overlays that say the application is busy: a spinner above a line of text. Each serves one showing.
#pragma once

#include "classroom/frame/loading/Spinner.h"
#include "toolkit/DisposeUtil.h"
#include "toolkit/View.h"

#include <QColor>

namespace mirvala {

class Popup;

class LoadingOverlay : public View, public IDispose {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* myLoad READ myLoad CONSTANT)
    Q_PROPERTY(QString text MEMBER m_text NOTIFY textChanged)
    Q_PROPERTY(int fontSize MEMBER m_fontSize NOTIFY textChanged)
    Q_PROPERTY(QColor textColor MEMBER m_textColor NOTIFY textChanged)
    Q_PROPERTY(bool leftAligned MEMBER m_leftAligned NOTIFY textChanged)

public:
    Spinner* myLoad() const { return m_spinner; }
    void setText(const QString& text);
    /// How the line of text looks.
    void styleText(int fontSize, const QColor& color, bool leftAligned);
    void toggleSpinner();
    /// Stops the spinner and discards the overlay.
    void Dispose() override;

signals:
    void textChanged();

protected:
    explicit LoadingOverlay(int fontSize);
    QString layoutFile() const override { return "Frame/LoadingLayout.qml"; }
    /// Fills the container from now on, and starts the spinner.
    void fill(QQuickItem* container);

private:
    Spinner* m_spinner = new Spinner(this);
    QString m_text;
    int m_fontSize;
    QColor m_textColor{0x808080};
    bool m_leftAligned = false;
};

/// Floats over an item and follows its size.
class DynamicLoading : public LoadingOverlay {
    Q_OBJECT

public:
    void popUp(QQuickItem* over);
    void close();

protected:
    explicit DynamicLoading(qreal tickSize = 30, qreal tickWidth = 3, int speed = 1000);

private:
    Popup* m_container = nullptr;
};

} // namespace mirvala
