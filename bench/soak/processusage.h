#pragma once

// This process's resident memory and the CPU time it has used so far (Linux /proc and
// getrusage; the soak runs on the development machine only).
struct ProcessUsage {
    double rssMb = 0;
    double pssMb = 0;
    double cpuSeconds = 0;

    static ProcessUsage now();
};
