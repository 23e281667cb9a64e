// Names for device kinds, picture directions, mobile sharing kinds, role texts and authority bits.
#pragma once

namespace mirvala {

namespace MobileValue {
inline constexpr int DEVICE_PC = 0;
inline constexpr int DEVICE_ANDROID = 1;
inline constexpr int DEVICE_IOS = 2;

inline constexpr int DEVICE_PORTRAIT = 0;
inline constexpr int DEVICE_LANDSCAPE = 1;

inline constexpr char SHARINGDOC[] = "sharingdoc";
inline constexpr char SHARINGBOARD[] = "sharingboard";
inline constexpr char SHARINGSCREEN[] = "sharingscreen";
inline constexpr char SHARINGMEDIA[] = "sharingmedia";

inline constexpr char ROLE_HOST[] = "host";
inline constexpr char ROLE_PRESENTER[] = "presenter";
inline constexpr char ROLE_NORMAL[] = "normal";
} // namespace MobileValue

namespace AuthorityValue {
inline constexpr int AUTH_ANNOTATE = 1;
inline constexpr int AUTH_SHAREDOC = 2;
inline constexpr int AUTH_PRESENTER = 127;
} // namespace AuthorityValue

} // namespace mirvala
