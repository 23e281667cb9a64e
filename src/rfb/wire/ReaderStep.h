// The unit of work of the RFB reader, which lets it stop anywhere in a message without ever waiting for bytes.
#pragma once

#include "runtime/Bytes.h"

#include <QRect>

#include <functional>
#include <vector>

namespace mirvala {

struct ReaderStep;

/// What runs next, in this order, before whatever was waiting already.
using ReaderSteps = std::vector<ReaderStep>;

struct ReaderStep {
    const char* name;
    /// `read` runs once this many bytes are unread, and consumes no more than these.
    qint64 bytesNeeded;
    std::function<ReaderSteps(ByteReader&)> read;
};

/// Makes a step of a function that returns the next step, several or nothing.
template <class Read>
ReaderStep readerStep(const char* name, qint64 bytesNeeded, Read read)
{
    return {name, bytesNeeded, [read = std::move(read)](ByteReader& input) {
                using Result = decltype(read(input));
                ReaderSteps next;
                if constexpr (std::is_void_v<Result>)
                    read(input);
                else if constexpr (std::is_same_v<Result, ReaderStep>)
                    next.push_back(read(input));
                else
                    next = read(input);
                return next;
            }};
}

/// x, y, width and height in 16 bits each.
inline QRect readRectangle(ByteReader& input)
{
    return {input.u16(), input.u16(), input.u16(), input.u16()};
}

} // namespace mirvala
