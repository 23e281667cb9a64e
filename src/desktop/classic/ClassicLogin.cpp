#include "desktop/classic/ClassicLogin.h"

#include "foundation/Config.h"

namespace mirvala {

void ClassicLoginView::confirm()
{
    // A name of blanks is none: it would list the user without a name. A name is kept as typed, blanks and all.
    if (m_name.trimmed().isEmpty() || m_name.size() > LONGEST_NAME) {
        m_name.clear();
        emit changed();
        return;
    }
    send(CONFIRM, {m_name, m_asksPassword ? m_password : QString()});
}

void ClassicLoginView::cancel()
{
    m_password.clear();
    m_hint.clear();
    emit changed();
}

void ClassicLoginView::refuse(const QString& hint)
{
    m_hint = hint;
    m_password.clear();
    emit changed();
}

void ClassicLoginView::setName(const QString& name)
{
    m_name = name;
    emit changed();
}

void ClassicLoginView::setLogo(const QImage& logo)
{
    m_logo = logo;
    emit changed();
}

bool ClassicLoginView::english() const
{
    return config().language != Config::LANGUAGE_CN;
}

bool ClassicLoginView::showsLogo() const
{
    return config().logoEnable;
}

QString ClassicLoginView::copyright() const
{
    return config().copyright;
}

} // namespace mirvala
