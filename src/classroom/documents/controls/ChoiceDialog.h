// A modal message with buttons of the caller's choice.
#pragma once

#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

class ChoiceDialog : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString message MEMBER m_message CONSTANT)
    Q_PROPERTY(QStringList names MEMBER m_names CONSTANT)
    Q_PROPERTY(QStringList labels MEMBER m_labels CONSTANT)

public:
    struct Button {
        QString name;
        QString label;
    };
    using Answer = std::function<void(int button)>;

    /// The last button is the default, which the close button chooses too, and Enter while no button has the keys.
    static ChoiceDialog* ask(QObject* owner, const QString& message, const QString& title, const QList<Button>& buttons,
                             Answer answer);

    Q_INVOKABLE void choose(int button);
    void closeButtonClickHandler() override { choose(int(m_names.size()) - 1); }

protected:
    ChoiceDialog(const QString& message, const QList<Button>& buttons, Answer answer);
    QString layoutFile() const override { return "Documents/ChoiceDialogLayout.qml"; }
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_message;
    QStringList m_names;
    QStringList m_labels;
    Answer m_answer;
};

} // namespace mirvala
