/*
 * Builds a message or question box and passes the user's choice to the callback at most once. Both
 * makers differ only in the asks flag.
 */
#include "toolkit/popups/Alert.h"

#include "foundation/Config.h"
#include "runtime/Texts.h"

namespace mirvala {

Alert* Alert::show(QObject* owner, const QString& message, const QString& title, Answer answer)
{
    return makeView<Alert>(owner, message, title, false, std::move(answer));
}

Alert* Alert::ask(QObject* owner, const QString& question, const QString& title, Answer answer)
{
    return makeView<Alert>(owner, question, title, true, std::move(answer));
}

Alert::Alert(const QString& message, const QString& title, bool asks, Answer answer)
    : m_message(message), m_asks(asks), m_answer(std::move(answer))
{
    setTitle(title.isEmpty() ? localized("app.name") : title);
}

void Alert::init()
{
    setRotation(config().mobileLandscapeStatus ? 90 : 0);
    deleteOnClose();
    center();
    open(Modal);
}

void Alert::answer(bool accepted)
{
    // Taken out before closing, since the box is deleted on close and a second call must find no
    // callback left.
    const Answer answer = std::exchange(m_answer, {});
    close();
    if (answer)
        answer(accepted);
}

} // namespace mirvala
