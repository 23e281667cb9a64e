#include "support/client/VideoProbes.h"

#include "foundation/Config.h"
#include "streaming/MediaTime.h"
#include "streaming/TestSignals.h"
#include "streaming/VideoItem.h"
#include "support/ui/Commands.h"
#include "toolkit/Stage.h"

#include <QJsonArray>

namespace mirvala::test {
namespace {

const VideoItem* shownVideo(const QQuickItem& item)
{
    if (!item.isVisible())
        return nullptr;
    if (const auto* video = qobject_cast<const VideoItem*>(&item))
        return video;
    for (const QQuickItem* child : item.childItems()) {
        if (const VideoItem* video = shownVideo(*child))
            return video;
    }
    return nullptr;
}

/// Notes which picture a frame is about to take, and the time once that frame is on the screen.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(Stage& stage) : QObject(&stage)
    {
        connect(&stage, &Stage::afterAnimating, this, [this, &stage] {
            const VideoItem* video = shownVideo(*stage.contentItem());
            m_painting = video ? video->picture() : QImage();
        });
        connect(&stage, &Stage::frameSwapped, this, [this] {
            const qint64 now = mediaNowMs();
            const auto reading = testsignals::readPicture(m_painting);
            if (reading && std::exchange(m_lastCapture, reading->capturedAtMs) != reading->capturedAtMs)
                delays.append(now - reading->capturedAtMs);
        });
    }

    QJsonArray delays;

private:
    QImage m_painting;
    qint64 m_lastCapture = 0;
};

} // namespace

void addVideoProbes()
{
    addCommand("micLevels", [](const QJsonObject&) {
        QJsonArray levels;
        while (config().micLevelChainTable.count() > 0) {
            const RCMicLevelInfo info = config().micLevelChainTable.deleteFirst().obj;
            levels.append(QJsonObject{{"node", info.nodeID}, {"level", info.level}});
        }
        return QJsonValue(levels);
    });
    addCommand("paintDelays", [](const QJsonObject&) {
        static auto* watch = new PaintWatch(*Stage::current());
        return QJsonValue(std::exchange(watch->delays, {}));
    });
}

} // namespace mirvala::test
