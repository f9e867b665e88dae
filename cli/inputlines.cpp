#include "cli/inputlines.h"

#include <QStringDecoder>

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace kavelo {

namespace {

constexpr qsizetype blockSize = 64 * 1024;

} // namespace

bool InputLines::fill(int milliseconds)
{
    if (ended)
        return false;
    pollfd ready{fd, POLLIN, 0};
    int polled = 0;
    do {
        polled = poll(&ready, 1, milliseconds);
    } while (polled < 0 && errno == EINTR);
    if (polled == 0)
        return true; // nothing yet
    // What was taken is dropped before reading more, so that the buffer holds
    // one line and a block at most, however long the input.
    pending.remove(0, start);
    start = 0;
    // Into a buffer of a size the compiler knows, so that the read is a checked one.
    char block[blockSize];
    ssize_t got = 0;
    do {
        got = read(fd, block, sizeof block);
    } while (got < 0 && errno == EINTR);
    pending.append(block, std::max<ssize_t>(got, 0));
    ended = got <= 0;
    return !ended;
}

std::optional<QByteArray> InputLines::next()
{
    for (;;) {
        const qsizetype end = pending.indexOf('\n', start);
        if (end >= 0 || (ended && start < pending.size())) {
            const qsizetype stop = end >= 0 ? end : pending.size();
            QByteArray line = pending.mid(start, stop - start);
            start = end >= 0 ? end + 1 : pending.size();
            if (line.endsWith('\r'))
                line.chop(1);
            return line;
        }
        if (ended || (!fill(-1) && start >= pending.size()))
            return std::nullopt;
    }
}

bool InputLines::endsWithin(int milliseconds)
{
    if (start < pending.size())
        return false;
    fill(milliseconds);
    return ended && start >= pending.size();
}

InputText decodeInput(const QByteArray &bytes, bool opensInput)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           opensInput ? QStringDecoder::Flag::Default : QStringDecoder::Flag::ConvertInitialBom);
    InputText input{decoder(bytes), decoder.hasError()};
    // Drawing would end the text at a NUL; it is replaced like a bad byte.
    if (input.text.contains(QChar(0))) {
        input.text.replace(QChar(0), QChar::ReplacementCharacter);
        input.replaced = true;
    }
    return input;
}

} // namespace kavelo
