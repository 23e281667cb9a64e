/*
 * Plays downloaded presentation packages by turning player commands into moves of a SlideShow and
 * the show's signals into RCDocSharingEvents. iLoad() starts the download, and page commands do
 * nothing until onMovieLoaded() has checked the version and decoded the package. The versions part
 * over STEP_CHANGED: version 6 sends it from afterMove(), version 5 on the show's own signal, so
 * only version 5 reports a step reached through a timestamp.
 */
#include "classroom/documents/presentation/PresentationPlayers.h"

#include "foundation/Config.h"
#include "runtime/Bytes.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace mirvala {

using namespace RCDocSharingEvent;

PresentationPlayer::PresentationPlayer(int version, Topic<> loadError, const QString& logName)
    : m_log(logName), m_version(version), m_loadError(loadError)
{
    m_show.listen(SlideShow::SLIDE_CHANGED, this, &PresentationPlayer::reportSlide);
    m_show.listen(CONTENT_ERROR, this, [this](const QString& reason) { send(CONTENT_ERROR, reason); });
}

void PresentationPlayer::iLoad(const QString& url)
{
    m_log.info("iLoad, url " + url);
    m_download = http::get(this, QUrl(url), std::bind_front(&PresentationPlayer::onMovieLoaded, this));
    m_download->onDownloadProgress([this](qint64 loaded, qint64 total) { send(PROGRESS, {loaded, total}); });
}

void PresentationPlayer::onMovieLoaded(const http::Response& response)
{
    if (!response.ok()) {
        m_log.error("ioErrorHandler:" + response.error);
        send(IO_ERROR, response.error);
        return;
    }
    // Checked before decoding, so that a package of another version ends in m_loadError rather
    // than in CONTENT_ERROR.
    if (PresentationPackage::versionOf(response.body) != m_version) {
        m_log.info(
            QString("onMovieLoaded,The loaded SWF file is not a presentation created with version %1").arg(m_version));
        send(m_loadError);
        return;
    }

    try {
        m_show.setPackage(PresentationPackage::read(response.body));
    } catch (const DecodeError& error) {
        send(CONTENT_ERROR, error.what());
        return;
    }
    // The flag goes up before PLAYER_AVAILABLE, so that a listener can move the show at once.
    // setPackage() raises no SLIDE_CHANGED, hence the first page is reported by hand.
    m_isAvailable = true;
    send(PLAYER_AVAILABLE);
    reportSlide();
}

void PresentationPlayer::iRelease()
{
    m_log.info("iRelease");
    m_isAvailable = false;
    m_show.unlistenAll();
    if (m_download)
        m_download->cancel();
}

void PresentationPlayer::iNextStep()
{
    if (!m_isAvailable)
        return;
    // afterMove() runs even if the show stood still, as on the last step of the last slide, so
    // version 6 sends STEP_CHANGED then too.
    m_show.nextStep();
    afterMove();
}

void PresentationPlayer::iPreviousPage()
{
    if (!m_isAvailable)
        return;
    m_show.previousSlide();
    afterMove();
}

void PresentationPlayer::iGotoPage(int index)
{
    if (!m_isAvailable)
        return;
    m_show.goTo({index, 0});
    afterMove();
}

// Slide and step move as one, so a jump lands on its step whichever step the old slide was at.
void PresentationPlayer::follow(const QString& timestamp)
{
    m_log.info("iSyncTimeStamp, time:" + timestamp);
    // Text that is not JSON, or has no numeric slide, moves nothing. A missing step reads as 0 and
    // further fields are passed over: {"slide":3,"step":2,"offset":0} leads to the fourth slide's
    // third step.
    const QJsonDocument json = QJsonDocument::fromJson(timestamp.toUtf8());
    if (m_isAvailable && json[u"slide"].isDouble())
        m_show.goTo({toInt32(json[u"slide"].toDouble()), toInt32(json[u"step"].toDouble())});
}

void PresentationPlayer::reportSlide()
{
    send(PAGE_CHANGED, m_show.position().slide);
}

RCVelmora6Player::RCVelmora6Player() : PresentationPlayer(6, VELMORA6_LOAD_ERROR, "RCVelmora6Player") {}

void RCVelmora6Player::iLoad(const QString& url)
{
    const Config& user = config();
    m_show.isMasked = !(user.isHost() || user.isPresenter() || (user.isNormal() && user.pageNaviUserPrivilege));
    PresentationPlayer::iLoad(url);
}

// A step is a still picture, so no time passes within it.
OptionalText RCVelmora6Player::iGetTimeStamp() const
{
    return QString(R"({"slide":%1,"step":%2,"offset":0})").arg(m_show.position().slide).arg(m_show.position().step);
}

void RCVelmora6Player::iSyncTimeStamp(const OptionalText& timestamp)
{
    // Without a text goTo() is called unchecked, which does nothing before a package has come:
    // with no slides, slide 0 is ignored.
    if (timestamp)
        follow(*timestamp);
    else
        m_show.goTo({0, 0});
}

RCVelmora5Player::RCVelmora5Player() : PresentationPlayer(5, VELMORA5_LOAD_ERROR, "RCVelmora5Player")
{
    m_show.listen(SlideShow::STEP_CHANGED, this, &RCVelmora5Player::onCurrentStepIndexChange);
}

OptionalText RCVelmora5Player::iGetTimeStamp() const
{
    if (!isAvailable())
        return {};
    return QString(R"({"slide":%1,"step":%2})").arg(m_show.position().slide).arg(m_show.position().step);
}

void RCVelmora5Player::iSyncTimeStamp(const OptionalText& timestamp)
{
    if (timestamp)
        follow(*timestamp);
}

void RCVelmora5Player::onCurrentStepIndexChange()
{
    const auto [slide, step] = m_show.position();
    m_log.info("onCurrentStepIndexChange, slideTitle " + m_show.slideTitle() +
               QString(", %1/%2/%3").arg(step).arg(slide).arg(m_show.visibleSlideCount()));
    send(STEP_CHANGED);
}

} // namespace mirvala
