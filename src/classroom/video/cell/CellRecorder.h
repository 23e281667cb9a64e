// Has what a cell publishes recorded, and writes the class's actions into the recording and its description.
#pragma once

#include "classroom/video/link/ClipStream.h"

namespace mirvala {

class RCVideoWndCell;

/// With a record server the devices go there on a stream of their own. Without one, messages inside the published
/// stream tell the media server when to record.
class CellRecorder {
public:
    explicit CellRecorder(RCVideoWndCell& cell) : m_cell(cell) {}

    /// Does nothing while it records. Without a name, one is made from the stream's name and the time.
    void startRecord(const QString& name = {});
    void closeRecord();
    bool recorded() const { return m_recorded; }
    QString streamNameOfRecord() const { return m_streamNameOfRecord; }

    /// Stamps the object with the stream's time and sends it as "onAppData".
    void sendAppData(amf::Object object);
    /// Also sends it on the record stream and adds it to the description.
    void sendRecordData(amf::Object object);
    void addRecordXMLNode(const amf::Object& object);

    // The cell's and the publisher's reports.
    /// The record stream carries exactly the devices that are published.
    void attachDevices();
    /// The last device has closed.
    void finish();
    /// The published stream has been replaced, which has ended the media server's recording of it.
    void continueOnNewStream();
    /// The record clip has connected.
    void reviveStream();
    /// A status of the published stream or of the record stream.
    void hear(const NetStatus& status);

private:
    void publishRecordStream();
    double publishedTime() const;
    double recordTime() const;
    double onRecordClock(double streamTime) const;
    void tellMediaServer(const QString& message, double time);
    bool writesDescription() const;

    RCVideoWndCell& m_cell;
    bool m_recorded = false;
    bool m_serverHasBegun = false;
    QString m_streamNameOfRecord;
    std::unique_ptr<ClipStream> m_streamRecord;
    double m_recordClockBase = 0; ///< the recording's time when the current record stream began
};

} // namespace mirvala
