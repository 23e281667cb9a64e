/*
 * Seats the cells of a classroom's video channels in two nested boxes, one for the presenter and
 * one for attendees, and sizes both for the channel count. init() makes the boxes, and a layout
 * method then puts them into the group and records its mode, which later placements and places()
 * read. A channel's video reaches addVideoCell() through receiveVideo(), and takesPlace() decides
 * whether the cell needs a seat. Full screen moves a cell out of its box, so changes that arrive
 * meanwhile are kept in sets of channel ids and applied when its parent changes back. The editions
 * at the end mostly run the shared layout and then adjust its margins and gaps.
 */
#include "classroom/video/groups/RCVideoGroupZivOr.h"

#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/groups/VideoBox.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "streaming/SoundMixer.h"

namespace mirvala {
namespace {

using Kind = BoxLayout::Kind;
using Align = BoxLayout::Align;

// Upper bounds for cells that are sized in percent, so that in the enlarged layout they stop
// growing at 1280 x 720 however large the box is.
constexpr qreal MAX_CELL_WIDTH = 1280;
constexpr qreal MAX_CELL_HEIGHT = 720;

void fixedSize(VideoBox& box, const QQuickItem* item, qreal width, qreal height)
{
    box.changeSizeOf(item, [&](ItemSize& size) { size.setSize(width, height); });
}

// Fills the box up to a limit. An infinite limit leaves that direction bounded by the box alone.
void fullSize(VideoBox& box, const QQuickItem* item, qreal maxWidth, qreal maxHeight)
{
    box.changeSizeOf(item, [&](ItemSize& size) {
        size.setPercentSize(100, 100);
        size.setMaxSize(maxWidth, maxHeight);
    });
}

// The whole width and a fixed height.
void widthAndHeight(VideoBox& box, const QQuickItem* item, qreal height)
{
    box.changeSizeOf(item, [&](ItemSize& size) {
        // Width and height each exist as a fixed value and as a percentage. The one not wanted is
        // reset here, as an earlier layout may have set it: normalLayout() gives the attendee box
        // a fixed width.
        size.width.reset();
        size.percentWidth = 100;
        size.percentHeight.reset();
        size.height = height;
    });
}

BoxLayout topColumn(qreal margin, qreal gap)
{
    BoxLayout layout = BoxLayout::column(gap).withMargins(margin);
    layout.horizontalAlign = Align::Center;
    return layout;
}

} // namespace

RCVideoGroupZivOr::RCVideoGroupZivOr()
{
    m_log = Log("RCVideoGroupZivOr");
}

// Looking devices up starts the system's media framework, which the frame's login has no need of.
void RCVideoGroupZivOr::initStreams(const QString& confID)
{
    // The exchange sets the flag and yields its old value, so the lookup runs on the first call
    // only and later joins skip it.
    if (!std::exchange(m_devicesChosen, true))
        mediaSettings().getOptimizedDevices();
    RCVideoGroupBase::initStreams(confID);
}

void RCVideoGroupZivOr::init()
{
    RCVideoGroupBase::init();
    // The two inner boxes get the group box as QObject parent only, which ties their lifetime to
    // it. They enter its layout in placeBoxes(), so an attendee box that is left out for a single
    // channel still has an owner.
    m_group = new VideoBox(this);
    m_group->setObjectName("videoGroup");
    for (VideoBox** box : {&m_presenterVideo, &m_attendeeVideo}) {
        *box = new VideoBox;
        (*box)->setParent(m_group);
    }
    m_presenterVideo->setObjectName("presenterVideo");
    m_attendeeVideo->setObjectName("attendeeVideo");
}

RCVideoWndCell* RCVideoGroupZivOr::makeCell(const CellClips& clips, const QString& confID, int channelID)
{
    RCVideoWndCell* made = RCVideoGroupBase::makeCell(clips, confID, channelID);
    made->setObjectName("cell");
    // A join while the group is out of sight makes cells that must not decode pictures either.
    made->player().receiveVideoData(isVisible());
    // Going to full screen and coming back both change the cell's visual parent, so this one
    // signal reports both. The context object is m_cellWatch and not the group, which ends the
    // connection when this class's part is destroyed.
    connect(made, &QQuickItem::parentChanged, &m_cellWatch, [this, made] { onCellParentChanged(*made); });
    return made;
}

int RCVideoGroupZivOr::channels()
{
    // Read afresh on each call, so a layout and the placements after it go by the value that holds
    // at that moment.
    return config().maxVideoChannels;
}

// The group takes its parent's whole size.
void RCVideoGroupZivOr::itemChange(ItemChange change, const ItemChangeData& data)
{
    RCVideoGroupBase::itemChange(change, data);
    if (change == ItemParentHasChanged)
        fillParent();
    else if (change == ItemVisibleHasChanged)
        receiveVideoData(isVisible());
}

void RCVideoGroupZivOr::fillParent()
{
    // The former parent's connections to this group go first; otherwise its size changes would
    // still resize the group after a move. The guarded pointer is null if that parent has been
    // destroyed.
    if (m_parentFollowed)
        m_parentFollowed->disconnect(this);
    m_parentFollowed = parentItem();
    if (!m_parentFollowed)
        return;
    const auto follow = [this] { setSize(m_parentFollowed->size()); };
    connect(m_parentFollowed, &QQuickItem::widthChanged, this, follow);
    connect(m_parentFollowed, &QQuickItem::heightChanged, this, follow);
    // The signals report later changes only, so the present size is taken over at once.
    follow();
}

void RCVideoGroupZivOr::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    RCVideoGroupBase::geometryChange(geometry, previous);
    m_group->setSize(geometry.size());
    // The places are in the group's own units, so moving the group without resizing it leaves them
    // valid and sends no signal.
    if (geometry.size() != previous.size())
        emit placesChanged();
}

// A hidden group gets no pictures, and decodes none; the sound goes on.
void RCVideoGroupZivOr::receiveVideoData(bool on)
{
    for (const auto& [channelID, each] : streams())
        each->player().receiveVideoData(on);
}

// Layouts

void RCVideoGroupZivOr::placeBoxes(bool withAttendees)
{
    // The fixed positions keep the presenter first, whatever layout ran before. Taking the
    // attendee box out also makes places() leave out its places.
    m_group->insert(m_presenterVideo, 0);
    if (withAttendees)
        m_group->insert(m_attendeeVideo, 1);
    else
        m_group->remove(m_attendeeVideo);
}

// With the default presenter size of 240 x 180, two channels give an attendee cell of 240 x 180,
// three give cells of 120 x 90 in a box 90 high, and four or more give cells of 120 x 90 in a box
// of 241 x 180. The extra unit of width leaves room between two halves of 120.
void RCVideoGroupZivOr::normalLayout()
{
    m_layoutVideo = LAYOUT_NORMAL;
    const int n = channels();
    const qreal w = m_presenterVideoWidth;
    const qreal h = m_presenterVideoHeight;

    m_group->setBoxLayout(topColumn(5, n == 2 ? 43 : n >= 3 ? 40 : 0));
    placeBoxes(n > 1);

    fixedSize(*m_group, m_presenterVideo, w, h);
    m_presenterVideo->setBoxLayout(BoxLayout::row().centred());
    if (n == 2 || n >= 4)
        fixedSize(*m_group, m_attendeeVideo, w + 1, h);
    else if (n == 3)
        fixedSize(*m_group, m_attendeeVideo, w, h / 2);

    // The presenter's cells take the size that their box has, so this comes after the box has been
    // sized. Attendee cells below are worked out from the presenter size instead.
    for (RCVideoWndCell* cell : cellsIn(*m_presenterVideo))
        fixedSize(*m_presenterVideo, cell, m_presenterVideo->width(), m_presenterVideo->height());

    BoxLayout tile = BoxLayout::tile(2, 2, 1, 1);
    if (n >= 4) {
        tile.margins = {0, 1, 0, 0};
        tile.verticalGap = 3;
    }
    m_attendeeVideo->setBoxLayout(tile);
    for (RCVideoWndCell* cell : cellsIn(*m_attendeeVideo)) {
        fixedSize(*m_attendeeVideo, cell, n == 2 ? w : w / 2, n == 2 ? h : h / 2);
        cell->autoFit();
    }
    emit placesChanged();
}

// One channel fills the group alone, two stand side by side, and from three on the presenter
// stands above a strip of attendees. With a presenter size of 240 x 180, the strip for three
// channels has two columns of 240 and is 180 high; for four or more it has four columns of 120 and
// is 90 high. maxHeight limits the presenter box and, with two channels, the attendee box too.
void RCVideoGroupZivOr::maxLayout(qreal maxHeight)
{
    m_layoutVideo = LAYOUT_MAX;
    const int n = channels();
    const qreal w = m_presenterVideoWidth;
    const qreal h = m_presenterVideoHeight;

    placeBoxes(n > 1);
    fullSize(*m_group, m_presenterVideo, MAX_CELL_WIDTH, maxHeight);
    BoxLayout inner = BoxLayout::row().centred();
    if (n <= 1) {
        m_group->setBoxLayout(BoxLayout::row().centred().withMargins(20));
    } else if (n == 2) {
        m_group->setBoxLayout(BoxLayout::row(20).centred().withMargins(20, 40, 20, 20));
        // Only the height is limited here; the width is left to the row that the two boxes share.
        fullSize(*m_group, m_attendeeVideo, std::numeric_limits<qreal>::infinity(), maxHeight);
    } else {
        m_group->setBoxLayout(BoxLayout::column(20).centred().withMargins(20));
        const bool three = n == 3;
        widthAndHeight(*m_group, m_attendeeVideo, three ? h : h / 2);
        inner = BoxLayout::tile(three ? 2 : 4, 1, 0, 0);
        inner.columnWidth = three ? w : w / 2;
        inner.rowHeight = three ? h : h / 2;
        inner.justify = true;
    }
    m_attendeeVideo->setBoxLayout(inner);

    // The cells still carry the fixed sizes of the normal layout, so those already seated are
    // switched to percentages here. Cells that come later get theirs in addVideoCell().
    for (QQuickItem* each : m_presenterVideo->items())
        m_presenterVideo->changeSizeOf(each, [](ItemSize& size) { size.setPercentSize(100, 100); });
    for (RCVideoWndCell* cell : cellsIn(*m_attendeeVideo))
        fullSize(*m_attendeeVideo, cell, MAX_CELL_WIDTH, MAX_CELL_HEIGHT);
    emit placesChanged();
}

// The sizes that a placement gives a cell in each box, for as many cells as the layout has room for.
QVariantList RCVideoGroupZivOr::places() const
{
    const int n = channels();
    const bool normal = m_layoutVideo == LAYOUT_NORMAL;
    ItemSize presenter;
    ItemSize attendee;
    if (normal) {
        presenter.setSize(m_presenterVideo->width(), m_presenterVideo->height());
        // With two channels the one attendee is as large as the presenter; otherwise each side is
        // halved, so 240 x 180 becomes 120 x 90. These sizes have to match those that
        // addVideoCell() gives, or the places drawn would differ from the cells.
        const qreal share = n == 2 ? 1 : 0.5;
        attendee.setSize(m_presenterVideo->width() * share, m_presenterVideo->height() * share);
    } else {
        presenter.setPercentSize(100, 100);
        presenter.setMaxSize(MAX_CELL_WIDTH, MAX_CELL_HEIGHT);
        attendee = presenter;
    }
    QVariantList all;
    for (const QRectF& place : m_presenterVideo->places(1, presenter))
        all << m_presenterVideo->mapRectToItem(this, place);
    // Both tests count: the box is outside the group until a layout has put it there, and
    // RCVideoGroupWebP2P puts it in even with a single channel.
    if (n > 1 && m_group->contains(m_attendeeVideo)) {
        // Room for one attendee with two channels, two with three, and four from four channels on,
        // whether or not cells are seated there now.
        for (const QRectF& place : m_attendeeVideo->places(n == 2 ? 1 : n == 3 ? 2 : 4, attendee))
            all << m_attendeeVideo->mapRectToItem(this, place);
    }
    return all;
}

// Placing cells

QList<RCVideoWndCell*> RCVideoGroupZivOr::cellsIn(const VideoBox& box) const
{
    QList<RCVideoWndCell*> cells;
    // Items that are not video cells are passed over, so callers can use the cell's members
    // without a check.
    for (QQuickItem* each : box.items()) {
        if (auto* cell = qobject_cast<RCVideoWndCell*>(each))
            cells << cell;
    }
    return cells;
}

bool RCVideoGroupZivOr::isPlaced(const RCVideoWndCell& cell) const
{
    return m_presenterVideo->contains(&cell) || m_attendeeVideo->contains(&cell);
}

bool RCVideoGroupZivOr::takesPlace(RCVideoWndCell& cell, const ChannelOwner& owner)
{
    m_log.info("addVideoCell role=" + QString::number(owner.role));
    // The speaker's record comes again with every raised hand, gift or turned phone; while their picture is up they
    // stay on stage, so only a new speaker, a new name or a picture that comes back counts from nought.
    const bool comesBack = cell.hasVideo && m_backOutOfSight.remove(cell.channel_id());
    const bool onScreen = &cell == m_returning || (!comesBack && (isPlaced(cell) || cell.fullScreen()));
    // This comparison has to come before the owner's fields are stored below; after that, the node
    // ids would always be equal and a new speaker would go unnoticed.
    if (!onScreen || cell.nodeId != owner.nodeID || cell.userName() != owner.userName)
        cell.setUserName(owner.userName);
    cell.deviceType = owner.deviceType;
    cell.mobileDirection = owner.mobileDirection;
    cell.nodeId = owner.nodeID;
    cell.liveType = owner.liveType;
    // The cell fills the screen but has lost its seat, so it cannot be seated now.
    // onCellParentChanged() reads this mark when the full screen ends.
    if (cell.fullScreen() && !isPlaced(cell) && cell.hasVideo)
        m_placedAfterFullScreen.insert(cell.channel_id());
    return !isPlaced(cell) && !cell.fullScreen() && cell.hasVideo;
}

void RCVideoGroupZivOr::addVideoCell(RCVideoWndCell& cell, const ChannelOwner& owner)
{
    if (!takesPlace(cell, owner))
        return;

    const RCMediaSettings& settings = mediaSettings();
    const bool normal = m_layoutVideo == LAYOUT_NORMAL;
    // The first cell to find the presenter box empty becomes the large one, whatever the owner's
    // role. Later cells go to the attendees until that box is empty again.
    if (m_presenterVideo->count() == 0) {
        cell.publisher().setSourceSize(settings.camWidth, settings.camHeight);
        m_presenterVideo->insert(&cell, 0);
        if (normal)
            fixedSize(*m_presenterVideo, &cell, m_presenterVideo->width(), m_presenterVideo->height());
        else
            fullSize(*m_presenterVideo, &cell, MAX_CELL_WIDTH, MAX_CELL_HEIGHT);
    } else {
        m_attendeeVideo->insert(&cell);
        if (!normal) {
            fullSize(*m_attendeeVideo, &cell, MAX_CELL_WIDTH, MAX_CELL_HEIGHT);
        } else if (channels() == 2) {
            cell.publisher().setSourceSize(settings.camWidth, settings.camHeight);
            fixedSize(*m_attendeeVideo, &cell, m_presenterVideo->width(), m_presenterVideo->height());
        } else {
            // The source size follows the small tile: a presenter size of 240 x 180 asks for 120 x
            // 90, as a larger picture would only be scaled down.
            cell.publisher().setSourceSize(int(m_presenterVideoWidth / 2), int(m_presenterVideoHeight / 2));
            fixedSize(*m_attendeeVideo, &cell, m_presenterVideo->width() / 2, m_presenterVideo->height() / 2);
        }
    }
    cell.autoFit();
}

// A cell that fills the screen stays there until the full screen ends, but without the picture and the name of an
// owner who is gone.
void RCVideoGroupZivOr::removeVideoCell(int channelID)
{
    if (RCVideoWndCell* leaving = cell(channelID)) {
        // The cell can be in either box, so both are asked to let it go. The mark is dropped as
        // well, or the cell would be seated at the end of full screen for an owner who has left.
        m_presenterVideo->remove(leaving);
        m_attendeeVideo->remove(leaving);
        m_placedAfterFullScreen.remove(channelID);
        if (leaving->fullScreen())
            leaving->removeFromStage();
    }
}

void RCVideoGroupZivOr::removeAllVideoCell()
{
    m_presenterVideo->clear();
    m_attendeeVideo->clear();
    m_placedAfterFullScreen.clear();
}

// Full screen takes a cell out of its box and puts it back at its place; a cell whose video went off meanwhile
// comes back hidden. One that was taken off the box meanwhile, its stream closed, comes back to a box that no
// longer holds it: it stays out of sight until it is placed again, unless its owner came back before the full
// screen ended, and then it is placed now.
void RCVideoGroupZivOr::onCellParentChanged(RCVideoWndCell& cell)
{
    // The attendee box is only assumed when the presenter box does not hold the cell; the next
    // test finds out whether it really does.
    VideoBox* box = m_presenterVideo->contains(&cell) ? m_presenterVideo : m_attendeeVideo;
    if (!box->contains(&cell)) {
        // A parent other than the two boxes means that the cell has not come back, so there is
        // nothing to settle yet.
        if (cell.parentItem() != m_presenterVideo && cell.parentItem() != m_attendeeVideo)
            return;
        cell.setVisible(false);
        if (m_placedAfterFullScreen.remove(cell.channel_id()) && cell.hasVideo) {
            cell.setVisible(true);
            // The owner is rebuilt from what takesPlace() stored on the cell when the owner came
            // back during full screen; the role is not kept there and is given as 0.
            const ChannelOwner owner{cell.nodeId,     cell.userName(),      0,
                                     cell.deviceType, cell.mobileDirection, cell.liveType};
            // Set for the length of this call only. It makes takesPlace() treat the cell as on
            // screen, so the same speaker's name is not set again and their time is not restarted.
            m_returning = &cell;
            addVideoCell(cell, owner);
            m_returning = nullptr;
            turnAsItsSenderStands(cell);
        }
        return;
    }
    // The video went off in full screen, where receiveVideo() leaves the cell its seat. The mark
    // lets takesPlace() count the next picture as a return, although the cell is still in its box.
    if (cell.parentItem() == box && !cell.hasVideo) {
        cell.setVisible(false);
        cell.putBackOnStage();
        m_backOutOfSight.insert(cell.channel_id());
    }
    // The parent is tested first, so a turn held for a cell that is just leaving for full screen
    // is not used up. Removing the mark applies each held turn once.
    if (cell.parentItem() == box && m_turnsHeld.remove(cell.channel_id()))
        turnAsItsSenderStands(cell);
    box->arrange();
}

void RCVideoGroupZivOr::turnAsItsSenderStands(RCVideoWndCell& cell)
{
    using namespace MobileValue;
    VideoUIComponent& picture = cell.videoPlayer();
    const bool upright = cell.deviceType == DEVICE_PC || cell.mobileDirection == DEVICE_LANDSCAPE;
    // Example: a phone held upright is turned by 90 if it is an iOS device and by -90 if not; a
    // PC, or a phone held sideways, gets 0.
    picture.setTurn(upright ? 0 : cell.deviceType == DEVICE_IOS ? 90 : -90);
    cell.autoFit();
}

void RCVideoGroupZivOr::receiveVideo(int channelID, const ChannelOwner& owner, bool on)
{
    m_log.info(QString("receiveVideo, node_id:%1, channel:%2, flag:%3").arg(owner.nodeID).arg(channelID).arg(on));
    RCVideoGroupBase::receiveVideo(channelID, owner, on);
    RCVideoWndCell* theirs = cell(channelID);
    if (!theirs)
        return;
    theirs->deviceType = owner.deviceType;
    theirs->mobileDirection = owner.mobileDirection;
    theirs->nodeId = owner.nodeID;
    if (on) {
        // The cell may have been hidden when its video last went off, and seating it does not show
        // it, so it is made visible before addVideoCell().
        theirs->setVisible(true);
        theirs->putBackOnStage();
        ChannelOwner placed = owner;
        placed.role = 0;
        placed.liveType = 0;
        addVideoCell(*theirs, placed);
    } else if (theirs->fullScreen()) {
        // In full screen the cell keeps its seat and is not hidden here; onCellParentChanged()
        // hides it once it is back in its box.
        theirs->removeFromStage();
    } else {
        theirs->setVisible(false);
        // Giving up the seat is what frees the presenter box for the next camera.
        removeVideoCell(channelID);
    }
}

void RCVideoGroupZivOr::changeMobileVideoState(bool landscape, int nodeID)
{
    using namespace MobileValue;
    for (VideoBox* box : {m_presenterVideo, m_attendeeVideo}) {
        for (RCVideoWndCell* cell : cellsIn(*box)) {
            // A picture that fills the screen stays as it is; it turns when it is back in its box.
            if (cell->fullScreen()) {
                // The direction is stored now and the turn is only noted, so that
                // turnAsItsSenderStands() can work it out from the stored value later.
                if (cell->deviceType != DEVICE_PC && cell->nodeId == nodeID) {
                    cell->mobileDirection = landscape ? DEVICE_LANDSCAPE : DEVICE_PORTRAIT;
                    m_turnsHeld.insert(cell->channel_id());
                }
                continue;
            }
            VideoUIComponent& picture = cell->videoPlayer();
            // PC cells are set upright whichever node reported the turn, while other devices
            // follow only their own node's report. A cell that needs no change skips autoFit().
            if (cell->deviceType == DEVICE_PC) {
                if (picture.turn() == 0)
                    continue;
                picture.setTurn(0);
            } else if (cell->nodeId == nodeID) {
                picture.setTurn(landscape ? 0 : cell->deviceType == DEVICE_IOS ? 90 : -90);
                cell->mobileDirection = landscape ? DEVICE_LANDSCAPE : DEVICE_PORTRAIT;
            } else {
                continue;
            }
            cell->autoFit();
        }
    }
}

// Unlike the base, a new gain reaches only the microphones that are being sent.
void RCVideoGroupZivOr::updateSettings()
{
    const RCMediaSettings& settings = mediaSettings();
    const QString& action = settings.action;
    // The speaker volume belongs to the shared mixer and not to a cell, so it is handled before
    // the loop and takes effect even when nothing is published.
    if (action == RCMediaSettings::SET_SPEAKER_VOLUME)
        return SoundMixer::instance().setVolume(settings.speakerVolume / 100);

    for (const auto& [channelID, each] : streams()) {
        if (!each->isPublished())
            continue;
        CellPublisher& publisher = each->publisher();
        // Can be null, so the actions that call the microphone directly test it first; those that
        // go through the publisher do not need it.
        Microphone* microphone = publisher.microphone();
        if (action == RCMediaSettings::SET_CAMERA)
            publisher.setCamera();
        else if (action == RCMediaSettings::SET_RESOLUTION)
            publisher.setResolution();
        else if (action == RCMediaSettings::SET_MICROPHONE)
            publisher.setMicrophone();
        else if (action == RCMediaSettings::SET_MICROPHONE_GAIN && microphone)
            microphone->setGain(settings.micGain);
        else if (action == RCMediaSettings::SET_CAMERA_SIZE)
            publisher.setSourceSize(settings.camWidth, settings.camHeight);
        else if (action == RCMediaSettings::SET_VIDEO_BITRATE)
            publisher.setBitrate(settings.videoBitrate);
        else if (action == RCMediaSettings::SET_AUDIO_BITRATE && microphone)
            microphone->setEncodeQuality(settings.audioBitrateIndex);
        else if (action == RCMediaSettings::SET_VIDEO_FRAMERATE)
            publisher.setFramerate(settings.fps);
        else if (action == RCMediaSettings::SET_ECHO_PATH && microphone)
            microphone->setEchoPath(settings.echoPath);
    }
}

// The editions

void RCVideoGroupWebNew::normalLayout()
{
    RCVideoGroupZivOr::normalLayout();
    const int n = channels();
    // Changes a copy of the layout and sets it again, so the alignment chosen by the base is kept.
    // With two channels the gap goes from 43 to 1, and the attendee box from 241 to 240 wide.
    BoxLayout layout = groupBox().boxLayout();
    layout.margins = {};
    layout.verticalGap = n >= 2 ? 1 : 0;
    groupBox().setBoxLayout(layout);

    const qreal w = m_presenterVideoWidth;
    const qreal h = m_presenterVideoHeight;
    if (n == 2)
        fixedSize(groupBox(), &attendeeVideo(), w, h);
    if (n >= 4) {
        BoxLayout tile = attendeeVideo().boxLayout();
        tile.margins = {};
        tile.horizontalGap = tile.verticalGap = 1;
        attendeeVideo().setBoxLayout(tile);
    }
    // The base has already sent this signal, but with its own margins and gaps; sending it again
    // makes listeners read the final places.
    emit placesChanged();
}

void RCVideoGroupWebNew::maxLayout(qreal maxHeight)
{
    RCVideoGroupZivOr::maxLayout(maxHeight);
    // Only from three channels on are the boxes stacked, so only then does a vertical gap of 35 in
    // place of 20 matter.
    if (channels() >= 3) {
        BoxLayout layout = groupBox().boxLayout();
        layout.verticalGap = 35;
        groupBox().setBoxLayout(layout);
    }
    emit placesChanged();
}

void RCVideoGroupLive::normalLayout()
{
    m_log.info("normalLayout");
    RCVideoGroupZivOr::normalLayout();
    BoxLayout layout = groupBox().boxLayout();
    layout.margins = {};
    // The base's gap of 43 for two channels becomes 40, the same as for three or more; a single
    // channel has no second box to keep apart.
    layout.verticalGap = channels() >= 2 ? 40 : 0;
    groupBox().setBoxLayout(layout);
    emit placesChanged();
}

RCVideoGroupWebClass::RCVideoGroupWebClass()
{
    m_presenterVideoWidth = 240;
    m_presenterVideoHeight = 180;
    // These are the shared media settings, so making this group changes the camera size for
    // whatever else reads them. addVideoCell() passes them on as the presenter's source size.
    mediaSettings().camWidth = 240;
    mediaSettings().camHeight = 180;
}

void RCVideoGroupWebClass::normalLayout()
{
    RCVideoGroupZivOr::normalLayout();
    // Replaces the base's column, with its margin of 5 and its gap, by one without either, still
    // centred across.
    groupBox().setBoxLayout(topColumn(0, 0));
    emit placesChanged();
}

RCVideoGroupWebP2P::RCVideoGroupWebP2P()
{
    mediaSettings().camWidth = 160;
    mediaSettings().camHeight = 120;
}

void RCVideoGroupWebP2P::normalLayout()
{
    // The shared layout is not run here, so the mode has to be recorded by hand; addVideoCell()
    // and places() choose their sizes by it.
    m_layoutVideo = LAYOUT_NORMAL;
    groupBox().setBoxLayout(BoxLayout::column(10).centred().withMargins(18, 10, 18, 10));
    placeBoxes(true);
    // Cells seated later take their size from this box: 160 x 120 for the presenter and a single
    // attendee, or half of each side, 80 x 60, with more channels. Four of those fill the attendee
    // box exactly.
    fixedSize(groupBox(), &presenterVideo(), 160, 120);
    fixedSize(groupBox(), &attendeeVideo(), 160, 120);
    // One camera of 160 x 120 in a class of two, else up to four of 80 x 60, as their placement sizes them: side by
    // side, where a box without a layout would put them all on its corner, one over the other. An enlarged layout
    // before this one, as the host's swap of video and content makes, has sized them for the workspace.
    attendeeVideo().setBoxLayout(BoxLayout::tile(2, 2, 0, 0));
    const bool two = channels() == 2;
    for (RCVideoWndCell* cell : cellsIn(attendeeVideo())) {
        fixedSize(attendeeVideo(), cell, two ? 160 : 80, two ? 120 : 60);
        cell->autoFit();
    }
}

} // namespace mirvala
