// Config's readers of the launch-parameter JSON and of the portal's version XML.
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "runtime/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace mirvala {
namespace {

// Anything but an array gives nullopt, while an empty array gives an empty list, so callers can
// tell "not named" from "named, but nothing to open".
std::optional<QList<PreparedFile>> preparedFiles(const QJsonValue& list)
{
    if (!list.isArray())
        return {};
    QList<PreparedFile> files;
    for (const QJsonValue entry : list.toArray()) {
        const auto field = [&](const char* key) { return textOf(entry[key]).value_or(""); };
        // Filled by position: the order must match the members of PreparedFile. A size that is
        // negative or no whole number, such as "-5" or "12kb", becomes 0.
        files.append({field("absoluteDocURL"), field("relativeDocURL"), field("docName"), field("dynamicPPT"),
                      field("mediaName"), std::max<qint64>(0, field("docSize").toLongLong()), field("docUpdate")});
    }
    return files;
}

} // namespace

// Fields are taken in two ways. Those assigned directly lose their old value when the key is
// absent; those read through takeIfPresent keep it.
void Config::parseParam(const QString& json)
{
    // Empty text is no error and leaves everything as it was.
    if (json.isEmpty())
        return;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // A text that fails to parse gives a null document, so this one test catches both broken JSON
    // and a top-level array. It has to stay ahead of the first assignment, or a throw would leave
    // the fields half replaced.
    if (!document.isObject())
        throw DecodeError("the launch parameters are not a JSON object");
    const auto text = [&](const char* key) { return textOf(document[key]); };
    const auto takeIfPresent = [&](const char* key, QString& field) { field = text(key).value_or(field); };

    // Without this key the role is unset, and isHost(), isNormal() and the other role predicates
    // are all false.
    userRole = text("userrole");
    userID = text("userId");
    userName = text("userName").value_or("");
    timeStamp = text("timestamp");
    otherType = text("otherType");
    beginTime = text("beginTime").value_or("");
    endTime = text("endTime").value_or("");
    confID = text("meetingid");
    confKey = text("meetingKey");
    portalIP = text("portalIP").value_or("");
    portalPort = text("portalPort").value_or("");
    hostKey = text("hostKey");
    // Compared with a JSON string: the boolean false is a different type and does not match.
    if (document["logoEnable"] == "false")
        logoEnable = false;
    takeIfPresent("presenterKey", presenterKey);
    takeIfPresent("assistantKey", assistantKey);
    takeIfPresent("userKey", userKey);
    // An absent key counts as not verified, although the member starts out true.
    passwordVerified = text("pwVerify") == "true";
    takeIfPresent("streamNameOfRecord", streamNameOfRecord);
    takeIfPresent("flashCopyright", copyright);
    takeIfPresent("flashLoginImgUrl", loginImgURL);
    if (text("language") == "1")
        language = LANGUAGE_EN;
    // Replaces the whole log configuration, so settings not named here return to their defaults. A
    // level name that Log does not know selects Error.
    if (const OptionalText level = text("logLevel"))
        Log::configure({.level = *level, .trace = true});
    docListPrepare = preparedFiles(document["docList"]);
    musicListPrepare = preparedFiles(document["mediaList"]);
    takeIfPresent("customer", customer);
    takeIfPresent("qq", selfQQ);
    takeIfPresent("skype", selfSkype);
    takeIfPresent("phone", selfMobilePhone);
    takeIfPresent("backUrl", backUrl);
    takeIfPresent("startClassNotify", startClassNotify);
}

// Overwrites every version and download address without keeping earlier values, including the
// addresses first taken from settings(). These are ApplicationState members, so resetClassState()
// leaves them alone.
void Config::parseVersionConfig(const XmlElement& versions)
{
    flashPluginNewVersion = versions.value("flashPluginNewVersion");
    flashPluginMustVersion = versions.value("flashPluginMustVersion");
    flashPluginDownloadURL = versions.value("flashPluginDownloadURL");
    windowsDesktopNewVersion = versions.value("windows_desktop_new_version");
    windowsDesktopMustVersion = versions.value("windows_desktop_must_version");
    windowsDesktopDownloadURL = versions.value("windows_desktop_download_url");
    iosAppNewVersion = versions.value("ios_app_new_version");
    iosAppMustVersion = versions.value("ios_app_must_version");
    iosAppDownloadURL = versions.value("ios_app_download_url");
    androidAppNewVersion = versions.value("android_app_new_version");
    androidAppMustVersion = versions.value("android_app_must_version");
    androidAppDownloadURL = versions.value("android_app_download_url");
}

} // namespace mirvala
