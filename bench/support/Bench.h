// Measuring and reporting for the benchmarks. Each defines bench::run(); main() is here.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace mirvala::bench {

/// Called inside a headless application, as the tests are.
void run();

struct Figure {
    QString what;
    double value;
};

/// Prints a figure beside its reference from the same run; one above `limit` makes the program fail.
void expectAtMost(const Figure& measured, const Figure& reference, double limit, const QString& unit);
/// One below `limit` makes the program fail.
void expectAtLeast(const Figure& measured, const Figure& reference, double limit, const QString& unit);
/// The limit is a multiple of the reference.
void expectRatio(const Figure& measured, const Figure& reference, double factor, const QString& unit);

double millisecondsOf(const std::function<void()>& work);

/// The steady clock, which every process of the machine shares, in milliseconds.
double steadyMilliseconds();
double median(std::vector<double> values);
/// The median of what `measure` returns.
double medianOf(int runs, const std::function<double()>& measure);

/// From starting a bare Qt Quick window's process to the swap of its first frame, as the window itself tells: the
/// reference of every start-up figure, which the clients' starts measure in the same way.
double bareWindowMilliseconds();

// Of this process, or of the one named.
double residentMegabytes(qint64 pid = 0);
double cpuMilliseconds(qint64 pid = 0);
int threadCount(qint64 pid = 0);
int descriptorCount(qint64 pid = 0);

} // namespace mirvala::bench
