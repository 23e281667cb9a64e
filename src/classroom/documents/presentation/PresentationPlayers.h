// The players of version-6 and version-5 presentations, which differ in their timestamps and in what they report.
#pragma once

#include "classroom/documents/presentation/IRCSwfPlayer.h"
#include "classroom/documents/presentation/SlideShow.h"
#include "foundation/Log.h"
#include "runtime/Http.h"

namespace mirvala {

/// Fetches a package and plays it if it is of the player's version.
class PresentationPlayer : public IRCSwfPlayer {
public:
    void iLoad(const QString& url) override;
    void iRelease() override;
    void iNextStep() override;
    void iPreviousPage() override;
    void iGotoPage(int index) override;
    QQuickItem* iGetPlayer() override { return &m_show; }
    int iGetNumPages() const override { return m_show.slideCount(); }

protected:
    PresentationPlayer(int version, Topic<> loadError, const QString& logName);

    bool isAvailable() const { return m_isAvailable; }
    /// Follows each of the three operations that move.
    virtual void afterMove() {}
    /// Goes to the slide and step of a timestamp.
    void follow(const QString& timestamp);

    SlideShow m_show;
    Log m_log;

private:
    void onMovieLoaded(const http::Response& response);
    void reportSlide();

    int m_version;
    Topic<> m_loadError;
    http::Handle m_download;
    bool m_isAvailable = false;
};

/// Raises STEP_CHANGED after its own operations, and only then.
class RCVelmora6Player : public PresentationPlayer {
public:
    RCVelmora6Player();

    void iLoad(const QString& url) override;
    OptionalText iGetTimeStamp() const override;
    /// Without a text it goes to the start.
    void iSyncTimeStamp(const OptionalText& timestamp) override;
    void iDisablePage(bool block) override { m_show.isMasked = block; }

private:
    void afterMove() override { send(RCDocSharingEvent::STEP_CHANGED); }
};

/// Raises STEP_CHANGED for every move, whatever caused it.
class RCVelmora5Player : public PresentationPlayer {
public:
    RCVelmora5Player();

    OptionalText iGetTimeStamp() const override;
    void iSyncTimeStamp(const OptionalText& timestamp) override;

private:
    void onCurrentStepIndexChange();
};

} // namespace mirvala
