#include "classroom/recording/RecordDescription.h"

#include "foundation/DateUtil.h"
#include "meeting/record/RecordData.h"
#include "meeting/values/RCShareDataPack.h"
#include "runtime/Numbers.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSet>
#include <QUrl>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace mirvala {

amf::Object RCRecordTimeObject_T::toObject() const
{
    return {{"timestamp", timestamp},
            {"timeShow", timeShow},
            {"document", document},
            {"title", title},
            {"payload", payload}};
}

RCRecordTimeObject_T RCRecordTimeObject_T::fromObject(const amf::Object& object)
{
    const amf::Value& payload = object["payload"];
    return {object["timestamp"].toString(), object["timeShow"].toString(), object["document"].toString(),
            object["title"].toString(), payload.as<amf::Object>() ? payload.toObject() : amf::Object()};
}

namespace RecordDescription {
namespace {

constexpr char DOC_OPEN[] = "notify.doc.open";
constexpr char DOC_UPDATE[] = "notify.doc.update";

double readTime(const XmlElement& action)
{
    const OptionalText text = action.find("timestamp");
    if (!text)
        return 0;
    bool ok = false;
    const double time = text->toDouble(&ok);
    return ok ? time : std::nan("");
}

/// Not-a-number comes after every number.
bool earlier(const amf::Object& a, const amf::Object& b)
{
    const double x = a["time"].toNumber();
    const double y = b["time"].toNumber();
    return !std::isnan(x) && (std::isnan(y) || x < y);
}

bool isDocumentPoint(const amf::Object& action)
{
    const QString operation = action["param1"].toString();
    return action["type"].toString() == "doc.update" &&
           (operation == DOC_OPEN || (operation == DOC_UPDATE && action["subType"].toInt() == 1));
}

/// A paged document's status begins with its page; a presentation's is its position as text, slides counted from 0.
int pageOf(const RCDocData_T& document)
{
    if (document.type == "swf" || document.type.contains("pptflash")) {
        const QByteArray& status = document.status;
        const QByteArray position =
            status.size() >= 2 ? status.mid(2, qFromBigEndian<quint16>(status.constData())) : "";
        const QJsonValue slide = QJsonDocument::fromJson(position)["slide"];
        const qint32 index = slide.isDouble() ? toInt32(slide.toDouble()) : -1;
        return index >= 0 && index < std::numeric_limits<qint32>::max() ? index + 1 : 1;
    }
    return document.status.size() >= 4 ? qFromBigEndian<qint32>(document.status.constData()) : 1;
}

void describeDocument(RCRecordTimeObject_T& point, const PageTitle& title)
{
    try {
        const RCDocData_T document =
            RCShareDataPack::unpackDocData(RecordData::convertStringToByteArray(point.payload["param3"].toString()));
        point.document = document.name;
        point.title = title(pageOf(document));
    } catch (const std::runtime_error&) {
        // The point still moves the class to its time; it only has no name to show.
    }
}

/// The host writes the calendar time of the recording's start beside the action time of that moment.
QDateTime clockOrigin(const XmlElement& description)
{
    const OptionalText date = description.find("startTime");
    const OptionalText stamp = description.find("startTimestamp");
    if (!date || date->isEmpty() || !stamp)
        return {};
    bool ok = false;
    const double seconds = stamp->toDouble(&ok);
    const QDateTime start = DateUtil::ParseDate(*date);
    if (!ok || !(std::abs(seconds) < 1e9) || !start.isValid())
        return {};
    return start.addMSecs(-qint64(std::llround(seconds * 1000)));
}

} // namespace

amf::Object readAction(const XmlElement& action)
{
    const QString type = action.value("type");
    amf::Object record{{"type", type}, {"time", readTime(action)}};
    if (const OptionalText visible = action.find("visible"))
        record.set("visible", *visible);

    const auto param3 = [&]() -> QString {
        const XmlElement* element = action.child("param3");
        if (!element)
            return {};
        if (type == "whiteboard.change" || type == "doc.annotation") {
            if (const XmlElement* surface = element->child("Surface"))
                return surface->toString();
        }
        return element->text;
    };

    if (type == "record.start" || type == "record.stop")
        return record;
    record.set("param1", action.value("param1"));
    const bool numbered =
        QStringList{"whiteboard.change", "doc.annotation", "whiteboard.laser.pen", "doc.update", "media.update"}
            .contains(type);
    if (numbered)
        record.set("param2", action.value("param2").toInt());
    else
        record.set("param2", action.value("param2"));
    record.set("param3", param3());
    if (type == "doc.update")
        record.set("subType", action.value("subType") == "true" ? 1 : 0);
    if (type == "media.update")
        record.set("musicType", action.value("musicType").toInt());
    return record;
}

RecordReading read(const XmlElement& description, double previousStart, const PageTitle& title)
{
    RecordReading reading;
    reading.startTime = previousStart;
    reading.hasVersion = description.child("version") != nullptr;
    reading.clockOrigin = clockOrigin(description);

    if (const XmlElement* content = description.child("content")) {
        // The server adds every post that it takes, also one sent again: because its answer was lost on the way, or
        // by the next program, from a disk that could not keep that it had gone, after the recording's later actions.
        // Such a post repeats an earlier action to the byte, its stream time to the thousandth included, and comes
        // right after it among the timed actions or after one of a later time: one action, not two. Otherwise a repeat
        // is meant, as when a page is turned forth, back and forth again within one thousandth: the host takes a
        // presenter's actions that a slow link held back at once, and its stream marks each of them. Actions without a
        // time may well repeat.
        QSet<QString> timed;
        QString previous;
        double latest = -std::numeric_limits<double>::infinity();
        for (const XmlElement* element : content->childrenNamed("action")) {
            if (element->find("timestamp")) {
                QString text = element->toString();
                const double time = readTime(*element);
                if (timed.contains(text) && (text == previous || time < latest))
                    continue;
                latest = std::max(latest, time); // a time that is no number leaves it
                timed.insert(text);
                previous = std::move(text);
            }
            amf::Object action = readAction(*element);
            const QString type = action["type"].toString();
            const double time = action["time"].toNumber();
            if ((type == "record.start" || type == "record.stop") && (std::isnan(time) || time < 0))
                continue;
            reading.actions << std::move(action);
        }
    }
    std::ranges::stable_sort(reading.actions, earlier);
    if (reading.actions.size() > 1)
        reading.startTime = reading.actions.first()["time"].toNumber();

    std::optional<double> firstStart, firstStop;
    for (const amf::Object& action : std::as_const(reading.actions)) {
        const QString type = action["type"].toString();
        const double time = action["time"].toNumber();
        if (type == "record.start") {
            firstStart = firstStart.value_or(time);
            continue;
        }
        if (type == "record.stop") {
            firstStop = firstStop.value_or(time);
            continue;
        }

        const double relative = time - reading.startTime;
        RCRecordTimeObject_T point{toText(relative), formatTimeToString(relative), {}, {}, action};
        const QString visible = action["visible"].toString();
        const bool hidesTab = type == "tabbar.update" && visible == "0";
        bool ticks = false;
        QList<amf::Object>* list = nullptr;
        if (isDocumentPoint(action)) {
            describeDocument(point, title);
            list = &reading.docUpdateValues;
            ticks = true;
        } else if (type == "tabbar.new") {
            list = &reading.newTabbarValues;
            ticks = true;
        } else if (type == "tabbar.update" && (visible == "1" || visible == "0")) {
            list = visible == "1" ? &reading.visibleTabbarValues : &reading.disVisibleTabbarValues;
            ticks = true;
        } else if (type == "whiteboard.change") {
            list = &reading.wbdChangeAnnotations;
        } else if (type == "doc.annotation") {
            list = &reading.docChangeAnnotations;
        } else if (type == "whiteboard.laser.pen") {
            list = &reading.laserPenAnnotations;
        } else if (type == "media.update") {
            list = action["musicType"].toInt() == 1 ? &reading.musicValues : &reading.mediaValues;
        }

        const amf::Object object = point.toObject();
        if (ticks)
            reading.tickValues << relative;
        if (list)
            *list << object;
        if (!hidesTab)
            reading.recordedKeyPoints << object;
    }
    if (firstStart && firstStop)
        reading.totalTime = *firstStop - *firstStart;
    return reading;
}

QString formatTimeToString(double seconds)
{
    const double t = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    // The hours of a damaged time may not fit any integer.
    const auto two = [](double value) { return QString::number(std::floor(value), 'f', 0).rightJustified(2, '0'); };
    const double rest = std::fmod(t, 3600);
    return two(t / 3600) + ':' + two(rest / 60) + ':' + two(std::fmod(rest, 60));
}

QList<RCRecordFileObject_T> readRecordingList(const XmlElement& list)
{
    QList<RCRecordFileObject_T> rows;
    const XmlElement* meetings = list.child("recordingMeetingList");
    if (!meetings)
        return rows;
    for (const XmlElement* meeting : meetings->childrenNamed("recordingMeeting")) {
        const QString startTime = meeting->value("startTime");
        // Written on the recording host's clock: a time that this machine's clocks skip is still read.
        const QDateTime start = startTime.isEmpty() ? QDateTime() : DateUtil::ParseDate(startTime);
        rows << RCRecordFileObject_T{
            meeting->value("id"),         meeting->value("meetingName"),
            meeting->value("configFile"), startTime,
            meeting->value("recordType"), start.isValid() ? double(start.toMSecsSinceEpoch()) : 0};
    }
    std::ranges::stable_sort(rows, {}, &RCRecordFileObject_T::timestamp);
    return rows;
}

QString descriptionPath(const QString& configFile)
{
    const auto segment = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    return "/DocSharing/data/" + segment(configFile.section('_', 0, 0)) + '/' + segment(configFile);
}

} // namespace RecordDescription
} // namespace mirvala
