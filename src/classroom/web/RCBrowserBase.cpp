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

void RCBrowserBase::showAddress(const QString& address)
{
    m_address = address;
    emit addressChanged();
}

void RCBrowserBase::setEditable(bool editable)
{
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
