#include "meeting/record/RecordReports.h"

#include "foundation/PortalSignature.h"
#include "runtime/LocalStore.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace mirvala {
namespace {

/// One entry for each recording whose last report the portal has not taken, under the recording's stream name.
constexpr char UNSENT_REPORTS[] = "unsentRecordReports";

QString field(const http::Form& form, const QString& name)
{
    const auto found = std::ranges::find(form, name, &std::pair<QString, QString>::first);
    return found == form.end() ? QString() : found->second;
}

QJsonArray toJson(const http::Form& form)
{
    QJsonArray fields;
    for (const auto& [name, value] : form)
        fields.append(QJsonArray{name, value});
    return fields;
}

std::optional<http::Form> formOf(const QJsonValue& stored)
{
    http::Form form;
    for (const QJsonValue& entry : stored.toArray()) {
        const QJsonArray pair = entry.toArray();
        if (pair.size() != 2 || !pair[0].isString() || !pair[1].isString())
            return std::nullopt;
        form.append({pair[0].toString(), pair[1].toString()});
    }
    if (form.isEmpty())
        return std::nullopt;
    return form;
}

} // namespace

RecordReports& RecordReports::getInstance()
{
    static QPointer<RecordReports> instance;
    if (!instance)
        instance = new RecordReports(QCoreApplication::instance());
    return *instance;
}

void RecordReports::send(const QUrl& address, const http::Form& report, const QString& stream, QObject* caller,
                         std::function<void()> answered)
{
    const Attempt first{address, report, stream, 0, ++m_generations[stream]};
    keep(first);
    post(first, caller, std::move(answered));
}

// A recording that this program reports itself is left to it.
void RecordReports::sendThoseLeft(const QUrl& address)
{
    const LocalStore store(UNSENT_REPORTS);
    for (const QString& stream : store.keys()) {
        const QJsonObject entry = store.object(stream);
        if (m_generations.contains(stream) || QUrl(entry.value("address").toString()) != address)
            continue;
        const std::optional<http::Form> report = formOf(entry.value("report"));
        if (!report) {
            m_log.error("sendThoseLeft, a damaged report of " + stream);
            continue;
        }
        m_log.info("sendThoseLeft, the report of " + stream + " that an earlier program did not send");
        post({address, *report, stream, 0, ++m_generations[stream], true}, nullptr, {});
    }
}

void RecordReports::post(const Attempt& attempt, QPointer<QObject> caller, std::function<void()> answered)
{
    const QString timestamp = QString::number(Clock::epochMillis());
    http::Form form = attempt.report;
    form.append({"timestamp", timestamp});
    form.append({"authId", portalSignature({field(form, "siteID"), field(form, "meetingID"), timestamp})});
    http::post(this, attempt.address, form, [this, attempt, caller, answered](const http::Response& response) {
        if (!response.ok())
            m_log.info("sendRecordPlayURLToWeb_ioErrorHandler, " + response.error);
        const bool untaken = response.status == 0 || response.status >= 500;
        const bool overtaken = m_generations.value(attempt.stream) != attempt.generation;
        if (!untaken && !overtaken)
            forget(attempt);
        else if (untaken && !overtaken && attempt.number < ATTEMPTS - 1) {
            const Millis wait = std::min(FIRST_WAIT * (1 << attempt.number), LONGEST_WAIT);
            Attempt next = attempt;
            ++next.number;
            callLater(this, wait, [this, next] {
                if (m_generations.value(next.stream) == next.generation && (!next.leftByAnother || isKept(next)))
                    post(next, nullptr, {});
            });
        }
        if (answered && caller)
            answered();
    });
}

void RecordReports::keep(const Attempt& attempt) const
{
    LocalStore store(UNSENT_REPORTS);
    store.set(attempt.stream, QJsonObject{{"address", attempt.address.toString()}, {"report", toJson(attempt.report)}});
    store.saveLater();
}

// The program that recorded may still be running, and may have told the portal more since, or got the report through
// itself: what it keeps is what the recording is now, and an older report sent after a newer one would take the end
// off the portal's record again.
bool RecordReports::isKept(const Attempt& attempt)
{
    return formOf(LocalStore(UNSENT_REPORTS).object(attempt.stream).value("report")) == attempt.report;
}

// Another program may have reported the same recording since, and that report stays until it is taken.
void RecordReports::forget(const Attempt& attempt) const
{
    LocalStore store(UNSENT_REPORTS);
    if (formOf(store.object(attempt.stream).value("report")) != attempt.report)
        return;
    store.remove(attempt.stream);
    store.saveLater();
}

} // namespace mirvala
