/*
 * Checks how a participant's role, together with who is host and presenter, decides who drives
 * media, who controls video and music, and who loops the music. Each case is written into the
 * shared configuration and the four answers are read back.
 */
#include "classroom/media/playback/MediaRoles.h"
#include "foundation/Config.h"
#include "foundation/MobileValue.h"

#include <gtest/gtest.h>

namespace mirvala {
namespace {

using namespace MobileValue;

struct Class {
    const char* role;
    int hostID;
    int presenterID;
    bool oskarel = false;
};

struct Roles {
    bool drives, video, music, loops;
    bool operator==(const Roles&) const = default;
};

// Sets all four values for every case, the customer included, so that no case inherits anything
// from the one before.
Roles rolesIn(const Class& room)
{
    config().userRole = QString(room.role);
    config().hostID = room.hostID;
    config().presenterID = room.presenterID;
    config().customer = room.oskarel ? Config::customerClass : "";
    return {MediaRoles::mayDrive(), MediaRoles::controlsVideo(), MediaRoles::controlsMusic(), MediaRoles::loopsMusic()};
}

// A class that no host has entered yet has a host id of 0; one whose host has left has -1.
TEST(MediaRoles, NoHostIsEitherIdAndTheControllerFollowsWhoIsThere)
{
    // With host 7 and presenter 9 the video is the host's and the music the presenter's; in an
    // oskarel class the host has both. A presenter id of 0 counts as nobody, just as -1 does.
    const std::pair<Class, Roles> cases[] = {
        {{ROLE_HOST, 7, -1}, {true, true, true, false}},
        {{ROLE_HOST, 7, 9}, {true, true, false, false}},
        {{ROLE_PRESENTER, 7, 9}, {true, false, true, false}},
        {{ROLE_PRESENTER, 0, 9}, {true, true, true, false}},
        {{ROLE_PRESENTER, -1, 9}, {true, true, true, false}},
        {{ROLE_NORMAL, 7, -1}, {false, false, false, false}},
        {{ROLE_NORMAL, 0, -1}, {false, false, false, true}},
        {{ROLE_NORMAL, -1, 0}, {false, false, false, true}},
        {{ROLE_NORMAL, 0, 9}, {false, false, false, false}},
        {{ROLE_HOST, 7, 9, true}, {true, true, true, false}},
        {{ROLE_PRESENTER, 7, 9, true}, {true, false, false, true}},
        {{ROLE_NORMAL, 7, 9, true}, {false, false, false, true}},
    };
    for (const auto& [room, expected] : cases)
        EXPECT_EQ(rolesIn(room), expected) << room.role << " host " << room.hostID << " presenter " << room.presenterID
                                           << (room.oskarel ? " oskarel" : "");
}

} // namespace
} // namespace mirvala
