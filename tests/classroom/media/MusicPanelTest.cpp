#include "classroom/media/MediaSource.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "runtime/Texts.h"
#include "support/ui/Ui.h"
#include "toolkit/Theme.h"

namespace mirvala::test {
namespace {

class MusicPanel : public testing::Test {
protected:
    void SetUp() override
    {
        panel.center();
        panel.open();
        ui.advanceClock(500ms);
    }

    /// The tip that the pointer brings over the item, or nothing once it has waited long enough.
    QString tipOver(const QString& path)
    {
        ui.hover(path);
        if (!waitUntil([&] { return ui.has("toolTip"); }, 2000ms))
            return {};
        return ui.texts("toolTip").join(' ');
    }

    Ui ui{"desktop"};
    QObject owner;
    RCBackgroundMusic& panel = *makeView<RCBackgroundMusic>(&owner);
};

// The panel is narrow: a piece with a long name is cut short in the title and in its row, and the pointer reads the
// whole name. A short one, shown whole, brings no tip in its row.
TEST_F(MusicPanel, ThePointerReadsTheWholeNameOfAPieceThatIsCutShort)
{
    const QString name = "一首名字很长很长很长的背景音乐，用于课间休息时播放.mp3";
    panel.addGrounpMusicItem({.id = 12,
                              .url = "http://docs.example/long.mp3",
                              .status = 1,
                              .parentComponet = INTERFACE_MUSIC,
                              .fileName = name});
    panel.addGrounpMusicItem({.id = 13,
                              .url = "http://docs.example/a.mp3",
                              .status = 1,
                              .parentComponet = INTERFACE_MUSIC,
                              .fileName = "a.mp3"});
    panel.showMusic(12, name, 200500);

    ASSERT_TRUE(ui.property("titleText", "truncated").toBool());
    EXPECT_EQ(tipOver("titleText"), name);
    ASSERT_TRUE(ui.property("musicRow:" + name + "/musicName", "truncated").toBool());
    EXPECT_EQ(tipOver("musicRow:" + name + "/musicName"), name);

    EXPECT_EQ(tipOver("musicRow:a.mp3/musicName"), "");
}

// Once no piece holds the title, as while another is still coming in, the title's tip still says which one had it.
TEST_F(MusicPanel, TheTitlesTipNamesThePieceThatLastHeldIt)
{
    EXPECT_EQ(tipOver("titleText"), localized("backgroundMusicList"));

    panel.showMusic(13, "a.mp3", 1000);
    EXPECT_EQ(tipOver("titleText"), QString("a.mp3"));
    for (const auto idle : {RCBackgroundMusic::SET_SYNCHRONIZING, RCBackgroundMusic::SET_DEFAULT}) {
        panel.musicPlayerSetDefault(idle);
        ui.hover("musicList");
        EXPECT_EQ(tipOver("titleText"), QString("a.mp3")) << idle;
    }

    panel.clear();
    ui.hover("musicList");
    EXPECT_EQ(tipOver("titleText"), localized("backgroundMusicList")) << "the next class starts afresh";
}

// A window smaller than the desktop's least size scales the panel below one, and the rules between its rows with it:
// each rule must still show, at every scale and so at every place between pixels, or the rows run together.
TEST_F(MusicPanel, TheRulesBetweenItsRowsShowInAWindowThatScalesItDown)
{
    const QStringList names{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "f.mp3", "g.mp3", "h.mp3"};
    for (int id = 0; id < names.size(); ++id)
        panel.addGrounpMusicItem({.id = 20 + id,
                                  .url = "http://docs.example/" + names[id],
                                  .status = 1,
                                  .parentComponet = INTERFACE_MUSIC,
                                  .fileName = names[id]});
    for (int width = 560; width <= 1024; width += width < 760 ? 25 : 264) {
        SCOPED_TRACE(width);
        const QImage shown = ui.shownScaledDown(width, [&] { panel.center(); });
        const QRectF list = ui.inWindow("musicList");
        int rules = 0;
        for (const QString& name : names) {
            const QRectF row = ui.inWindow("musicRow:" + name);
            if (row.bottom() > list.bottom())
                break;
            ++rules;
            // The rule lies along the row's foot, at most a pixel above it.
            bool drawn = false;
            for (int y = int(row.bottom() - 1); y <= int(row.bottom()); ++y)
                drawn = drawn || shown.pixelColor(int(row.center().x()), y) == Theme::background();
            EXPECT_TRUE(drawn) << "rule under " << name.toStdString() << " at " << row.bottom();
        }
        EXPECT_GE(rules, 6);
    }
}

} // namespace
} // namespace mirvala::test
