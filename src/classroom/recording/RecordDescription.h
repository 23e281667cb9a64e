// Reads a recording's description into key points, and the portal's list of recordings into rows.
#pragma once

#include "runtime/Amf.h"
#include "runtime/Xml.h"

#include <functional>

namespace mirvala {

/// One key point of a recording: a recorded action and its time from the recording's start.
struct RCRecordTimeObject_T {
    QString timestamp; ///< seconds, shortest decimal text
    QString timeShow;  ///< "HH:MM:SS"
    QString document;  ///< document points only
    QString title;     ///< document points only
    amf::Object payload;

    amf::Object toObject() const;
    static RCRecordTimeObject_T fromObject(const amf::Object& object);
    bool operator==(const RCRecordTimeObject_T&) const = default;
};

/// One recording that a host may replay as live.
struct RCRecordFileObject_T {
    QString id;
    QString name;
    QString configFile;
    QString startTime;
    QString recordType;
    double timestamp = 0; ///< startTime in milliseconds since 1970, the sort key
    int index = 0;

    bool operator==(const RCRecordFileObject_T&) const = default;
};

/// Everything one reading of a description yields. Lists are in ascending order of time.
struct RecordReading {
    QList<amf::Object> actions; ///< every usable action, by time; equal times keep their order in the file
    double startTime = 0;
    QList<amf::Object> recordedKeyPoints, docUpdateValues, newTabbarValues, visibleTabbarValues, disVisibleTabbarValues,
        wbdChangeAnnotations, docChangeAnnotations, laserPenAnnotations, mediaValues, musicValues;
    QList<double> tickValues;
    double totalTime = 0;
    bool hasVersion = false;
    /// The calendar time at the actions' time 0, from the start that the host wrote; invalid when the description
    /// names none.
    QDateTime clockOrigin;
};

namespace RecordDescription {

/// The page title of a document point, from the page number.
using PageTitle = std::function<QString(int page)>;

/// One `action` element as a record data object.
amf::Object readAction(const XmlElement& action);
/// The start time stays `previousStart` unless more than one action is read. A damaged document point keeps its
/// place among the key points, without document name or title.
RecordReading read(const XmlElement& description, double previousStart, const PageTitle& title);
/// "HH:MM:SS"; the hours neither stop at two digits nor wrap.
QString formatTimeToString(double seconds);

/// The rows of the portal's list, oldest first. A start time of another form sorts as 0.
QList<RCRecordFileObject_T> readRecordingList(const XmlElement& list);
/// Where the document server keeps a description. The file name comes from a peer: it is one path segment.
QString descriptionPath(const QString& configFile);

} // namespace RecordDescription
} // namespace mirvala
