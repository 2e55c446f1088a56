/*
 * Collects the return addresses of the current thread and turns them into readable lines, with C++
 * names demangled where possible. This needs glibc; elsewhere a fixed note is returned.
 */
#include "platform/ui/elements/callstack.h"

#include <QStringList>

#if defined(__GLIBC__)
#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// "module(mangled+0x1f) [0x...]" -> "module(demangled+0x1f) [0x...]"
QString demangledFrame(const char* symbol) {
    const QString text = QString::fromLocal8Bit(symbol);
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype plus = text.indexOf(QLatin1Char('+'), open);
    // A frame without a name between "(" and "+", such as "app(+0x1f) [0x...]", is kept as it is.
    if (open < 0 || plus < 0 || plus == open + 1) {
        return text;
    }
    const QByteArray mangled = text.mid(open + 1, plus - open - 1).toLocal8Bit();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), &std::free);
    // Plain C names such as "main" are not mangled and fail here, so their line stays unchanged.
    if (status != 0 || !name) {
        return text;
    }
    return text.left(open + 1) + QString::fromLocal8Bit(name.get()) + text.mid(plus);
}

}  // namespace

QString currentCallStack(int maxFrames) {
    // One slot more than asked for, because frame 0 is dropped below; a maxFrames of 0 or less
    // counts as 1.
    std::vector<void*> frames(std::max(1, maxFrames) + 1);
    const int count = backtrace(frames.data(), int(frames.size()));
    // The strings lie in the same malloc block as the array, so one free releases them all.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), count),
                                                         &std::free);
    if (!symbols) {
        return QStringLiteral("(call stack not available)");
    }
    QStringList lines;
    for (int i = 1; i < count; ++i) {  // frame 0 is this function
        lines.append(demangledFrame(symbols.get()[i]));
    }
    return lines.join(QLatin1Char('\n'));
}

#else

QString currentCallStack(int) {
    return QStringLiteral("(call stack not available)");
}

#endif
