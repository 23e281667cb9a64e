#include "classroom/web/RCBrowserBase.h"

#include "foundation/Config.h"
#include "foundation/Log.h"
#include "foundation/Util.h"

namespace mirvala {

void RCBrowserBase::setSource(const QString& address)
{
    // The log is uploaded, and the rest of an address may hold a password or a key.
    Log("RCBrowserBase")
        .info("source, load url:" +
              QUrl(address).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment));
    showAddress(address);
}

// An address that the class moves to while the user types would wipe out what he has typed so far: the page goes
// there, and the field keeps his typing until he sends it.
void RCBrowserBase::showAddress(const QString& address)
{
    m_classAddress = address;
    if (m_typing)
        return;
    m_address = address;
    emit addressChanged();
}

void RCBrowserBase::type(const QString& text)
{
    m_typing = true;
    m_address = text;
    emit addressChanged();
}

// A field that its user may no longer edit shows where the class is, not a draft that he could no longer send or mend.
void RCBrowserBase::setEditable(bool editable)
{
    if (!editable) {
        m_typing = false;
        if (m_address != m_classAddress) {
            m_address = m_classAddress;
            emit addressChanged();
        }
    }
    m_editable = editable;
    emit editableChanged();
}

void RCBrowserBase::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    RCSharingBase::geometryChange(geometry, previous);
    const int top = barHeight() + 1;
    MoveIFrame({0, top, int(width()), std::max(int(height()) - top, 0)});
}

bool RCBrowserBase::isMobile()
{
    return Util::isMobilePlatform();
}

int RCBrowserBase::barHeight()
{
    return Config::ToolBarHeight();
}

} // namespace mirvala
