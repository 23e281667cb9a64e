// The small prompts of the desktop frames: a text, perhaps a picture, and a row of buttons, all from one table row.
#pragma once

#include "toolkit/popups/RCPopupBase.h"

#include <QSize>

namespace mirvala {

/// A button that a prompt shows and whose click its owner handles: the owner listens to CLICK on it and detaches
/// itself with unlisten(). The prompt attaches nothing to a button that it hands out.
class PromptButton : public QObject, public Dispatcher {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Prompts make their buttons")
    Q_PROPERTY(QString label MEMBER m_label CONSTANT)
    Q_PROPERTY(QString skin MEMBER m_skin CONSTANT)
    Q_PROPERTY(QString tip MEMBER m_tip CONSTANT)
    Q_PROPERTY(int width MEMBER m_width CONSTANT)
    Q_PROPERTY(int height MEMBER m_height CONSTANT)
    Q_PROPERTY(bool shown MEMBER m_shown CONSTANT)

public:
    static constexpr Topic<> CLICK{"click"};

    struct Row {
        const char* name;
        const char* label; ///< a text key, or "" for a button whose skin says what it is
        const char* skin;
        QSize size{86, 32};
        const char* tip = "";
    };

    PromptButton(const Row& row, bool shown, QObject* parent);

    const QString& label() const { return m_label; }
    bool shown() const { return m_shown; }
    Q_INVOKABLE void click() { send(CLICK); }

private:
    QString m_label;
    QString m_skin;
    QString m_tip;
    int m_width;
    int m_height;
    bool m_shown;
};

/// How one prompt looks. The texts stand below the picture's row and above the buttons, unless `buttonsFirst`.
struct PromptRow {
    QSize size;
    const char* picture = "";         ///< a picture of the manifest, left of the text
    QStringList texts;                ///< text keys, one line each
    bool centred = true;              ///< else left aligned
    int textWidth = 0;                ///< 0 fills the prompt
    QList<PromptButton::Row> buttons; ///< left to right
    bool closable = true;
    bool buttonsFirst = false;
};

/// Every shown text is looked up when the prompt is made. A subclass picks its row and handles the buttons that are
/// its own; the others it hands to its owner through accessors named after them.
class RCPromptBase : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString picture READ picture CONSTANT)
    Q_PROPERTY(QStringList texts READ texts NOTIFY textsChanged)
    Q_PROPERTY(bool centred READ centred CONSTANT)
    Q_PROPERTY(int textWidth READ textWidth CONSTANT)
    Q_PROPERTY(QList<PromptButton*> buttons READ buttons CONSTANT)
    Q_PROPERTY(bool closable READ closable CONSTANT)
    Q_PROPERTY(bool buttonsFirst READ buttonsFirst CONSTANT)
    Q_PROPERTY(QString footnote READ footnote NOTIFY textsChanged)

public:
    QString picture() const { return m_row.picture; }
    QStringList texts() const { return m_texts; }
    bool centred() const { return m_row.centred; }
    int textWidth() const { return m_row.textWidth; }
    const QList<PromptButton*>& buttons() const { return m_buttons; }
    bool closable() const { return m_row.closable; }
    bool buttonsFirst() const { return m_row.buttonsFirst; }
    /// A line below the others, such as a countdown.
    const QString& footnote() const { return m_footnote; }

    /// Null for a name that the row lacks.
    PromptButton* button(const QString& name) const;

signals:
    void textsChanged();

protected:
    /// `shown` names the buttons of the row that show; by default all do.
    explicit RCPromptBase(PromptRow row, std::optional<QStringList> shown = std::nullopt);

    void init() override;
    QString layoutFile() const override { return "Dialogs/RCPromptLayout.qml"; }
    void setFootnote(const QString& text);
    /// Fades the prompt out over 300 ms and then closes it. The frames' software renderer draws no blur, so the
    /// prompts that blur away fade instead.
    void hideThis();
    /// A button of the row that the prompt handles itself: it closes the prompt and tells nobody.
    void closesOnClick(const QString& name);

private:
    PromptRow m_row;
    QStringList m_texts;
    QList<PromptButton*> m_buttons;
    QString m_footnote;
};

} // namespace mirvala
