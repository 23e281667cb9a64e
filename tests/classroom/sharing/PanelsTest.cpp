/*
 * Builds real sharing panels in a desktop user interface, one tab in one group, and checks which
 * controls a pupil or a presenter can see and use. The share helper shows the group for a sharing
 * type and keeps it in the fixture, so the view port calls that follow act on the panel shared
 * last. One test plays a media file from a local HTTP server and follows the player through a
 * change of role, of keyboard focus and of width. The other walks through the media, document,
 * browser and screen panels and looks up their tools by object name.
 */
#include "classroom/documents/RCDocSharing.h"
#include "classroom/media/RCMediaSharing.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "classroom/screen/RCScreenSharing.h"
#include "classroom/sharing/groups/RCSharingGroupZivOr.h"
#include "classroom/web/RCBrowser.h"
#include "devserver/http/HttpServer.h"
#include "foundation/Config.h"
#include "support/MediaPeers.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

/// One sharing panel in the desktop group of its kind.
class Panels : public testing::Test {
protected:
    // Shows the group for the type, then builds the view from the forwarded arguments and adds it
    // as that group's tab. Each call repoints the group member, so a test that shares again must
    // set the view port again.
    template <class View, class... Arguments>
    View* share(const QString& type, Arguments&&... arguments)
    {
        group = &ui.show<RCSharingGroupZivOr>(type);
        auto* view = makeView<View>(&owner, std::forward<Arguments>(arguments)...);
        view->setTabID(5);
        group->addItem(view, "Tab");
        return view;
    }

    bool enabled(const QString& path) { return ui.property(path, "enabled").toBool(); }

    // Members are destroyed in reverse order, so whatever is parented to the owner goes while the
    // user interface still stands.
    Ui ui{"desktop"};
    QObject owner;
    // Null until share() has run; a test must share a panel before it uses this.
    RCSharingGroupZivOr* group = nullptr;
};

TEST_F(Panels, APupilsPlayerLeavesOnlyTheVolumeAndFullScreenToHim)
{
    config().userRole = "normal";
    auto* music = makeView<RCBackgroundMusic>(&owner);
    auto* media = share<RCMediaSharing>(SharingComType::media, *music);
    group->normalViewPort();
    HttpServer server;
    server.listen();
    const QString file = makeMediaFile("lesson.mp4", 2);
    server.route("/lesson.mp4", [&](const HttpRequest&) { return HttpReply::file(file); });
    media->loadURL(server.url("/lesson.mp4").toString(), "lesson.mp4");
    // The controls are read only once the player's button has turned up, as loading goes through
    // the server.
    ui.waitFor("fullScreenButton");

    const auto pupilControls = [&] {
        // The order is play, scrub, mute, volume, full screen; a pupil's expected tuple is
        // therefore false for the first two and true for the rest.
        return std::tuple(enabled("playPauseButton"), enabled("scrubBar"), enabled("muteButton"), enabled("volumeBar"),
                          enabled("fullScreenButton"));
    };
    EXPECT_EQ(pupilControls(), std::tuple(false, false, true, true, true));
    group->hideTitleToolbar();
    group->showTitleToolbar();
    EXPECT_EQ(pupilControls(), std::tuple(false, false, true, true, true)) << "the title bar's return unlocks nothing";
    ui.screenshot("media-pupil");

    // The same player and group go on from here, so the new role has to unlock controls that were
    // locked before.
    config().userRole = "presenter";
    group->presenterViewPort();
    EXPECT_EQ(pupilControls(), std::tuple(true, true, true, true, true));

    // The control that holds the keyboard focus is drawn above its neighbours, and goes back when it loses it.
    const auto depths = [&] {
        return std::tuple(ui.property("playPauseButton", "z").toDouble(), ui.property("volumeBar", "z").toDouble(),
                          ui.property("fullScreenButton", "z").toDouble());
    };
    const auto focus = [&](const char* name) {
        // A lambda cannot name itself, so the recursion goes through a std::function that captures
        // itself by reference. The search is depth first, and the first item with the name wins.
        const std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
            if (item->objectName() == name)
                return item;
            for (QQuickItem* child : item->childItems()) {
                if (QQuickItem* found = find(child))
                    return found;
            }
            return nullptr;
        };
        QQuickItem* control = find(ui.stage().contentItem());
        // A failure here returns from this lambda only; the test itself carries on with its next
        // expectation.
        ASSERT_TRUE(control) << name;
        control->forceActiveFocus(Qt::TabFocusReason);
    };
    EXPECT_EQ(depths(), std::tuple(0, 0, 0));
    focus("playPauseButton");
    EXPECT_EQ(depths(), std::tuple(1, 0, 0));
    focus("volumeBar");
    EXPECT_EQ(depths(), std::tuple(0, 1, 0));
    focus("fullScreenButton");
    EXPECT_EQ(depths(), std::tuple(0, 0, 1));

    // A narrow player keeps a timeline and every control inside its bar. The group is narrowed rather than the
    // window, which below the frames' least width shows them laid out wider and scaled.
    for (const int width : {600, 1000}) {
        group->setSize({qreal(width), 500});
        // The bar is 20 narrower than the group: 580 at 600 and 980 at 1000. The check waits for
        // that width, so the bounds below are read after the layout has followed the resize.
        EXPECT_EVENTUALLY(ui.bounds("playerControls").width() == width - 20) << width;
        // The timeline must keep an eighth of the group's width: at least 75 at 600 and 125 at
        // 1000.
        EXPECT_GE(ui.bounds("scrubBar").width(), width / 8) << width;
        EXPECT_LE(ui.bounds("fullScreenButton").right(), ui.bounds("playerControls").right()) << width;
        EXPECT_LE(ui.bounds("fullScreenButton").bottom(), ui.bounds("playerControls").bottom()) << width;
    }
}

TEST_F(Panels, ThePresentersPanelsShowTheirDesktopTools)
{
    config().userRole = "host";
    auto* music = makeView<RCBackgroundMusic>(&owner);
    share<RCMediaSharing>(SharingComType::media, *music);
    group->presenterViewPort();
    EXPECT_TRUE(ui.has("titleBar/open_down") && ui.has("titleBar/switch_doc_button"));
    ui.hover("open_down");
    // The menu's buttons are looked for only after the pointer has gone over its toggle.
    EXPECT_TRUE(ui.has("fast_button") && ui.has("open_button") && !ui.has("save_image_button"));
    ui.screenshot("media-toolbar");

    share<RCDocSharing>(SharingComType::document);
    group->presenterViewPort();
    for (const char* tool : {"selection_button", "brush_collection", "prevPage", "scaleUp", "fitHeight", "fitWidth"})
        EXPECT_TRUE(ui.has(QString("titleBar/") + tool)) << tool;
    ui.screenshot("document-toolbar");

    share<RCBrowser>(SharingComType::browser);
    group->presenterViewPort();
    EXPECT_TRUE(ui.has("addr_group/address") && ui.has("addr_group/browse"));
    EXPECT_FALSE(ui.has("back") || ui.has("forward")) << "the history buttons are the phone's";
    ui.screenshot("web-toolbar");

    share<RCScreenSharing>(SharingComType::screen);
    group->presenterViewPort();
    EXPECT_TRUE(ui.has("sharingButton") && ui.has("fastSharingButton"));
    ui.screenshot("screen-toolbar");
}

} // namespace
} // namespace mirvala::test
