// Lies over the text box that is being edited and gives it a caret, a selection, the keyboard and input methods.
#pragma once

#include "drawing/objects/TextObject.h"
#include "toolkit/View.h"

namespace mirvala {

class SkretchCanvas;

class TextBoxEditor : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool editing READ editing NOTIFY boxChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY boxChanged)
    Q_PROPERTY(QFont font MEMBER m_font NOTIFY lookChanged)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY lookChanged)
    Q_PROPERTY(QSizeF stretch MEMBER m_stretch NOTIFY lookChanged)

public:
    /// More than a board shows even in its smallest type. The editor's cost for a key grows with the square of its
    /// line's length, so a pasted megabyte on one line would hold the window for minutes.
    static constexpr int MAX_TEXT_LENGTH = 10'000;

    explicit TextBoxEditor(SkretchCanvas& canvas);

    void open(std::shared_ptr<TextObject> box);
    /// Does nothing for another box than the open one.
    void close(const SkretchObject& box);

    bool editing() const { return m_box != nullptr; }
    QString text() const { return m_box ? m_box->text() : QString(); }
    void setText(const QString& text);

    /// What a paste puts into a box that keeps `kept` characters of its own: the plain text on the clipboard, cut
    /// before the whole would pass MAX_TEXT_LENGTH, and never inside a character.
    Q_INVOKABLE QString pastedText(int kept) const;

    // Points are in canvas pixels.
    void placeCaret(QPointF point);
    void selectTo(QPointF point);

    /// Takes the place and the look of the box again.
    void follow();

signals:
    void boxChanged();
    void lookChanged();

    // Points are in the coordinates of the text.
    void caretPlaced(QPointF point);
    void selectionDragged(QPointF point);

protected:
    QString layoutFile() const override { return "Drawing/TextBoxEditorLayout.qml"; }

private:
    QPointF textOrigin() const;

    SkretchCanvas& m_canvas;
    std::shared_ptr<TextObject> m_box;
    QFont m_font;
    QColor m_color;
    QSizeF m_stretch{1, 1};
};

} // namespace mirvala
