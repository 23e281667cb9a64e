// Turns any message record of this folder into protocol-buffer bytes and back.
#pragma once

#include "runtime/Bytes.h"

namespace mirvala {

/// Writes every member, defaults included. Only a std::optional without a value is left out.
template <class Pdu>
QByteArray encodePdu(const Pdu& pdu);

/// Reads over `pdu`. A member that the bytes lack keeps its value and lists are appended to,
/// except that a std::optional number becomes empty, so that its absence can be told. Throws DecodeError.
template <class Pdu>
void decodePdu(const QByteArray& bytes, Pdu& pdu);

template <class Pdu>
Pdu decodePdu(const QByteArray& bytes)
{
    Pdu pdu;
    decodePdu(bytes, pdu);
    return pdu;
}

} // namespace mirvala
