#include "classroom/media/MediaSource.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "runtime/Texts.h"
#include "support/ui/Ui.h"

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

} // namespace
} // namespace mirvala::test
