#pragma once

// What the benchmarks share: the demo data set of MAREVA in a program directory of its own,
// and measurements in a fresh process, where nothing the program keeps (map cache, fonts,
// allocator pools) is there yet.

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

// A program directory made once per process: the shipped map files and lists, and the demo
// data files and texts of MAREVA dated at the latest six-hourly time, as `mareva-cli demo`
// writes them.
// Empty when it cannot be made.
const QString& DemoProgramDir();

// The largest forecast file of the demo data in that directory.
QString LargestDemoForecastFile();

// Evicts the file's pages from the page cache (without root: written pages are flushed first,
// then dropped with posix_fadvise), so that the next read comes from the disk.
void DropFromPageCache(const QString& path);
// The same for every file of the directory and its subdirectories.
void DropDirectoryFromPageCache(const QString& dir);

// A measurement made in a process of its own: it gets its arguments and returns the seconds
// it measured.
using FreshMeasurement = std::function<double(const std::vector<std::string>& args)>;

// Runs this program again as "<program> --fresh <name> <args...>" and returns the seconds the
// child printed; a negative value when it failed.
double MeasureInFreshProcess(const std::string& name, const std::vector<std::string>& args);

// In main, before anything else: when the program was started as such a child, runs the
// measurement of that name, prints its seconds and returns true.
bool RunFreshMeasurementIfAsked(int argc, char** argv,
                                const std::map<std::string, FreshMeasurement>& measurements);
