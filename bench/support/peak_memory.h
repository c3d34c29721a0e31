#pragma once
// The peak resident memory of one piece of work inside a process. ru_maxrss cannot give it: it
// never falls, and a child inherits its parent's across fork and exec. The kernel's high-water
// mark VmHWM can be reset to the present size by writing 5 to /proc/self/clear_refs.

#include <fstream>
#include <malloc.h>
#include <string>

// Makes the present resident size the peak, so that the next reading is this work's own. The
// heap first gives back what earlier work freed: memory it still held would hide this work's.
inline void resetPeakResident()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Resident kilobytes: the peak since the last reset (VmHWM) or the present size (VmRSS).
inline long residentKilobytes(const char *field = "VmRSS:")
{
    std::ifstream status("/proc/self/status");
    std::string name;
    long kilobytes = 0;
    while (status >> name) {
        if (name == field && status >> kilobytes)
            return kilobytes;
        status.ignore(4096, '\n');
    }
    return 0;
}

inline long peakResidentKilobytes()
{
    return residentKilobytes("VmHWM:");
}
