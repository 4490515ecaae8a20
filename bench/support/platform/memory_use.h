// How much memory this process holds, for the benchmarks' memory figures.
// Sizes are in KiB of resident memory (the pages the process has in RAM);
// -1 where the system does not tell.
#pragma once

namespace gm::bench {

// Resident now.
long residentKb();

// The most that has been resident at once: since the process started, or
// since the last restartPeak().
long peakResidentKb();

// Lets the peak start again from what is resident now, so that one step's
// own peak can be measured; where the system cannot, the peak goes on.
void restartPeak();

}  // namespace gm::bench
