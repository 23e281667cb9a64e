// What a classroom asks of the portal: a new meeting, invitation and feedback mails, and its recordings.
#pragma once

#include "foundation/Log.h"
#include "meeting/record/RCXMLConfigLoader.h"
#include "meeting/values/SharedValues.h"
#include "runtime/Events.h"

namespace mirvala {

/// Results come as notifications; replies that are still awaited when this object dies are dropped.
class PortalRequests : public QObject {
public:
    explicit PortalRequests(Dispatcher& notifications) : m_notifications(notifications) {}

    void createPortalMeeting(const RCPortalMeetingInfo_T& info);
    void sendInviteMail(const RCPortalMeetingInfo_T& info);
    /// Why a feedback mail did not go.
    enum class NotSent { Nowhere, NoAnswer };
    /// `whenNotSent` runs when the mail cannot go: no address to send it to, or no answer from the portal.
    void sendFeedbackMail(const QString& address, const QString& content,
                          std::function<void(NotSent)> whenNotSent = {});

    // A new request for the list, or for a description, supersedes the one before it.
    void getShamLiveList(const QString& url, std::function<void()> whenEmpty);
    void getShamLiveInformation(const QString& url);

    /// Drops every reply that is still awaited.
    void cancel();

private:
    void post(const QString& url, const http::Form& form, std::function<void(const QString&)> onReply,
              std::function<void()> onError = {});
    void saveMeeting(const QString& number);
    void announceMeeting(const QString& reply);
    void announceFailure();

    Dispatcher& m_notifications;
    QList<http::Handle> m_posts;
    std::unique_ptr<RCXMLConfigLoader> m_listLoader;
    std::unique_ptr<RCXMLConfigLoader> m_descriptionLoader;
    Log m_log{"MeetingProxy"};
};

} // namespace mirvala
