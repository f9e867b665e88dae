#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kavelo {

// The lines of a file descriptor as they arrive, read in blocks, so that a line
// is there as soon as its line feed is, however slowly the rest comes.
class InputLines {
public:
    explicit InputLines(int descriptor) : fd(descriptor) {}

    // The next line without its line feed, and the CR of a CR LF line; nullopt at
    // the end. A last line without a line feed counts.
    std::optional<QByteArray> next();

    // True when the input holds nothing more: its end comes within the time
    // given, with no byte before it. False when more came, or nothing did.
    bool endsWithin(int milliseconds);

private:
    // Reads what comes next, waiting at most the time given (-1: as long as it
    // takes); false at the end of the input or on a read error.
    bool fill(int milliseconds);

    int fd;
    QByteArray pending;
    qsizetype start = 0; // of the first byte not yet taken
    bool ended = false;
};

// Text from outside, by one rule wherever it comes from: UTF-8, with U+FFFD for
// each NUL byte and each byte that is not UTF-8; replaced says whether there was
// one. A byte-order mark is dropped only where it opens the input.
struct InputText {
    QString text;
    bool replaced = false;
};
InputText decodeInput(const QByteArray &bytes, bool opensInput);

} // namespace kavelo
