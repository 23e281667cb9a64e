// Who in a class drives shared media, and whose position the others follow.
#pragma once

namespace mirvala::MediaRoles {

/// The host and the presenter, whose play, pause and seek reach the class.
bool mayDrive();
/// The host, or the presenter of a class without one.
bool controlsVideo();
/// The presenter, or the host of a class without one. In the oskarel edition always the host.
bool controlsMusic();
/// Whether music starts again by itself on this node, since no controller will answer its end.
bool loopsMusic();

} // namespace mirvala::MediaRoles
