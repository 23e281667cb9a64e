// Fills the facade with the proxies and mediators of one class.
#pragma once

namespace mirvala {

class RCMainFrameBase;

namespace AppStartupCommand {

/// Maps the command to notify::STARTUP and starts the facade. The frame's LOG_IN then joins the class.
void startup(RCMainFrameBase& frame);

} // namespace AppStartupCommand
} // namespace mirvala
