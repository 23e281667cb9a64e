#include "support/client/VideoProbes.h"

#include "classroom/sharing/RCSharingGroupBase.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/window/RCVideoWndCellBase.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "foundation/Config.h"
#include "streaming/MediaTime.h"
#include "streaming/TestSignals.h"
#include "streaming/VideoItem.h"
#include "support/ui/Commands.h"
#include "toolkit/Stage.h"

#include <QAbstractItemModel>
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

const VideoItem* anyVideo(const QQuickItem& item)
{
    if (const auto* video = qobject_cast<const VideoItem*>(&item))
        return video;
    for (const QQuickItem* child : item.childItems()) {
        if (const VideoItem* video = anyVideo(*child))
            return video;
    }
    return nullptr;
}

template <class T>
void collectItems(QQuickItem& item, QSet<T*>& found)
{
    if (auto* match = qobject_cast<T*>(&item))
        found.insert(match);
    for (QQuickItem* child : item.childItems())
        collectItems(*child, found);
}

/// Every object of the class on the stage, shown or not, in the display tree or owned by something in it.
template <class T>
QSet<T*> everyOnStage()
{
    QSet<T*> found;
    for (T* each : Stage::current()->findChildren<T*>())
        found.insert(each);
    collectItems(*Stage::current()->contentItem(), found);
    return found;
}

/// The newest test picture in the cells of this user, shown or covered; null for none.
QJsonValue livePicture(const QString& userName)
{
    std::optional<testsignals::Reading> newest;
    int turn = 0;
    for (const RCVideoWndCellBase* cell : everyOnStage<RCVideoWndCellBase>()) {
        const VideoItem* video = cell->userName() == userName ? anyVideo(*cell) : nullptr;
        const auto reading = video ? testsignals::readPicture(video->picture()) : std::nullopt;
        if (reading && (!newest || reading->capturedAtMs > newest->capturedAtMs)) {
            newest = reading;
            turn = cell->videoPlayer().turn();
        }
    }
    if (!newest)
        return {};
    // The cell's own turn tells how the sender is taken to stand, which the picture alone does not.
    return QJsonObject{{"capturedAtMs", newest->capturedAtMs},
                       {"camera", newest->camera},
                       {"turnedBy", newest->turnedBy},
                       {"cellTurn", turn}};
}

/// The tabs of the sharing list, in its order, as "ID NAME", and the ID of the one shown.
QJsonValue sharingTabs()
{
    QJsonArray tabs;
    int shown = 0;
    for (const View* view : everyOnStage<View>()) {
        if (view->objectName() != "RCPopupUploadSharingWindow")
            continue;
        shown = view->property("currentSharingID").toInt();
        const auto* list = view->property("sharingList").value<QAbstractItemModel*>();
        for (int row = 0; list && row < list->rowCount(); ++row) {
            const QModelIndex index = list->index(row, 0);
            tabs.append(QString("%1 %2")
                            .arg(list->data(index, list->roleNames().key("tabID")).toInt())
                            .arg(list->data(index, list->roleNames().key("name")).toString()));
        }
    }
    return QJsonObject{{"tabs", tabs}, {"shown", shown}};
}

/// Every tab that a sharing group holds, as "KIND ID TITLE" sorted, and the one shown, as "KIND ID", from the
/// group that is in sight.
QJsonValue groupTabs()
{
    QStringList tabs;
    QString shown;
    for (const RCSharingGroupBase* group : everyOnStage<RCSharingGroupBase>()) {
        for (const RCSharingGroupBase::Item& item : group->items())
            tabs.append(QString("%1 %2 %3").arg(group->type()).arg(item.tabID).arg(item.title));
        if (group->isVisible() && group->currentAppearID() != 0)
            shown = QString("%1 %2").arg(group->type()).arg(group->currentAppearID());
    }
    tabs.sort();
    return QJsonObject{{"tabs", QJsonArray::fromStringList(tabs)}, {"shown", shown}};
}

/// The cells that play a recording replayed as if live, each as {paused, time in seconds}.
QJsonValue shamLivePlayback()
{
    QJsonArray cells;
    for (RCVideoWndCell* cell : everyOnStage<RCVideoWndCell>()) {
        if (cell->showsShamLive() && cell->isPlayed())
            cells.append(QJsonObject{{"paused", cell->player().paused()}, {"time", cell->player().time()}});
    }
    return cells;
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
        static ChainTable<RCMicLevelInfo>::Reader reader{config().micLevelChainTable};
        QJsonArray levels;
        while (const auto entry = reader.next()) {
            const RCMicLevelInfo& info = entry->obj;
            levels.append(QJsonObject{{"node", info.nodeID}, {"level", info.level}});
        }
        return QJsonValue(levels);
    });
    addCommand("livePicture", [](const QJsonObject& given) { return livePicture(given["user"].toString()); });
    addCommand("sharingTabs", [](const QJsonObject&) { return sharingTabs(); });
    addCommand("groupTabs", [](const QJsonObject&) { return groupTabs(); });
    addCommand("shamLivePlayback", [](const QJsonObject&) { return shamLivePlayback(); });
    // The recording that this client takes the class to be recorded under.
    addCommand("streamNameOfRecord", [](const QJsonObject&) { return QJsonValue(config().streamNameOfRecord); });
    addCommand("authority", [](const QJsonObject&) { return QJsonValue(config().authority); });
    addCommand("paintDelays", [](const QJsonObject&) {
        static auto* watch = new PaintWatch(*Stage::current());
        return QJsonValue(std::exchange(watch->delays, {}));
    });
}

} // namespace mirvala::test
