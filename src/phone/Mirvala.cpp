#include "phone/Mirvala.h"

#include "foundation/Config.h"
#include "foundation/Util.h"
#include "phone/screens/LiveListView.h"
#include "phone/screens/MainFrameView.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Texts.h"

namespace mirvala {

Mirvala::Mirvala(QStringList launchArguments)
{
    initializeHandler();
    m_preloader = makeView<MyPreloader>(&m_stage);
    m_stage.setContent(m_preloader);
    m_stage.show();
    callLater(this, 0ms, [this, launchArguments] { showFirstScreen(launchArguments); });
}

void Mirvala::initializeHandler()
{
    config().screenWide = device().screen.width();
    config().screenHeight = device().screen.height();
    setTextLocale(Util::isOSLanguageChinese() ? "zh_CN" : "en_US");
    m_stage.setTitle(localized("app.name"));
    if (Util::isiOSPlatform())
        m_stage.extendContentUpwards(Util::isPadPlatform() ? 60 : 30);
}

void Mirvala::showFirstScreen(const QStringList& launchArguments)
{
    m_preloader->discard();
    m_navigator = std::make_unique<Navigator>();
    if (config().customerMobileKestrin)
        m_navigator->push<MainFrameView>();
    else
        m_navigator->push<LiveListView>();
    m_navigator->commit();
    m_stage.send(Stage::INVOKE, launchArguments);
}

QString MyPreloader::picture()
{
    const QSize screen = device().screen;
    const bool isSmall = screen == QSize(640, 960) || screen == QSize(960, 640);
    return QString("assets/%1/main/%2.png")
        .arg(isSmall ? "640x960" : "1080x1920", config().customerMobileKestrin ? "kestrinLoadBg" : "loadBg");
}

} // namespace mirvala
