/*
 * Talks to the portal over HTTP and turns its answers into notifications. Creating a meeting is a
 * chain: one post fetches a number, its reply triggers a second that saves the meeting, and that
 * reply is parsed, announced and followed by an invitation mail. The steps share the meeting's
 * name, user and number through the global config. Mails and meeting requests go through one
 * posting helper, which tracks them for cancelling, while the recording list and description each
 * have a loader of their own.
 */
#include "meeting/proxies/PortalRequests.h"

#include "foundation/Config.h"
#include "foundation/XMLUtil.h"
#include "meeting/facade/Notifications.h"

namespace mirvala {
namespace {

// An answer that arrives as a successful response can still be an HTML page instead of data, so
// the HTTP status alone does not settle success.
bool isErrorPage(const QString& reply)
{
    return reply.contains("<html", Qt::CaseInsensitive);
}

// The portal's keys have no agreed names, only an agreed order: the values of the second to the thirteenth.
RCPortalMeetingInfo_T parseSavedMeeting(const QString& reply)
{
    using Info = RCPortalMeetingInfo_T;
    // The order is the contract: each entry takes the value one key further on, so inserting or
    // moving one shifts what the later fields receive.
    static constexpr OptionalText Info::*FIELDS[] = {
        &Info::userId,        &Info::serverIp,    &Info::meetingUrl,    &Info::id,
        &Info::meetingStatus, &Info::meetingName, &Info::meetingNumber, &Info::meetingContent,
        &Info::beginTime,     &Info::endTime,     &Info::meetingKey,    &Info::param};
    // Splitting {"a":"1","b":"2"} at the quotes gives b's value at index 7, and each further key
    // adds four pieces: name, colon, value, comma. The twelfth field is therefore read at 7 + 11 *
    // 4 = 51. This counting needs each value to be quoted and free of inner quotes.
    constexpr int FIRST_VALUE = 7;
    constexpr int PIECES_PER_KEY = 4;

    Info info{.createUser = config().userName, .temp = ""};
    const QStringList pieces = reply.split('"');
    int position = FIRST_VALUE;
    for (const auto field : FIELDS) {
        // A reply that is too short leaves the remaining fields unset instead of reading past the
        // end.
        if (position < pieces.size())
            info.*field = pieces[position];
        position += PIECES_PER_KEY;
    }
    return info;
}

} // namespace

void PortalRequests::createPortalMeeting(const RCPortalMeetingInfo_T& info)
{
    // Stored before posting, because the reply handler receives only the number and takes the name
    // and user from here.
    config().confName = info.meetingName.value_or("");
    config().userName = info.createUser.value_or("");
    post(config().getMeetingNumberUrl.value_or(""),
         {{"anonymous", info.anonymous ? "true" : "false"}, {"temp", info.temp.value_or("")}},
         std::bind_front(&PortalRequests::saveMeeting, this));
}

void PortalRequests::saveMeeting(const QString& number)
{
    // Stops the chain before the config takes over a number that is none.
    if (number.isEmpty() || isErrorPage(number)) {
        announceFailure();
        return;
    }

    config().confID = number;
    post(config().saveMeetingUrl.value_or(""),
         {{"meeting.meetingName", config().confName},
          {"meeting.meetingNumber", number},
          {"meeting.createUser", config().userName},
          {"anonymous", "true"},
          {"temp", ""}},
         std::bind_front(&PortalRequests::announceMeeting, this));
}

void PortalRequests::announceMeeting(const QString& reply)
{
    if (isErrorPage(reply)) {
        announceFailure();
        return;
    }

    // The reply itself stays out of the log: it holds the meeting's key.
    const RCPortalMeetingInfo_T info = parseSavedMeeting(reply);
    m_log.info("created meeting " + textOrNull(info.meetingNumber));
    m_notifications.send(notify::CREATE_PORTAL_MEETING_RESULT, info);
    sendInviteMail(info);
}

// An empty body tells listeners that creation failed; success carries the meeting's data.
void PortalRequests::announceFailure()
{
    m_log.info("create meeting failed.");
    m_notifications.send(notify::CREATE_PORTAL_MEETING_RESULT, std::nullopt);
}

void PortalRequests::sendInviteMail(const RCPortalMeetingInfo_T& info)
{
    post(config().inviteMailUrl,
         {{"meeting.meetingNumber", textOrNull(info.meetingNumber)},
          {"meeting.inviteUser", textOrNull(info.inviteMailAddr)},
          {"anonymous", "true"},
          {"temp", ""}},
         [this](const QString& reply) {
             m_log.info("sendInviteMail_onLoad" + reply);
             m_notifications.send(notify::SEND_MEETING_INVITE_RESULT, reply);
         });
}

void PortalRequests::sendFeedbackMail(const QString& address, const QString& content,
                                      std::function<void(NotSent)> whenNotSent)
{
    const QString url = config().feedbackUrl;
    // Checked before posting, so in this case the callback runs before the call returns; NoAnswer
    // comes later, from the request's error path.
    if (address.isEmpty() || content.isEmpty() || url.isEmpty()) {
        m_log.error("sendFeedbackMail, nowhere to send it");
        if (whenNotSent)
            whenNotSent(NotSent::Nowhere);
        return;
    }

    m_log.info(QString("sendFeedbackMail, url=%1, feedbackmail=%2, content=%3").arg(url, address, content));
    post(
        url, {{"meeting.feedbackMail", address}, {"meeting.feedbackContent", content}, {"temp", ""}},
        [this](const QString& reply) {
            m_log.info("sendFeedbackMail_onLoad:" + reply);
            m_notifications.send(notify::SEND_FEEDBACK_MAIL_RESULT, reply);
        },
        [whenNotSent] {
            if (whenNotSent)
                whenNotSent(NotSent::NoAnswer);
        });
}

void PortalRequests::getShamLiveList(const QString& url, std::function<void()> whenEmpty)
{
    const auto take = [this, whenEmpty](const XmlElement& document) {
        // Runs before the notifications, and also for a list without entries.
        XMLUtil::parseRecordListXML(document);
        const XmlElement* list = document.child("recordingMeetingList");
        // A missing list and one without recordings count alike as empty. The callback is called
        // unchecked, so callers must pass one.
        if (!list || !list->child("recordingMeeting")) {
            whenEmpty();
            return;
        }
        m_notifications.send(notify::RECORDSEEK_NETXML_CALL, RecordDocument::List);
        m_notifications.send(notify::SHAMLIVE_CONNECTTED);
    };
    // Assigning the new loader destroys the previous one. A failed load is silent here: neither
    // the callback nor a notification follows.
    m_listLoader = std::make_unique<RCXMLConfigLoader>(url, take, [] {});
    m_listLoader->load();
}

void PortalRequests::getShamLiveInformation(const QString& url)
{
    const auto take = [this](const XmlElement& document) {
        XMLUtil::parseConfigXML(document);
        m_notifications.send(notify::RECORDSEEK_NETXML_CALL, RecordDocument::Description);
    };
    const auto fail = [this] { m_notifications.send(notify::RECORDSEEK_NETERROR_CALL); };
    m_descriptionLoader = std::make_unique<RCXMLConfigLoader>(url, take, fail);
    m_descriptionLoader->load();
}

void PortalRequests::cancel()
{
    // The member list is emptied first, so the loop walks its own copy, whatever a cancellation
    // sets off.
    for (const http::Handle& request : std::exchange(m_posts, {})) {
        if (request)
            request->cancel();
    }
    m_listLoader.reset();
    m_descriptionLoader.reset();
}

void PortalRequests::post(const QString& url, const http::Form& form, std::function<void(const QString&)> onReply,
                          std::function<void()> onError)
{
    // Drops handles that have become null, so the list does not grow with each request made.
    m_posts.removeAll(nullptr);
    m_posts << http::post(this, QUrl(url), form, [this, onReply, onError](const http::Response& response) {
        if (response.ok()) {
            onReply(response.text());
            return;
        }
        m_log.info("onError:" + response.error);
        if (onError)
            onError();
    });
}

} // namespace mirvala
