// Seeking in a long recording restores the class as fast as in a short one: every list is searched by halving, and
// each seek replays one action of each kind through the meeting model, whatever the recording's length.
#include "classroom/recording/RCRecordPlayer.h"
#include "classroom/recording/RecordDescription.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/record/RecordData.h"
#include "meeting/values/RCShareDataPack.h"
#include "support/Bench.h"

#include <QtEndian>

#include <random>

namespace mirvala::bench {
namespace {

constexpr double TWO_HOURS = 7200;
constexpr int SEEKS = 400;

QString page(int number)
{
    RCDocData_T record{.id = 3, .type = "doc", .name = "Lesson.pdf"};
    record.status.resize(4);
    qToBigEndian<qint32>(number, record.status.data());
    return RecordData::convertByteArrayToString(RCShareDataPack::packDocData(record));
}

/// A class of that many events over two hours: tabs shown in turn, pages turned, strokes drawn and messages.
XmlElement recording(int events)
{
    QString actions = "<action><type>record.start</type><timestamp>0</timestamp></action>";
    for (int event = 0; event < events; ++event) {
        const QString time = toText(TWO_HOURS * (event + 1) / (events + 1));
        const QString head = "<action><type>%1</type><timestamp>" + time + "</timestamp>";
        switch (event % 4) {
        case 0:
            actions += head.arg("tabbar.update") +
                       QString("<param1>%1</param1><param2>Tab</param2><visible>1</visible></action>").arg(event % 3);
            break;
        case 1:
            actions += head.arg("doc.update") + "<param1>notify.doc.update</param1><param2>3</param2><param3>" +
                       page(event % 40 + 1) + "</param3><subType>true</subType></action>";
            break;
        case 2:
            actions += head.arg("whiteboard.change") +
                       QString("<param1>notify.wbd</param1><param2>7</param2><param3><Surface><line x1=\"%1\" "
                               "y1=\"10\" x2=\"40\" y2=\"60\"/></Surface></param3></action>")
                           .arg(event % 90);
            break;
        default:
            actions += head.arg("chat.notify") + "<param1>Well done</param1><param2>Teacher</param2></action>";
        }
    }
    actions += "<action><type>record.stop</type><timestamp>" + toText(TWO_HOURS) + "</timestamp></action>";
    return *XmlElement::parse("<param><version>2</version><content>" + actions + "</content></param>");
}

/// Milliseconds per seek: the player finds the actions and the meeting model rebuilds their events.
double seekCost(int events)
{
    Config& c = config();
    c.clientType = Config::CT_RECORDPLAYER;
    const RecordReading reading = RecordDescription::read(recording(events), 0, [](int) { return QString(); });
    c.recordedKeyPoints = reading.recordedKeyPoints;
    c.visibleTabbarValues = reading.visibleTabbarValues;
    c.docUpdateValues = reading.docUpdateValues;
    c.wbdChangeAnnotations = reading.wbdChangeAnnotations;

    MeetingProxy meeting;
    Dispatcher panel;
    QObject owner;
    int restored = 0;
    panel.listen(MediaDataEvent::RECORDED_APP_DATA, &owner, [&](const amf::Object& action) {
        meeting.onReceivedRecordData(action);
        ++restored;
    });
    RCRecordPlayer player(panel);

    std::mt19937 random(7);
    std::uniform_real_distribution<double> anywhere(0, TWO_HOURS);
    std::vector<double> costs;
    for (int seek = 0; seek < SEEKS; ++seek) {
        const double t = anywhere(random);
        costs.push_back(millisecondsOf([&] { player.seekDotData(t); }));
    }
    if (restored < SEEKS)
        qFatal("the seeks restored nothing");
    return median(costs);
}

} // namespace

void run()
{
    Log::configure({.level = "suppress", .filter = ""});
    expectRatio({"a seek in two hours of 20,000 events", seekCost(20000)}, {"in 200 events", seekCost(200)}, 3, "ms");
}

} // namespace mirvala::bench
