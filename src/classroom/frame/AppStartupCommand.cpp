#include "classroom/frame/AppStartupCommand.h"

#include "classroom/frame/AppMediator.h"
#include "classroom/frame/RCMainFrameBase.h"
#include "foundation/LogUploader.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/proxies/SmallProxies.h"
#include "meeting/proxies/UserListProxy.h"

namespace mirvala {
namespace {

void ModelPrepCommand(ApplicationFacade& facade)
{
    facade.registerProxy(std::make_unique<MeetingProxy>());
    facade.registerProxy(std::make_unique<UserProxy>());
    facade.registerProxy(std::make_unique<UserListProxy>());
    facade.registerProxy(std::make_unique<PlayerProxy>());
    facade.registerProxy(std::make_unique<MeetingHistoryProxy>());
}

void ViewPrepCommand(ApplicationFacade& facade, RCMainFrameBase& frame)
{
    facade.registerMediator(std::make_unique<AppMediator>(frame));
}

} // namespace

void AppStartupCommand::startup(RCMainFrameBase& frame)
{
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    facade.registerCommand(notify::STARTUP, [&facade](QObject* mainFrame) {
        ModelPrepCommand(facade); // first, since mediators fetch the proxies as they are made
        ViewPrepCommand(facade, dynamic_cast<RCMainFrameBase&>(*mainFrame));
    });
    // A program that stays open between classes stopped the log's uploads when the last class ended.
    LogUploader::instance().resume();
    facade.startup(&frame);
}

} // namespace mirvala
