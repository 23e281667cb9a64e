/*
 * Lays the text of a box out with a QTextDocument and paints it over the box's background and
 * border. Each change of text or settings goes through layOut(), which rebuilds the document and
 * takes the box's size from it, so that painting only reads what is ready. While the box is edited
 * its characters are not painted, and the texts written out are collected in a short history that
 * starts afresh with the next editing.
 */
#include "drawing/objects/TextObject.h"

#include "drawing/objects/Mark.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace mirvala {

namespace {

// The size comes from other clients, and glyphs are drawn into images of that size.
constexpr int MAX_FONT_SIZE = 512;

} // namespace

TextObject::TextObject(const TextSettings& settings, const QString& text)
    : m_settings(settings), m_text(text), m_document(std::make_unique<QTextDocument>())
{
    m_document->setDocumentMargin(GUTTER);
    m_document->setUndoRedoEnabled(false);
    m_document->setUseDesignMetrics(true);
    layOut();
}

// Stands here because the header only declares QTextDocument, and the unique_ptr needs the full
// type to delete it.
TextObject::~TextObject() = default;

void TextObject::setText(const QString& text)
{
    m_text = text;
    layOut();
}

void TextObject::setTextSetting(const TextSettings& settings)
{
    m_settings = settings;
    layOut();
}

QFont TextObject::font() const
{
    QFont font(m_settings.font->family);
    // A size of 0 becomes 1 and one of 2000 becomes 512, but only in the font: m_settings keeps
    // the number as given, and comparedSetting() reports that one.
    font.setPixelSize(std::clamp(m_settings.textFormat.size, 1, MAX_FONT_SIZE));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void TextObject::setEditing(bool editing)
{
    if (m_editing == editing)
        return;
    if (editing)
        m_versionsWhileEditing = m_text.isEmpty() ? QStringList() : QStringList{m_text};
    // The owner is told while editing() still gives the old value; when an editing begins, the
    // history has been reset by then.
    if (owner())
        owner()->objectEditingChanges(shared_from_this(), editing);
    m_editing = editing;
    repaint();
}

// A classmate's drawing is built on one of the last few that went out; the text the editing began with stays first.
void TextObject::rememberWrittenVersion()
{
    constexpr qsizetype kept = 16;
    if (!m_editing || m_text.isEmpty() || m_versionsWhileEditing.contains(m_text))
        return;
    // Index 0 is spared: with 16 texts held, the one at index 1 goes and the new one lands at
    // index 15.
    if (m_versionsWhileEditing.size() >= kept)
        m_versionsWhileEditing.remove(1);
    m_versionsWhileEditing.push_back(m_text);
}

std::optional<SettingValue> TextObject::comparedSetting(EditableParams key) const
{
    switch (key) {
    case EditableParams::FILL_TEXT_COLOR:
        return double(m_settings.textFormat.color);
    case EditableParams::FONT:
        return m_settings.font;
    case EditableParams::TEXT_SIZE:
        return double(m_settings.textFormat.size);
    default:
        return std::nullopt;
    }
}

void TextObject::applySetting(const SettingChange& change)
{
    TextSettings settings = m_settings;
    if (change.key == EditableParams::FONT)
        settings.font = std::get<const FontDescriptor*>(change.value);
    else if (change.key == EditableParams::TEXT_SIZE)
        settings.textFormat.size = change.whole();
    else if (change.key == EditableParams::TEXT_COLOR)
        settings.textFormat.color = change.whole();
    setTextSetting(settings);
}

void TextObject::paintContent(QPainter& painter) const
{
    if (m_settings.backgroundColor != NO_COLOR)
        painter.fillRect(contentBounds(), drawingColor(m_settings.backgroundColor));
    if (m_settings.borderColor != NO_COLOR)
        Mark::frame(contentBounds(), m_settings.borderColor).paint(painter);
    if (m_editing)
        return;

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, drawingColor(m_settings.textFormat.color));
    m_document->documentLayout()->draw(&painter, context);
}

void TextObject::layOut()
{
    // m_size is still the old one here and the new one at the second call, so that both the room
    // given up and the room taken are drawn again.
    repaint();
    m_document->setDefaultFont(font());
    m_document->setPlainText(m_text);
    m_size = m_document->size();
    repaint();
}

} // namespace mirvala
