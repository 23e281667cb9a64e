// The status texts and protocol numbers of the RFB client (RFC 6143).
#pragma once

#include <QLatin1String>

#include <array>

namespace mirvala::VNCConst {

// setStatus() and isConnected() compare these texts, so no two may be equal. "Authenticating"
// comes up only when the server sends a VNC challenge.
inline constexpr QLatin1String STATUS_NOT_CONNECTED{"Not connected"};
inline constexpr QLatin1String STATUS_CONNECTING{"Connecting"};
inline constexpr QLatin1String STATUS_WAITING_SERVER{"Waiting for server"};
inline constexpr QLatin1String STATUS_INITIATING{"Initiating"};
inline constexpr QLatin1String STATUS_AUTHENTICATING{"Authenticating"};
inline constexpr QLatin1String STATUS_CONNECTED{"Connected"};

inline constexpr int RFB_VERSION_MAJOR = 3;
inline constexpr int RFB_VERSION_MINOR = 8;

/// Only None and VNC authentication are spoken; the others name what a server may offer.
enum SecurityType {
    SECURITY_TYPE_INVALID = 0,
    SECURITY_TYPE_NONE = 1,
    SECURITY_TYPE_VNC_AUTH = 2,
    SECURITY_TYPE_RA2 = 5,
    SECURITY_TYPE_RA2NE = 6,
    SECURITY_TYPE_TIGHT = 16,
    SECURITY_TYPE_ULTRA = 17,
    SECURITY_TYPE_TLS = 18,
    SECURITY_TYPE_VNECRYPT = 19,
    SECURITY_TYPE_GTK_SASL = 20,
};
// Runs from the least to the most wanted, since onSecurityTypes() lets a later entry override an
// earlier one.
inline constexpr std::array SECURITY_TYPE_PREFERRED_ORDER{SECURITY_TYPE_VNC_AUTH, SECURITY_TYPE_NONE};

enum SecurityResult { SECURITY_RESULT_OK = 0, SECURITY_RESULT_FAILED = 1 };

enum ClientMessage {
    CLIENT_SET_PIXELFORMAT = 0,
    CLIENT_SET_ENCODINGS = 2,
    CLIENT_FRAMEBUFFER_UPDATE = 3,
    CLIENT_KEY_EVENT = 4,
    CLIENT_POINTER_EVENT = 5,
    CLIENT_CUT_BUFFER = 6,
};

// Numbered apart from the client's messages: 0 is a framebuffer update here, but a pixel format
// there.
enum ServerMessage { SERVER_FRAMEBUFFER_UPDATE = 0, SERVER_SET_COLORMAP = 1, SERVER_BELL = 2, SERVER_CUT_TEXT = 3 };

// Bits that add up in one mask: left and right held together give 1 + 4 = 5. The wheel's
// directions count as buttons too.
enum ButtonMask {
    MASK_MOUSE_BUTTON_LEFT = 1,
    MASK_MOUSE_BUTTON_MIDDLE = 2,
    MASK_MOUSE_BUTTON_RIGHT = 4,
    MASK_MOUSE_WHEEL_UP = 8,
    MASK_MOUSE_WHEEL_DOWN = 16,
    MASK_MOUSE_WHEEL_LEFT = 32,
    MASK_MOUSE_WHEEL_RIGHT = 64,
};

inline constexpr qint32 ENCODING_RAW = 0;
inline constexpr qint32 ENCODING_COPYRECT = 1;
inline constexpr qint32 ENCODING_RRE = 2;
inline constexpr qint32 ENCODING_HEXTILE = 5;
inline constexpr qint32 ENCODING_TIGHT = 7;
inline constexpr qint32 ENCODING_ZRLE = 16;                ///< has no decoder
// sendEncodings() adds 9, which gives -247.
inline constexpr qint32 ENCODING_TIGHT_ZLIB_LEVEL = -256;  ///< plus the level
// Qualities 0 to 9 give -32 to -23. The setting -1 would give -33, so it is left out of the list
// instead.
inline constexpr qint32 ENCODING_TIGHT_JPEG_QUALITY = -32; ///< plus the quality
// The negative numbers announce what the client can handle, not a way to encode pixels. The cursor
// ones are sent only with useRemoteCursor.
inline constexpr qint32 ENCODING_CURSOR = -239;
inline constexpr qint32 ENCODING_XCURSOR = -240;
inline constexpr qint32 ENCODING_DESKTOPSIZE = -223;
inline constexpr qint32 ENCODING_CURSOR_POS = -232;

} // namespace mirvala::VNCConst
