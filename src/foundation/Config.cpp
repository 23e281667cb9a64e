/*
 * Keeps the user's role, sizes the tool bars, builds server addresses and hands out the shared
 * Config. The role is one optional text, userRole: the setters overwrite it and the predicates
 * compare it, so at most one predicate holds, and none while it is unset. resetClassState() clears
 * it with the rest of the class's state, so the role has to be set again afterwards.
 */
#include "foundation/Config.h"

#include "foundation/MobileValue.h"
#include "foundation/Util.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Http.h"

namespace mirvala {
namespace {

constexpr char ROLE_ASSISTANT[] = "assistant";
constexpr char ROLE_INVISIBLE[] = "invisible";

// The role is asked for by every participant row at each refresh: compared as Latin-1, no text is made for it.
bool hasRole(const OptionalText& userRole, const char* role)
{
    return userRole && *userRole == QLatin1StringView(role);
}

int toolBarHeight(int onDesktop)
{
    if (!Util::isMobilePlatform())
        return onDesktop;
    // Density 160 gives 60, 240 gives 75, and any other value, such as 320, gives 90.
    const int density = SpecialCaseMapping::runtimeDPI();
    return density == 160 ? 60 : density == 240 ? 75 : 90;
}

} // namespace

using namespace MobileValue;

Config::Config() = default;

bool Config::isHost() const
{
    return hasRole(userRole, ROLE_HOST);
}

bool Config::isPresenter() const
{
    return hasRole(userRole, ROLE_PRESENTER);
}

bool Config::isAssistant() const
{
    return hasRole(userRole, ROLE_ASSISTANT);
}

bool Config::isNormal() const
{
    return hasRole(userRole, ROLE_NORMAL);
}

bool Config::isInvisible() const
{
    return hasRole(userRole, ROLE_INVISIBLE);
}

void Config::setHost(bool host)
{
    // False drops whatever role was held: setHost(false) turns a presenter into "normal" too.
    userRole = host ? ROLE_HOST : ROLE_NORMAL;
}

void Config::setPresenter(bool presenter)
{
    userRole = presenter ? ROLE_PRESENTER : ROLE_NORMAL;
}

void Config::setAssistant(bool assistant)
{
    userRole = assistant ? ROLE_ASSISTANT : ROLE_NORMAL;
}

void Config::setNormal(bool normal)
{
    if (normal)
        userRole = ROLE_NORMAL;
}

void Config::setInvisible(bool invisible)
{
    if (invisible)
        userRole = ROLE_INVISIBLE;
}

int Config::ToolBarHeight()
{
    return toolBarHeight(32);
}

int Config::ToolBarNewHeight()
{
    return toolBarHeight(31);
}

QUrl Config::portalUrl(const QString& path) const
{
    return http::address(portalIP, portalPort, path);
}

QUrl Config::docServerUrl(const QString& path) const
{
    return http::address(docServerAddr, docServerPort, path);
}

void Config::resetClassState()
{
    // Assigns the ClassState base alone, so the ApplicationState members survive. Defaults that
    // come from settings() are read afresh.
    static_cast<ClassState&>(*this) = {};
}

Config& config()
{
    // Built at the first call, which is when the member defaults read settings().
    static Config current;
    return current;
}

} // namespace mirvala
