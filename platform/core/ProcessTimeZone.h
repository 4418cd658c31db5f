#pragma once

namespace Okavel {

// glibc re-reads the time-zone file on every mktime() while TZ is unset, writing
// its shared state each time; libzip calls mktime() for every entry it lists, so
// archives opened on two threads at once race inside the C library. Naming the
// zone once (the system's own file, so nothing a learner sees changes) turns
// every later conversion into a read. Call before the first thread that may
// convert times; later calls wait for the first and then cost nothing.
void PinProcessTimeZone();

}  // namespace Okavel
