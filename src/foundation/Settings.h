// The values that belong to a deployment rather than to the program, read from one INI file.
#pragma once

#include <QStringList>

namespace mirvala {

/// docs/settings.ini lists every key. The defaults point at the local servers; secrets have none.
struct Settings {
    QString portalHost = "127.0.0.1";
    QString portalPort = "8080";
    QString siteDomain = "demo";
    /// These site domains select the test portal on the settings screen.
    QStringList testDomains;
    QString testPortalHost = "127.0.0.1";
    QString testPortalPort = "80";
    /// Where the class list's pictures lie; by default "/Classimg/" on the portal.
    QString classPictures;

    QString conferenceHost = "127.0.0.1";
    QString recordHost = "127.0.0.1";
    QString documentHost = "127.0.0.1";
    int documentPort = 8081;
    QString rtmfpServer = "rtmfp://127.0.0.1:3035";

    int mediaPluginPort = 8001;
    int capturePluginPort = 8002;
    int recordPluginPort = 8003;
    int rfbPort = 5969;

    QString website;
    QString microblog;
    QString helpSite;
    QString speakerHelp;
    QString pluginDownload;
    QString browserPluginDownload;
    QString desktopDownload;
    QString iosDownload;
    QString androidDownload;
    QString companionReturn;
    QString feedbackMail;
    QString helpMail;
    /// The messenger's chat link up to "Message/", such as "https://im.example/"; only http and https open.
    QString messenger;
    /// The site name that a messenger chat names.
    QString messengerSite;
    /// The kestrin edition's page for booking a teacher.
    QString kestrinReservation;

    QString signingSecret;
    QString vncPassword;

    bool kestrin = false;

    bool operator==(const Settings&) const = default;

    /// Throws std::runtime_error, with one line for the user that never quotes a value, on an unreadable file, an
    /// unknown key or a bad value.
    static Settings load(const QString& path);
};

/// The settings of this process. Config takes its defaults from them, so assign them before it is first used.
Settings& settings();

} // namespace mirvala
