#pragma once

/// @file
/// Banners of lines that come one at a time, written as soon as they are made.

#include "kavelo/banner.h"
#include "kavelo/engine.h"
#include "kavelo/export.h"
#include "kavelo/request.h"
#include "kavelo/result.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kavelo {

/// Takes text lines one at a time and gives the rows of their banners as soon
/// as they are ready: stacked under each other with the request's gap, placed
/// as its alignment says within its width (or, without one, as the first line
/// is wide: a later wider line is not moved back). Every line is drawn as the
/// request says, its text aside.
class KAVELO_API Stacker {
public:
    /// Rows as they become ready, in order.
    using Sink = std::function<void(const std::vector<Row> &rows)>;

    /// The engine must outlive the stacker.
    Stacker(Engine &engine, Request request, Sink sink);
    ~Stacker();
    Stacker(const Stacker &) = delete;
    Stacker &operator=(const Stacker &) = delete;

    /// One more line of UTF-8 text, without its line end. On an error the
    /// lines before stay given, and later lines can still be added.
    Result<void> add(const std::string &line);
    /// Gives what was held back.
    Result<void> finish();

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace kavelo
