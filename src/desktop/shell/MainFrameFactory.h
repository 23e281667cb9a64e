// Makes the classroom frame of the edition that the launch names.
#pragma once

#include <QObject>

namespace mirvala {

class RCMainFrameBase;

/// Sets the edition's colours and switches first, as the frames read them from their construction on. The frame is
/// neither shown nor started.
RCMainFrameBase* createMainframe(QObject* owner);

/// The plain classic frame, which no edition gets from the factory: the launch file names it to see and test its
/// layout.
inline constexpr char CLASSIC_FRAME[] = "classic";

} // namespace mirvala
