/*
 * Takes one snapshot of the process: once the heap is trimmed, the allocator's counters, the
 * kernel's memory rollup and getrusage fill their parts of the result, and a source that fails
 * leaves zeros.
 */
#include "soak/processusage.h"

#include <QFile>
#include <QList>

#include <malloc.h>
#include <sys/resource.h>

ProcessUsage ProcessUsage::now() {
    ProcessUsage usage;
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    usage.heapMb = double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (rollup.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : rollup.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            // Skips the empty piece after the last newline.
            if (parts.size() < 2)
                continue;
            // The kernel counts in kB: 204800 becomes 200 MB.
            if (parts[0] == "Rss:")
                usage.rssMb = parts[1].toDouble() / 1024.0;
            else if (parts[0] == "Pss:")
                usage.pssMb = parts[1].toDouble() / 1024.0;
        }
    }
    rusage self{};
    if (getrusage(RUSAGE_SELF, &self) == 0)
        usage.cpuSeconds = double(self.ru_utime.tv_sec + self.ru_stime.tv_sec) +
                           double(self.ru_utime.tv_usec + self.ru_stime.tv_usec) / 1e6;
    return usage;
}
