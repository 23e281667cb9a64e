// A text box: lines of plain text that grow to the right and down from its corner, without wrapping.
#pragma once

#include "drawing/objects/SkretchObject.h"
#include "drawing/objects/TextSettings.h"

#include <QFont>
#include <QStringList>

class QTextDocument;

namespace mirvala {

class TextObject final : public SkretchObject {
public:
    /// The space between the edge of the box and its text.
    static constexpr int GUTTER = 2;

    explicit TextObject(const TextSettings& settings, const QString& text = {});
    ~TextObject() override;

    const QString& text() const { return m_text; }
    void setText(const QString& text);

    const TextSettings& textSetting() const { return m_settings; }
    void setTextSetting(const TextSettings& settings);

    QFont font() const;

    /// While this is set the canvas's editor shows the characters, and the object only its box.
    bool editing() const override { return m_editing; }
    void setEditing(bool editing) override;
    /// What the class may hold of this box while it is edited: its text when the editing began and every text of
    /// it written out since.
    const QStringList& versionsWhileEditing() const { return m_versionsWhileEditing; }
    void rememberWrittenVersion();

    std::optional<SettingValue> comparedSetting(EditableParams key) const override;
    void applySetting(const SettingChange& change) override;

private:
    QRectF contentBounds() const override { return {QPointF(), m_size}; }
    bool contentCovers(QPointF point) const override { return contentBounds().contains(point); }
    void paintContent(QPainter& painter) const override;

    /// Slanted and accented letters stick out of their line.
    double overhang() const override { return font().pixelSize() / 4.0; }

    void layOut();

    TextSettings m_settings;
    QString m_text;
    QStringList m_versionsWhileEditing;
    bool m_editing = false;
    std::unique_ptr<QTextDocument> m_document;
    QSizeF m_size;
};

} // namespace mirvala
