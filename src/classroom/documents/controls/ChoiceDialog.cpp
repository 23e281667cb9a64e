/*
 * Asks a modal question and passes the index of the chosen button to the caller's callback, with
 * Enter and the close handler both ending in choose().
 */
#include "classroom/documents/controls/ChoiceDialog.h"

#include <QQuickWindow>

namespace mirvala {

ChoiceDialog* ChoiceDialog::ask(QObject* owner, const QString& message, const QString& title,
                                const QList<Button>& buttons, Answer answer)
{
    auto* dialog = makeView<ChoiceDialog>(owner, message, buttons, std::move(answer));
    dialog->setTitle(title);
    dialog->deleteOnClose();
    dialog->center();
    dialog->open(Modal);
    dialog->forceActiveFocus();
    return dialog;
}

ChoiceDialog::ChoiceDialog(const QString& message, const QList<Button>& buttons, Answer answer)
    : m_message(message), m_answer(std::move(answer))
{
    for (const Button& button : buttons) {
        m_names << button.name;
        m_labels << button.label;
    }
}

void ChoiceDialog::choose(int button)
{
    // Taking the answer out first means a second call finds none, and the local copy stays
    // callable even if close() destroys the dialog.
    const Answer answer = std::exchange(m_answer, {});
    close();
    if (answer)
        answer(button);
}

// Enter presses the button that Tab went to, as Space does there: the default answers only while the keys are on none
// of them.
void ChoiceDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return RCPopupBase::keyPressEvent(event);
    const QQuickItem* focused = window() ? window()->activeFocusItem() : nullptr;
    // With buttons named "save" and "cancel", focus on "cancel" gives 1; focus outside the dialog,
    // or on an item without a button's name, gives -1 and so the default.
    const int button = focused && isAncestorOf(focused) ? int(m_names.indexOf(focused->objectName())) : -1;
    if (button >= 0)
        choose(button);
    else
        closeButtonClickHandler();
}

} // namespace mirvala
