#pragma once

// This process's resident memory, its heap in use and the CPU time it has used so far (Linux
// /proc, glibc and getrusage; the soak runs on the development machine only).
struct ProcessUsage {
    double rssMb = 0;
    double pssMb = 0;
    double heapMb = 0;  // allocated and not freed
    double cpuSeconds = 0;

    // Freed heap pages are handed back to the system first, so that the resident figures show
    // what the process holds, not what the allocator kept for later.
    static ProcessUsage now();
};
