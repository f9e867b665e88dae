#pragma once

/// @file
/// The one error model: a status and an English message, returned as a value.

#include <string>
#include <utility>
#include <variant>

namespace kavelo {

/// What went wrong, if anything. The numbers are stable: the C API returns them.
enum class Status {
    Ok = 0,
    /// A request field or an argument that cannot be used (an unknown mode, a
    /// size below 1, an empty dot string in ordinary mode...).
    BadRequest = 1,
    /// No installed face or FIGlet font of that name.
    FontNotFound = 2,
    /// A font file or font bytes that cannot be read, or a face index it lacks.
    FontError = 3,
    /// A FIGlet font that cannot be read; the message names the line.
    FigletFontError = 4,
    /// A size larger than the face can be drawn at, or a banner larger than can
    /// be held.
    TooLarge = 5,
    /// A line that does not fit the width asked for, even broken.
    TooWide = 6,
    /// A mode that does not line up where ambiguous characters are wide.
    Misaligned = 7,
    /// Text that a comment style cannot hold.
    Uncommentable = 8,
    /// A file that cannot be read or written.
    IoError = 9,
    /// Anything else; the message says what.
    Internal = 10,
};

/// A status that is not Ok, with a message in English that can be shown as it is.
struct Error {
    Status status = Status::Internal;
    std::string message;
};

/// A value, or the Error that stood in its way. Nothing the library does throws
/// across its API: every failure comes back as an Error.
template <typename T>
class Result {
public:
    Result(T value) : held(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : held(std::in_place_index<1>, std::move(error)) {}

    /// True when the result holds a value.
    bool ok() const { return held.index() == 0; }
    explicit operator bool() const { return ok(); }

    /// The value; only when ok().
    const T &value() const & { return std::get<0>(held); }
    T &value() & { return std::get<0>(held); }
    T &&value() && { return std::get<0>(std::move(held)); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }

    /// The error; only when not ok().
    const Error &error() const { return std::get<1>(held); }
    /// Ok, or the error's status.
    Status status() const { return ok() ? Status::Ok : error().status; }

private:
    std::variant<T, Error> held;
};

/// A result with no value: Ok, or an Error.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : failure(std::move(error)), failed(true) {}

    bool ok() const { return !failed; }
    explicit operator bool() const { return ok(); }
    const Error &error() const { return failure; }
    Status status() const { return failed ? failure.status : Status::Ok; }

private:
    Error failure;
    bool failed = false;
};

} // namespace kavelo
