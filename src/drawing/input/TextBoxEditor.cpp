/*
 * Connects the text box being edited with the on-screen editor laid over it. Text, caret and
 * selection requests pass through here while a box is open and are dropped otherwise. Position,
 * stretch, font and colour are taken from the box again at each change of appearance.
 */
#include "drawing/input/TextBoxEditor.h"

#include "drawing/canvas/SkretchCanvas.h"
#include "drawing/objects/Mark.h"
#include "foundation/Util.h"

#include <QClipboard>
#include <QGuiApplication>

namespace mirvala {

TextBoxEditor::TextBoxEditor(SkretchCanvas& canvas) : m_canvas(canvas)
{
    setParentItem(&canvas);
    setZ(1);
    canvas.objectManager().listen(SkretchObjectManager::APPEARANCE_CHANGED, this, &TextBoxEditor::follow);
}

void TextBoxEditor::open(std::shared_ptr<TextObject> box)
{
    m_box = std::move(box);
    follow();
    emit boxChanged();
}

void TextBoxEditor::close(const SkretchObject& box)
{
    if (&box != m_box.get())
        return;

    // Characters that an input method is still composing would be lost with the focus.
    QGuiApplication::inputMethod()->commit();
    // Only after the commit, because setText ignores whatever arrives once there is no box.
    m_box.reset();
    emit boxChanged();
}

void TextBoxEditor::setText(const QString& text)
{
    if (m_box && text != m_box->text())
        m_box->setText(text);
}

QString TextBoxEditor::pastedText(int kept) const
{
    // With 9,990 kept, 10 units may still come in; with more than the limit kept, the room is 0
    // rather than negative.
    return Util::leadingUnits(QGuiApplication::clipboard()->text(), std::max(0, MAX_TEXT_LENGTH - kept));
}

void TextBoxEditor::placeCaret(QPointF point)
{
    if (m_box)
        emit caretPlaced(point - textOrigin());
}

void TextBoxEditor::selectTo(QPointF point)
{
    if (m_box)
        emit selectionDragged(point - textOrigin());
}

void TextBoxEditor::follow()
{
    if (!m_box)
        return;
    const QTransform toItem = m_canvas.canvasToItem();
    setPosition(toItem.map(textOrigin()));
    // The font keeps its size in canvas pixels; the zoom and the item's size act through this
    // stretch alone.
    m_stretch = {toItem.m11(), toItem.m22()};
    m_font = m_box->font();
    m_color = drawingColor(m_box->textSetting().textFormat.color);
    emit lookChanged();
}

QPointF TextBoxEditor::textOrigin() const
{
    return m_box->position() + QPointF(TextObject::GUTTER, TextObject::GUTTER);
}

} // namespace mirvala
