// The rectangle decoders that keep nothing from one rectangle to the next. Each gives its rectangle's first step.
#pragma once

#include "rfb/wire/RFBReaderListener.h"
#include "rfb/wire/ReaderStep.h"

namespace mirvala {

/// One rectangle to decode. What it refers to outlives the rectangle's steps.
struct RectangleTask {
    RFBReaderListener& listener;
    QRect rectangle;
    const RFBPixelFormat& pixelFormat;
};

struct EncodingRaw {
    static ReaderStep getReader(const RectangleTask& task);
};

struct EncodingCopyRect {
    static ReaderStep getReader(const RectangleTask& task);
};

struct EncodingRRE {
    static ReaderStep getReader(const RectangleTask& task);
};

struct EncodingHextile {
    static ReaderStep getReader(const RectangleTask& task);
};

struct EncodingCursor {
    static ReaderStep getReader(const RectangleTask& task);
};

struct EncodingXCursor {
    static ReaderStep getReader(const RectangleTask& task);
};

struct EncodingCursorPos {
    static ReaderStep getReader(const RectangleTask& task);
};

struct EncodingDesktopSize {
    static ReaderStep getReader(const RectangleTask& task);
};

} // namespace mirvala
