/*
 * Runs the tab of one shared medium: it uploads a chosen file, plays what it is told to load, and
 * reports the user's steering. A finished upload only sends its address out; playing starts with a
 * separate call of loadURL or addVideo. loadURL puts either the music panel or a video player
 * behind m_playback, through which play, pause and seek then pass. Clicks in the player travel the
 * other way, through report. init() has to come before setToolBarVisible and prepareForQuit, as
 * both use the palette it makes.
 */
#include "classroom/media/RCMediaSharing.h"

#include "classroom/media/MediaUpload.h"
#include "classroom/media/RCVideoDisplayer.h"
#include "classroom/media/music/MusicPlayback.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "classroom/media/playback/MediaRoles.h"
#include "classroom/media/playback/VideoPlayback.h"
#include "classroom/media/playback/VideoPlayer.h"
#include "drawing/toolbar/RCPalette.h"
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "foundation/Util.h"
#include "runtime/Texts.h"
#include "toolkit/popups/Alert.h"

namespace mirvala {

RCMediaSharing::RCMediaSharing(RCBackgroundMusic& musicPanel) : m_musicPanel(musicPanel) {}

// Defaulted here because a unique_ptr can delete its object only where that type is complete, as
// the includes above make it.
RCMediaSharing::~RCMediaSharing() = default;

// Of the drawing toolbar only the open menu and the switch between tabs are of use here.
void RCMediaSharing::init()
{
    m_palette = makeView<RCPalette>(this);
    const QList<PaletteButton*> others{&m_palette->brush_collection, &m_palette->rect_collection,
                                       &m_palette->new_open_button, &m_palette->new_save_button,
                                       &m_palette->save_image_button};
    for (PaletteButton* button : m_palette->toolButtons() + others)
        button->setPresent(false);
    m_palette->open_button.setSkin("shared/MediashareMenubarOpenButtonSkin");
    m_palette->save_image_button.setSkin("shared/MediashareMenubarSaveButtonSkin");
    // Only the starting state: off mobile platforms, setToolBarVisible decides it again by
    // MediaRoles::mayDrive().
    m_palette->fast_button.setPresent(config().isHost());

    m_palette->listen(RCToolBarEvent::OPEN, this, [this] { send(OPEN_FILE); });
    m_palette->listen(RCToolBarEvent::FAST_OPEN, this, [this] { send(OPEN_FILE_FAST); });
    m_palette->setHeight(Config::ToolBarHeight());
    setToolBar(m_palette);
}

// Uploading

void RCMediaSharing::openFileBrowser()
{
    browse(UPLOAD_VIDEO, "Media Files (*.mp4 *.flv *.f4v)");
}

void RCMediaSharing::openMusicBrowser()
{
    browse(UPLOAD_MUSIC, "Media Files (*.mp3)");
}

bool RCMediaSharing::isUploading() const
{
    // The uploader stays in place after its transfer has ended, so its existence alone would not
    // tell.
    return m_upload && m_upload->isUnderWay();
}

void RCMediaSharing::browse(MediaKind kind, const QString& filter)
{
    parentComponet = kind;
    // Replacing the uploader destroys the former one, which ends a transfer still running. The
    // listeners are attached before browse() so that none of its events is missed.
    m_upload = std::make_unique<MediaUpload>();
    m_upload->listen(MediaUpload::CANCELED, this, [this] { send(UPLOAD_CANCELED); });
    m_upload->listen(MediaUpload::CHOSEN, this, &RCMediaSharing::onFileChosen);
    m_upload->listen(MediaUpload::PERCENT, this, &RCMediaSharing::showProgress);
    m_upload->listen(MediaUpload::RESPONSE, this, [this](const QString& address) {
        hideProgress();
        send(UPLOAD_RESPONSE, address);
    });
    m_upload->listen(MediaUpload::FAILED, this, [this](const QString& message) {
        hideProgress();
        alert(message);
        send(UPLOAD_FAILED);
    });
    m_upload->browse(filter);
}

void RCMediaSharing::onFileChosen(const QString& name)
{
    // Music sends no file name on, and its progress appears in the music panel; a video's appears
    // in the tab itself.
    if (isMusic()) {
        send(UPLOAD_MUSIC_SELECTING);
    } else {
        send(UPLOAD_SELECTING);
        send(UPLOAD_SELECTED, name);
    }
    // Shows 0% at once, before the first PERCENT arrives.
    showProgress(0);
}

void RCMediaSharing::showProgress(int percent)
{
    const QString share = QString("%1%").arg(percent);
    if (isMusic())
        return m_musicPanel.showUploadProcess(share);

    // At 99 the text ends in "99%"; at 100 it changes to the completed text. The bytes are out by
    // then, but the server's answer may still be due, so the display stays until hideProgress or
    // the next load.
    showUploadProcess(percent < 100 ? localized("MediaUpProgressing") + share : localized("DocSharingUpComplete"),
                      percent);
    send(UPLOAD_PROGRESS);
}

void RCMediaSharing::hideProgress()
{
    isMusic() ? m_musicPanel.hideUploadProcess() : hideUploadProcess();
}

void RCMediaSharing::showUploadProcess(const QString& text, int percent)
{
    m_uploadProcessText = text;
    m_uploadPercent = percent;
    emit changed();
}

void RCMediaSharing::alert(const QString& message)
{
    Alert::show(parent(), message, localized("Error"));
}

// Loading

void RCMediaSharing::loadURL(const QString& url, const QString& fileName)
{
    m_errorText.clear();
    // The player outlives a change of medium. Closing it here also stops a former video when music
    // is loaded next.
    if (m_player)
        m_player->close();

    if (isMusic()) {
        m_playback =
            std::make_unique<MusicPlayback>(tabID(), mediaDisplayName(url, fileName, parentComponet), QUrl(url),
                                            m_musicPanel, std::bind_front(&RCMediaSharing::report, this));
    } else {
        loadVideo(QUrl(url));
    }
    hideUploadProcess();
}

void RCMediaSharing::loadVideo(const QUrl& address)
{
    // The player is made once and reused by later videos, so its listeners are attached a single
    // time; attaching them on each load would report every click repeatedly.
    if (!m_player) {
        m_player = makeView<VideoPlayer>(this, playerSkin());
        m_player->setSteerable(m_hasControl && MediaRoles::mayDrive());
        m_player->listen(VideoPlayer::FAILED, this, &RCMediaSharing::showError);
        onCreationComplete(*m_player);
    }
    m_player->load(address);
    m_playback = std::make_unique<VideoPlayback>(*m_player, std::bind_front(&RCMediaSharing::report, this));
}

void RCMediaSharing::onCreationComplete(VideoPlayer& player)
{
    player.listen(VideoPlayer::PLAY_TOGGLED, this, [this, &player](bool playing) {
        // Without waiting for the echo, or the next position report would carry the old state and undo the click.
        playing ? play() : pause();
        // The order counts: a pause at 42.5 s sends PLAY_PAUSE with 0, then INIT with 42.5, so the
        // record that stays is the one with the place.
        report({MediaAction::PLAY_PAUSE, double(playing)});
        // The class keeps only the latest record, and a pause alone says nothing of the place: whoever joins
        // while the video stands would see its first picture.
        if (!playing)
            report({MediaAction::INIT, player.time()});
    });
    player.listen(VideoPlayer::SCRUBBED, this, [this](double seconds) { report({MediaAction::SEEK, seconds}); });
    player.listen(VideoPlayer::MUTE_TOGGLED, this, [this](bool muted) { report({MediaAction::MUTED, double(muted)}); });
    player.listen(VideoPlayer::VOLUME_MOVED, this, [this](double volume) { report({MediaAction::VOLUME, volume}); });
}

// A known duration outweighs the kind of error: Damaged gives the interrupted text once the
// duration is above 0, and the damaged text only while it is still 0. The text stays until the
// next loadURL clears it.
void RCMediaSharing::showError(const MediaFileError& error)
{
    Log("RCMediaSharing").error("video failed: " + error.description);
    m_player->setFullScreen(false);

    // Midway through an mp4 file, a server that has gone away cannot be told from damage.
    if (m_player->duration() > 0)
        m_errorText = localized("mediaInterrupted");
    else if (error.kind == MediaFileError::Damaged)
        m_errorText = localized("mediaDamaged");
    else
        m_errorText = localized("mediaUnreachable");
    emit changed();
}

void RCMediaSharing::addVideo(RCWebSocket& client)
{
    hideUploadProcess();
    // Later calls keep the first displayer, and with it the client it was made with.
    if (!m_displayer) {
        m_displayer = makeView<RCVideoDisplayer>(this, client);
        m_displayer->setParentItem(this);
    }
    m_displayer->showStream();
}

QQuickItem* RCMediaSharing::playerItem() const
{
    // Null until the first video is loaded; music loaded after that leaves the closed player here.
    return m_player;
}

// Playing

void RCMediaSharing::play()
{
    // A playback exists from loadURL until prepareForQuit. Outside that time this call and those
    // below do nothing, and isPlaying() is false; addVideo creates none.
    if (m_playback)
        m_playback->play();
}

void RCMediaSharing::pause()
{
    if (m_playback)
        m_playback->pause();
}

void RCMediaSharing::seek(double position)
{
    if (m_playback)
        m_playback->seek(position);
}

// Shares only its name with init() above, which builds the toolbar.
void RCMediaSharing::init(double controllersPosition)
{
    if (m_playback)
        m_playback->init(controllersPosition);
}

void RCMediaSharing::reportPosition()
{
    if (m_playback)
        m_playback->reportNow();
}

void RCMediaSharing::forgetClassPosition()
{
    if (m_playback)
        m_playback->forgetClassPosition();
}

bool RCMediaSharing::isPlaying() const
{
    return m_playback && m_playback->isPlaying();
}

// The tab in its group

void RCMediaSharing::setToolBarVisible(bool visible)
{
    // Kept for a player that does not exist yet: loadVideo reads it when it makes one.
    m_hasControl = visible;
    if (m_player)
        m_player->setSteerable(visible);

    if (Util::isMobilePlatform()) {
        m_palette->setVisible(visible);
        m_palette->mobileView(visible);
        return;
    }
    // Being shown the toolbar does not give the host's view by itself; the role must allow driving
    // too, otherwise the attendee's view is set.
    const bool mayShare = visible && MediaRoles::mayDrive();
    m_palette->fast_button.setPresent(mayShare);
    mayShare ? m_palette->hostView() : m_palette->attendeeView();
}

void RCMediaSharing::addedToStage()
{
    if (m_displayer)
        m_displayer->fit();
}

void RCMediaSharing::removedFromStage()
{
    if (m_player)
        m_player->setFullScreen(false);
}

void RCMediaSharing::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    // The base class goes first, so that the displayer is arranged after the tab has taken its new
    // size.
    RCSharingBase::geometryChange(geometry, previous);
    // A change from 800x600 to 800x500 keeps the width and only centres the picture; one to
    // 1000x600 fits it anew.
    if (m_displayer)
        geometry.width() == previous.width() ? m_displayer->centre() : m_displayer->fit();
}

void RCMediaSharing::prepareForQuit()
{
    // Has to precede the resets, since it tests both pointers. With a playback present, loadURL
    // has already run for the tab and the progress is left alone.
    if (m_upload && !m_playback)
        hideProgress();
    m_palette->setParentItem(nullptr);
    m_upload.reset();
    // The playback goes before the player is closed, because a VideoPlayback works on that player.
    m_playback.reset();
    if (m_player)
        m_player->close();
    // The member is null before discard() runs, so a resize or addedToStage() during it finds no
    // displayer to arrange.
    if (m_displayer)
        std::exchange(m_displayer, nullptr)->discard();
}

} // namespace mirvala
