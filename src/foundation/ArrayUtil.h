// Bisection in ascending lists: the recorded event, or the slider's tick, at or just before a play time.
#pragma once

#include "runtime/Amf.h"

#include <QList>

namespace mirvala::ArrayUtil {

/// The index of the key, or -1.
int _binSearch(const QList<int>& values, int key);
int binSearch(const QList<int>& values, int low, int high, int key);

// These two compare to three decimals, and give the first element when the value lies below all.
int binSearchArray(const QList<double>& values, double value);
const amf::Object* biSearchList(const QList<amf::Object>& items, double value, const QString& field);

} // namespace mirvala::ArrayUtil
