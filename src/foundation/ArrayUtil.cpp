/*
 * Searches ascending lists by halving the range. The integer searches want an exact match, while
 * the other two round to thousandths and settle for the last element below the value. All share
 * bisect, which reads elements through a callback and so works on plain numbers and object fields
 * alike.
 */
#include "foundation/ArrayUtil.h"

#include <cmath>

namespace mirvala::ArrayUtil {
namespace {

struct Found {
    int index; ///< of an equal element, else of the last one below
    bool isEqual;
};

template <class ValueAt>
Found bisect(int low, int high, double key, ValueAt valueAt)
{
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const double value = valueAt(middle);
        if (value == key)
            return {middle, true};
        if (key < value)
            high = middle - 1;
        else
            low = middle + 1;
    }
    // Here high is the last element below the key, or one less than the starting low if there is
    // none. For 25 in 10, 20, 30 it ends at index 1.
    return {high, false};
}

double thousandths(double value)
{
    return std::floor(value * 1000 + 0.5);
}

} // namespace

int _binSearch(const QList<int>& values, int key)
{
    const int size = int(values.size());
    // Trying the middle first decides between duplicates: for 5 in 5, 5 this gives index 1, where
    // bisect would give 0.
    return size > 0 && values[size / 2] == key ? size / 2 : binSearch(values, 0, size - 1, key);
}

int binSearch(const QList<int>& values, int low, int high, int key)
{
    const Found found =
        bisect(std::max(low, 0), std::min(high, int(values.size()) - 1), key, [&](int at) { return values[at]; });
    return found.isEqual ? found.index : -1;
}

int binSearchArray(const QList<double>& values, double value)
{
    const int size = int(values.size());
    if (size > 0 && values[size / 2] == value)
        return size / 2;
    // An empty list also gives 0, so callers must check the size before using the index.
    return std::max(0, bisect(0, size - 1, thousandths(value), [&](int at) { return thousandths(values[at]); }).index);
}

const amf::Object* biSearchList(const QList<amf::Object>& items, double value, const QString& field)
{
    if (items.isEmpty())
        return nullptr;
    const auto valueAt = [&](int at) { return thousandths(items[at][field].toNumber()); };
    // The pointer leads into the caller's list and holds only while that list lives unchanged.
    return &items[std::max(0, bisect(0, int(items.size()) - 1, thousandths(value), valueAt).index)];
}

} // namespace mirvala::ArrayUtil
